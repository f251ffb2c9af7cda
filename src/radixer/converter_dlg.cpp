#include "radixer/converter_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <algorithm>

#include "core/conversion.h"
#include "core/profile.h"
#include "ui/about_box.h"
#include "ui/always_on_top.h"
#include "ui/filter_edit.h"
#include "ui/help_box.h"
#include "ui/program_info.h"
#include "ui/value_argument.h"
#include "ui/window_menu.h"
#include "ui/window_place.h"

namespace corvane {
namespace {

constexpr const char* kSection = "DATACONV";
constexpr const char* kKeyDataType = "DATATYPE";
constexpr const char* kKeyByteOrder = "BYTEORDER";

constexpr int kDefaultX = 200;
constexpr int kDefaultY = 300;

// The window's width in dialog units (a quarter of the average character
// width each, in the window's own font).
constexpr int kWidthDlu = 141;

std::string FromQt(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace

CConverterDlg::CConverterDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Radixer");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon(Program::Radixer));
    // The program's dialog look: light grey with black text.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    BuildControls();
    BuildCommands();
    LoadSettings();

    // Only now, so that showing the stored choices converts nothing.
    connect(hex_, &QLineEdit::textChanged, this, &CConverterDlg::OnHexTextChanged);
    // Typing is filtered, and cutting or deleting hex digits leaves hex digits;
    // any other way text gets in (the field's own menu, the middle button,
    // dropping) gets the same check as the Paste command. Queued, because the
    // field reports the edit before it reports the changed text.
    connect(hex_, &QLineEdit::textEdited, hex_, &CFilterEdit::CheckText, Qt::QueuedConnection);
    connect(decimal_, &QLineEdit::textChanged, this, &CConverterDlg::OnDecimalTextChanged);
    connect(dataType_, &QComboBox::currentIndexChanged, this, &CConverterDlg::OnDataTypeChosen);
    connect(byteOrder_, &QComboBox::currentIndexChanged, this, &CConverterDlg::OnByteOrderChosen);
}

CConverterDlg::~CConverterDlg() {
    // A window taken down without being closed still keeps its settings.
    SaveSettings();
}

void CConverterDlg::BuildControls() {
    hex_ = new CFilterEdit(this);
    decimal_ = new CFilterEdit(this);
    byteOrder_ = new QComboBox(this);
    dataType_ = new QComboBox(this);
    binary_ = new QLabel(this);

    hex_->setObjectName(QString::number(IDC_HEX));
    decimal_->setObjectName(QString::number(IDC_DECIMAL));
    byteOrder_->setObjectName(QString::number(IDC_BYTEORDER));
    dataType_->setObjectName(QString::number(IDC_DATATYPE));
    binary_->setObjectName(QString::number(IDC_BINARY));

    for (std::string_view text : kByteOrders) byteOrder_->addItem(QString::fromLatin1(text));
    for (const DataType& type : kDataTypes) dataType_->addItem(QString::fromLatin1(type.listText));

    const QFontMetrics metrics(font());
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int margin = baseX * 7 / 4;  // 7 dialog units

    // Two lines of 32 binary digits in a plain frame (drawn in the text
    // colour, black on a light desktop); fixed pitch so that the two lines of
    // a double line up. Its width sets the window's, at least 141 dialog units.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    binary_->setFont(fixed);
    binary_->setFrameStyle(QFrame::Box | QFrame::Plain);
    binary_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    binary_->setTextFormat(Qt::PlainText);
    binary_->setMargin(3);
    const QFontMetrics fixedMetrics(fixed);
    const int frame = 2 * (binary_->frameWidth() + binary_->margin());
    binary_->setMinimumSize(std::max(fixedMetrics.horizontalAdvance(QString(32, '0')) + frame,
                                     kWidthDlu * baseX / 4 - 2 * margin),
                            2 * fixedMetrics.lineSpacing() + frame);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // the window is not resizable
    const char* labels[] = {"Hex:", "Decimal:", "Byte Order:", "Data Type:"};
    QWidget* fields[] = {hex_, decimal_, byteOrder_, dataType_};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(labels[row], this), row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    grid->addWidget(new QLabel("Binary:", this), 4, 0, 1, 2);
    grid->addWidget(binary_, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setTabOrder(hex_, decimal_);
    setTabOrder(decimal_, byteOrder_);
    setTabOrder(byteOrder_, dataType_);
    hex_->setFocus();
}

void CConverterDlg::BuildCommands() {
    menu_ =
        new WindowMenu(this, {[this] { ToggleOnTop(); }, [this] { About(); }, [this] { Help(); }});
    onTop_ = new AlwaysOnTop(this, menu_->alwaysOnTopAction());

    // The rest of the window's key table; like the window menu's keys these
    // come before the focused control's own (Ctrl+C in the decimal field
    // copies from the hexadecimal one).
    const auto add = [this](int command, const QList<QKeySequence>& keys,
                            void (CConverterDlg::*run)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::number(command));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    add(ID_CLOSE, {QKeySequence(Qt::Key_Escape)}, &CConverterDlg::reject);
    add(ID_COPY, QKeySequence::keyBindings(QKeySequence::Copy), &CConverterDlg::CopyHex);
    add(ID_PASTE, QKeySequence::keyBindings(QKeySequence::Paste), &CConverterDlg::PasteHex);
}

void CConverterDlg::LoadSettings() {
    state_.dataTypeIndex = GetPrivateProfileInt(kSection, kKeyDataType, kDefaultDataType);
    state_.byteOrderIndex =
        GetPrivateProfileInt(kSection, kKeyByteOrder, static_cast<int>(kDefaultByteOrder));

    // An index outside a list shows no choice there (and converts as its
    // table says); it is kept as it is until the person picks one.
    const auto listIndex = [](int index, int count) {
        return index >= 0 && index < count ? index : -1;
    };
    dataType_->setCurrentIndex(listIndex(state_.dataTypeIndex, kDataTypeCount));
    byteOrder_->setCurrentIndex(listIndex(state_.byteOrderIndex, kByteOrderCount));
    hex_->SetAllSettings(FILTER_HEX, ValueType::Long, 0, ByteOrder::Raw);
    decimal_->SetAllSettings(FILTER_DECIMAL, ValueType::Long, 0, ByteOrder::Raw);
    GiveFieldsTheType();

    RestoreWindowPlace(*this, *onTop_, kSection, QPoint(kDefaultX, kDefaultY));
}

void CConverterDlg::GiveFieldsTheType() {
    const DataType& type = DataTypeAt(state_.dataTypeIndex);
    const ByteOrder order = ByteOrderAt(state_.byteOrderIndex);
    for (CFilterEdit* field : {hex_, decimal_})
        field->SetAllSettings(field->Mode(), type.valueType, type.isSigned, order);
}

void CConverterDlg::SaveSettings() {
    if (settingsSaved_) return;
    settingsSaved_ = true;
    std::vector<ProfileEntry> entries = WindowPlaceEntries(*this, *onTop_, kSection);
    entries.push_back({kSection, kKeyDataType, std::to_string(state_.dataTypeIndex)});
    entries.push_back({kSection, kKeyByteOrder, std::to_string(state_.byteOrderIndex)});
    WritePrivateProfileStrings(entries);
}

void CConverterDlg::showEvent(QShowEvent* event) {
    settingsSaved_ = false;
    QDialog::showEvent(event);
    // Once the window is up: a settings file passed over at the start.
    QTimer::singleShot(0, this, [this] { settingsTrouble_.TellIfAny(this); });
}

void CConverterDlg::done(int result) {
    // However the window closes (Esc, the close box, Alt+F4).
    SaveSettings();
    settingsTrouble_.TellIfAny(this);
    QDialog::done(result);
}

void CConverterDlg::OnHexTextChanged(const QString& text) {
    if (auto update = state_.OnFieldChanged(ConverterField::Hex, FromQt(text))) Apply(*update);
}

void CConverterDlg::OnDecimalTextChanged(const QString& text) {
    if (auto update = state_.OnFieldChanged(ConverterField::Decimal, FromQt(text))) Apply(*update);
}

void CConverterDlg::OnDataTypeChosen(int index) {
    const ConverterUpdate update =
        state_.SetDataType(index, FromQt(hex_->text()), FromQt(decimal_->text()));
    GiveFieldsTheType();
    Apply(update);
}

void CConverterDlg::OnByteOrderChosen(int index) {
    const ConverterUpdate update =
        state_.SetByteOrder(index, FromQt(hex_->text()), FromQt(decimal_->text()));
    GiveFieldsTheType();
    Apply(update);
}

void CConverterDlg::Apply(const ConverterUpdate& update) {
    CFilterEdit* target = update.target == ConverterField::Hex ? hex_ : decimal_;
    state_.BeginWrite(update.target);
    target->setText(QString::fromLatin1(update.text));
    state_.EndWrite();
    // The engine breaks the binary lines with a carriage return.
    binary_->setText(QString::fromLatin1(update.binary).replace('\r', '\n'));
}

bool CConverterDlg::ShowValue(const QString& hex) {
    const QString digits = HexValueText(hex);
    if (digits.isEmpty()) return false;
    hex_->setText(digits);
    hex_->setFocus();
    return true;
}

void CConverterDlg::ToggleOnTop() { onTop_->Toggle(); }

bool CConverterDlg::OnTop() const { return onTop_->IsOn(); }

void CConverterDlg::CopyHex() { hex_->copy(); }

void CConverterDlg::PasteHex() {
    hex_->paste();
    // A paste is not a keystroke: the whole text is judged afterwards, and
    // emptied (which empties the other two) when it is not a hex text.
    hex_->CheckText();
}

void CConverterDlg::Help() { ShowHelpFile(Program::Radixer, this, kCorvaneHelp); }

void CConverterDlg::About() { ShowAboutBox(Program::Radixer, this); }

}  // namespace corvane
