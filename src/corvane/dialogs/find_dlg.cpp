/*
 * Builds and runs a modal dialog that turns a typed text and three pairs of choices into search
 * settings, working on its own copy in m_find. DoModal fills the controls from that copy through
 * OnInitDialog, then hands the dialog to the desktop. Find Next leads to accept, which closes only
 * when OnOK has stored the choices, checked the text with ReadField and updated the history. The
 * entry filter and the case buttons follow the Hex or ASCII choice. A derived dialog extends the
 * virtual steps and puts its own row into the grid through AddRow.
 */
#include "corvane/dialogs/find_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "core/clipboard_text.h"
#include "core/filter_rules.h"
#include "core/search.h"
#include "core/setting_text.h"
#include "corvane/dialogs/dialog_buttons.h"
#include "ui/center_on_owner.h"
#include "ui/desktop.h"
#include "ui/filter_combo.h"

namespace corvane {
namespace {

// Rows of the dialog's grid.
constexpr int kFindRow = 0;
// Left empty by this class; AddRow fills it for a derived dialog.
constexpr int kExtraRow = 1;
constexpr int kSettingsRow = 2;

const char* const kRefusedCaption = "Find/Replace";
const char* const kOddLength = "Invalid Hexadecimal string: Must be an even number of digits";
const char* const kNotHex =
    "Invalid Hexadecimal string: Must hold only the digits 0 to 9 and A to F";
const char* const kNotOneByte =
    "Invalid ASCII string: Must hold only characters of one byte (codes 0 to 255)";

// isxdigit is defined for unsigned char values and EOF, so a byte above 127, negative where char
// is signed, has to be cast first.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A titled group of two choices, one above the other.
QGroupBox* NewGroup(const QString& title, QRadioButton* first, QRadioButton* second,
                    QWidget* parent) {
    // A radio button excludes the others under the same parent. Moving both into the group makes
    // the pair a set of its own; left directly under the dialog, the six buttons would allow one
    // choice among them.
    auto* group = new QGroupBox(title, parent);
    first->setParent(group);
    second->setParent(group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

// Tab enters a group of choices at its chosen button; the arrow keys move
// between them (and the button that takes the focus then takes Tab too).
void TabToChoice(QRadioButton* first, QRadioButton* second) {
    // Reads which button is checked, so it has to run after the initial setChecked calls.
    // StrongFocus takes Tab and click, ClickFocus the click alone.
    for (QRadioButton* button : {first, second})
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

// Leaves the choices and the history unset: OnInitDialog calls virtual handlers, and from this
// constructor they would not reach a derived class.
CFindDlg::CFindDlg(QWidget* owner, const FindSettings& find)
    : QDialog(owner),
      m_find(find),
      m_findWhat(new CFilterCombo(this)),
      m_findNext(NewPushButton(tr("&Find Next"), "1", this)),
      m_cancel(NewPushButton(tr("&Cancel"), "2", this)),
      m_hex(NewRadioButton(tr("&Hex"), "1018", this)),
      m_ascii(NewRadioButton(tr("&ASCII"), "1019", this)),
      m_up(NewRadioButton(tr("&Up"), "1017", this)),
      m_down(NewRadioButton(tr("&Down"), "1016", this)),
      m_match(NewRadioButton(tr("&Match"), "1021", this)),
      m_ignore(NewRadioButton(tr("&Ignore"), "1020", this)),
      m_grid(new QGridLayout) {
    setObjectName(QStringLiteral("110"));
    setWindowTitle(tr("Find"));
    m_findWhat->setObjectName(QStringLiteral("1006"));
    // The history holds no more, and each character is one pattern byte.
    m_findWhat->Edit()->setMaxLength(static_cast<int>(OPTION_TEXT_MAX));
    m_findWhat->setMinimumContentsLength(24);
    m_findNext->setDefault(true);

    auto* label = new QLabel(tr("Find What:"), this);
    label->setBuddy(m_findWhat);
    auto* settings = new QHBoxLayout;
    settings->addWidget(NewGroup(tr("Value"), m_hex, m_ascii, this));
    settings->addWidget(NewGroup(tr("Direction"), m_up, m_down, this));
    settings->addWidget(NewGroup(tr("Case"), m_match, m_ignore, this));
    m_grid->addWidget(label, kFindRow, 0);
    m_grid->addWidget(m_findWhat, kFindRow, 1);
    m_grid->addWidget(m_findNext, kFindRow, 2);
    m_grid->addLayout(settings, kSettingsRow, 0, 1, 2);
    m_grid->addWidget(m_cancel, kSettingsRow, 2, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    // Holds the window at its size hint, so it makes room for a row added later and cannot be
    // dragged to another size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {m_findWhat, m_findNext, m_cancel, m_hex,   m_ascii,
                        m_up,       m_down,     m_match,  m_ignore};
    // Each call puts the second widget right after the first, so the pairs have to be linked from
    // front to back.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(m_findNext, &QPushButton::clicked, this, &CFindDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Through the virtual handlers, so that the Replace dialog's run too.
    connect(m_ascii, &QRadioButton::clicked, this, [this] { OnAscii(); });
    connect(m_hex, &QRadioButton::clicked, this, [this] { OnHex(); });
}

int CFindDlg::DoModal() {
    OnInitDialog();
    return desktop().RunModal(*this);
}

void CFindDlg::OnInitDialog() {
    (m_find.findDown ? m_down : m_up)->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand, which also sets the
    // entry mode before the history is loaded. A findAscii other than 1 counts as Hex.
    if (m_find.findAscii == 1) {
        m_ascii->setChecked(true);
        OnAscii();
    } else {
        m_hex->setChecked(true);
        OnHex();
    }
    (m_find.findMatchCase == 1 ? m_match : m_ignore)->setChecked(true);
    TabToChoice(m_hex, m_ascii);
    TabToChoice(m_up, m_down);
    TabToChoice(m_match, m_ignore);
    m_findWhat->clear();
    // A stored count below 0 gives an empty list, and one above SEARCH_STRING_COUNT is cut to it,
    // which bounds the index used below.
    const int count = std::clamp<int>(m_find.numSearchStrings, 0, SEARCH_STRING_COUNT);
    for (int i = 0; i < count; ++i)
        m_findWhat->addItem(QString::fromStdString(m_find.searchStrings[i]));
    if (count > 0) m_findWhat->setCurrentIndex(0);
    m_findWhat->setFocus();
}

void CFindDlg::OnAscii() {
    if (!m_ascii->isChecked()) return;
    m_match->setEnabled(true);
    m_ignore->setEnabled(true);
    m_findWhat->SetMode(FILTER_FREE);
}

void CFindDlg::OnHex() {
    if (!m_hex->isChecked()) return;
    // The buttons keep their checked state while disabled, so going back to ASCII shows the
    // earlier case choice again.
    m_match->setEnabled(false);
    m_ignore->setEnabled(false);
    m_findWhat->SetMode(FILTER_HEX_PAIRS);
}

void CFindDlg::StoreSettings() {
    m_find.findDown = m_up->isChecked() ? 0 : 1;
    if (m_ascii->isChecked()) {
        m_find.findAscii = 1;
        m_find.findMatchCase = m_match->isChecked() ? 1 : 0;
    } else {
        // The case choice on screen is passed over: even with Ignore checked, findMatchCase
        // becomes 1, and a dialog started from these settings shows Match.
        m_find.findAscii = 0;
        m_find.findMatchCase = 1;
    }
}

// Judges the text by m_find.findAscii, not by the buttons, so StoreSettings has to run first.
std::optional<std::string> CFindDlg::ReadField(const QString& text, QWidget& field) {
    const bool ascii = m_find.findAscii == 1;
    // A Hex text pasted as the editor copies ("48 65 6C") or with 0x before
    // its pairs reads as its digits alone, and is kept so.
    const std::string kept = ascii ? text.toStdString() : HexPairDigits(text.toStdString());
    // The odd count is tested first to get its own message: a kept text of 486 has three digits
    // and is refused there, while 4G8 has two, passes that test and is left to BuildPattern.
    const char* refusal = nullptr;
    if (!ascii && std::count_if(kept.begin(), kept.end(), IsHexDigit) % 2 != 0)
        refusal = kOddLength;
    else if (!BuildPattern(kept, ascii))
        refusal = ascii ? kNotOneByte : kNotHex;
    if (!refusal) return kept;
    desktop().Message(this, QString::fromLatin1(kRefusedCaption), QString::fromLatin1(refusal),
                      MsgButtons::Ok, MsgIcon::None);
    field.setFocus();
    return std::nullopt;
}

bool CFindDlg::OnOK() {
    // Has to come before ReadField, which depends on findAscii. A derived OnOK may have stored the
    // settings already; a second pass writes the same values.
    StoreSettings();
    // What the field shows; the list's current entry stays 0 while another
    // text is typed over it.
    const std::optional<std::string> text = ReadField(m_findWhat->currentText(), *m_findWhat);
    if (!text) return false;
    // Takes the form ReadField returned, not the typed one, so a Hex search enters the history as
    // bare digits.
    UpdateSearchHistory(m_find, *text);
    return true;
}

void CFindDlg::accept() {
    if (OnOK()) QDialog::accept();
}

void CFindDlg::AddRow(QLabel* label, QWidget* field, QPushButton* button) {
    // Qt hides a widget when its parent changes, so a row is best added before the dialog is
    // shown, as from a derived constructor.
    label->setParent(this);
    field->setParent(this);
    button->setParent(this);
    m_grid->addWidget(label, kExtraRow, 0);
    m_grid->addWidget(field, kExtraRow, 1);
    m_grid->addWidget(button, kExtraRow, 2);
}

void CFindDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) CenterOnOwner(*this, *owner);
}

}  // namespace corvane
