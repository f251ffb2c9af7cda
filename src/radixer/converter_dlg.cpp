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
    connect(m_hex, &QLineEdit::textChanged, this, &CConverterDlg::OnHexTextChanged);
    // Typing is filtered, and cutting or deleting hex digits leaves hex digits;
    // any other way text gets in (the field's own menu, the middle button,
    // dropping) gets the same check as the Paste command. Queued, because the
    // field reports the edit before it reports the changed text.
    connect(m_hex, &QLineEdit::textEdited, m_hex, &CFilterEdit::CheckText, Qt::QueuedConnection);
    connect(m_decimal, &QLineEdit::textChanged, this, &CConverterDlg::OnDecimalTextChanged);
    connect(m_dataType, &QComboBox::currentIndexChanged, this, &CConverterDlg::OnDataTypeChosen);
    connect(m_byteOrder, &QComboBox::currentIndexChanged, this, &CConverterDlg::OnByteOrderChosen);
}

CConverterDlg::~CConverterDlg() {
    // A window taken down without being closed still keeps its settings.
    SaveSettings();
}

void CConverterDlg::BuildControls() {
    m_hex = new CFilterEdit(this);
    m_decimal = new CFilterEdit(this);
    m_byteOrder = new QComboBox(this);
    m_dataType = new QComboBox(this);
    m_binary = new QLabel(this);

    m_hex->setObjectName(QString::number(IDC_HEX));
    m_decimal->setObjectName(QString::number(IDC_DECIMAL));
    m_byteOrder->setObjectName(QString::number(IDC_BYTEORDER));
    m_dataType->setObjectName(QString::number(IDC_DATATYPE));
    m_binary->setObjectName(QString::number(IDC_BINARY));

    for (std::string_view text : kByteOrders) m_byteOrder->addItem(QString::fromLatin1(text));
    for (const DataType& type : kDataTypes) m_dataType->addItem(QString::fromLatin1(type.listText));

    const QFontMetrics metrics(font());
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int margin = baseX * 7 / 4;  // 7 dialog units

    // Two lines of 32 binary digits in a plain frame (drawn in the text
    // colour, black on a light desktop); fixed pitch so that the two lines of
    // a double line up. Its width sets the window's, at least 141 dialog units.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_binary->setFont(fixed);
    m_binary->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_binary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_binary->setTextFormat(Qt::PlainText);
    m_binary->setMargin(3);
    const QFontMetrics fixedMetrics(fixed);
    const int frame = 2 * (m_binary->frameWidth() + m_binary->margin());
    m_binary->setMinimumSize(std::max(fixedMetrics.horizontalAdvance(QString(32, '0')) + frame,
                                      kWidthDlu * baseX / 4 - 2 * margin),
                             2 * fixedMetrics.lineSpacing() + frame);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // the window is not resizable
    const char* labels[] = {"Hex:", "Decimal:", "Byte Order:", "Data Type:"};
    QWidget* fields[] = {m_hex, m_decimal, m_byteOrder, m_dataType};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(labels[row], this), row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    grid->addWidget(new QLabel("Binary:", this), 4, 0, 1, 2);
    grid->addWidget(m_binary, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setTabOrder(m_hex, m_decimal);
    setTabOrder(m_decimal, m_byteOrder);
    setTabOrder(m_byteOrder, m_dataType);
    m_hex->setFocus();
}

void CConverterDlg::BuildCommands() {
    m_menu =
        new WindowMenu(this, {[this] { ToggleOnTop(); }, [this] { About(); }, [this] { Help(); }});
    m_onTop = new AlwaysOnTop(this, m_menu->alwaysOnTopAction());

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
    m_state.dataTypeIndex = GetPrivateProfileInt(kSection, kKeyDataType, kDefaultDataType);
    m_state.byteOrderIndex =
        GetPrivateProfileInt(kSection, kKeyByteOrder, static_cast<int>(kDefaultByteOrder));

    // An index outside a list shows no choice there (and converts as its
    // table says); it is kept as it is until the person picks one.
    const auto listIndex = [](int index, int count) {
        return index >= 0 && index < count ? index : -1;
    };
    m_dataType->setCurrentIndex(listIndex(m_state.dataTypeIndex, kDataTypeCount));
    m_byteOrder->setCurrentIndex(listIndex(m_state.byteOrderIndex, kByteOrderCount));
    m_hex->SetAllSettings(FILTER_HEX, ValueType::Long, 0, ByteOrder::Raw);
    m_decimal->SetAllSettings(FILTER_DECIMAL, ValueType::Long, 0, ByteOrder::Raw);
    GiveFieldsTheType();

    RestoreWindowPlace(*this, *m_onTop, kSection, QPoint(kDefaultX, kDefaultY));
}

void CConverterDlg::GiveFieldsTheType() {
    const DataType& type = DataTypeAt(m_state.dataTypeIndex);
    const ByteOrder order = ByteOrderAt(m_state.byteOrderIndex);
    for (CFilterEdit* field : {m_hex, m_decimal})
        field->SetAllSettings(field->Mode(), type.valueType, type.isSigned, order);
}

void CConverterDlg::SaveSettings() {
    if (m_settingsSaved) return;
    m_settingsSaved = true;
    std::vector<ProfileEntry> entries = WindowPlaceEntries(*this, *m_onTop, kSection);
    entries.push_back({kSection, kKeyDataType, std::to_string(m_state.dataTypeIndex)});
    entries.push_back({kSection, kKeyByteOrder, std::to_string(m_state.byteOrderIndex)});
    WritePrivateProfileStrings(entries);
}

void CConverterDlg::showEvent(QShowEvent* event) {
    m_settingsSaved = false;
    QDialog::showEvent(event);
    // Once the window is up: a settings file passed over at the start.
    QTimer::singleShot(0, this, [this] { m_settingsTrouble.TellIfAny(this); });
}

void CConverterDlg::done(int result) {
    // However the window closes (Esc, the close box, Alt+F4).
    SaveSettings();
    m_settingsTrouble.TellIfAny(this);
    QDialog::done(result);
}

void CConverterDlg::OnHexTextChanged(const QString& text) {
    if (auto update = m_state.OnFieldChanged(ConverterField::Hex, FromQt(text))) Apply(*update);
}

void CConverterDlg::OnDecimalTextChanged(const QString& text) {
    if (auto update = m_state.OnFieldChanged(ConverterField::Decimal, FromQt(text))) Apply(*update);
}

void CConverterDlg::OnDataTypeChosen(int index) {
    const ConverterUpdate update =
        m_state.SetDataType(index, FromQt(m_hex->text()), FromQt(m_decimal->text()));
    GiveFieldsTheType();
    Apply(update);
}

void CConverterDlg::OnByteOrderChosen(int index) {
    const ConverterUpdate update =
        m_state.SetByteOrder(index, FromQt(m_hex->text()), FromQt(m_decimal->text()));
    GiveFieldsTheType();
    Apply(update);
}

void CConverterDlg::Apply(const ConverterUpdate& update) {
    CFilterEdit* target = update.target == ConverterField::Hex ? m_hex : m_decimal;
    m_state.BeginWrite(update.target);
    target->setText(QString::fromLatin1(update.text));
    m_state.EndWrite();
    // The engine breaks the binary lines with a carriage return.
    m_binary->setText(QString::fromLatin1(update.binary).replace('\r', '\n'));
}

bool CConverterDlg::ShowValue(const QString& hex) {
    const QString digits = HexValueText(hex);
    if (digits.isEmpty()) return false;
    m_hex->setText(digits);
    m_hex->setFocus();
    return true;
}

void CConverterDlg::ToggleOnTop() { m_onTop->Toggle(); }

bool CConverterDlg::OnTop() const { return m_onTop->IsOn(); }

void CConverterDlg::CopyHex() { m_hex->copy(); }

void CConverterDlg::PasteHex() {
    m_hex->paste();
    // A paste is not a keystroke: the whole text is judged afterwards, and
    // emptied (which empties the other two) when it is not a hex text.
    m_hex->CheckText();
}

void CConverterDlg::Help() { ShowHelpFile(Program::Radixer, this, kCorvaneHelp); }

void CConverterDlg::About() { ShowAboutBox(Program::Radixer, this); }

}  // namespace corvane
