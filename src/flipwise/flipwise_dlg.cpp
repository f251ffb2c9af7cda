#include "flipwise/flipwise_dlg.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/profile.h"
#include "core/word_bases.h"
#include "flipwise/base_indicator.h"
#include "flipwise/key_button.h"
#include "flipwise/key_table.h"
#include "flipwise/word_panel.h"
#include "ui/about_box.h"
#include "ui/always_on_top.h"
#include "ui/desktop.h"
#include "ui/help_box.h"
#include "ui/value_argument.h"
#include "ui/window_menu.h"
#include "ui/window_place.h"

namespace corvane {
namespace {

constexpr const char* kSection = "FLIPWISE";
constexpr const char* kKeyWordSize = "WORDSIZE";
constexpr const char* kKeyDetails = "DETAILS";
constexpr int kDefaultX = 400;
constexpr int kDefaultY = 100;

// The window in dialog units.
constexpr int kWidthDu = 44;
constexpr int kHeightDu = 62;
constexpr int kKeyWidthDu = 9;
constexpr int kKeyHeightDu = 7;
constexpr int kColumnsDu[4] = {1, 12, 23, 34};

// The layout's units follow the desktop's font, at the size where a key is
// this many lines of its text tall: a target as easy to hit as the keys of
// today's calculators, on any screen and at any scale.
constexpr double kKeyLines = 2.5;
// The HEX/DEC plate, in dialog units: under the display, above the frame's
// bottom edge, tall enough for letters of about the desktop font's size.
constexpr double kPlateHeightDu = 2.5;
// How much of a key's face the labels may take: the widest label leaves a
// fifth of the face clear on each side, and no label is taller than this
// share of it.
constexpr double kLabelWidthShare = 0.6;
constexpr double kLabelHeightShare = 0.55;

struct KeyDef {
    int command;
    const char* label;
};

// Rows from the top, four keys to a row.
constexpr KeyDef kKeys[6][4] = {
    {{'D', "D"}, {'E', "E"}, {'F', "F"}, {CCalculator::KEY_CLEAR, "Clr"}},
    {{'A', "A"}, {'B', "B"}, {'C', "C"}, {CCalculator::OP_NOT, "~"}},
    {{'7', "7"}, {'8', "8"}, {'9', "9"}, {CCalculator::OP_XOR, "^"}},
    {{'4', "4"}, {'5', "5"}, {'6', "6"}, {CCalculator::OP_AND, "&"}},
    {{'1', "1"}, {'2', "2"}, {'3', "3"}, {CCalculator::OP_OR, "|"}},
    {{CCalculator::OP_SHL, "<<"},
     {'0', "0"},
     {CCalculator::OP_SHR, ">>"},
     {CCalculator::OP_EQUALS, "="}},
};
constexpr int kRowsDu[6] = {14, 22, 30, 38, 46, 54};

// The word size's plate, right of the base indicator inside the display's
// frame; shown only for a word other than the usual 32 bits.
constexpr int kWordLabelLeftDu = 24;
constexpr int kWordLabelWidthDu = 17;

// The widest display text of a word: 20 decimal digits at 64 bits.
QString WidestDisplayText(int bits) {
    return QString(QString::number(CCalculator::MaskOf(bits)).size(), '8');
}

// The smallest word of the four that holds this many hexadecimal digits.
int WordBitsForDigits(qsizetype digits) {
    for (int bits : {8, 16, 32}) {
        if (digits <= bits / 4) return bits;
    }
    return 64;
}

}  // namespace

CFlipwiseDlg::CFlipwiseDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Flipwise");
    setObjectName("1001");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, CKeyButton::FaceColor());
    setPalette(pal);
    setAutoFillBackground(true);

    // Dialog units keep their shape (a quarter of the average character
    // across, an eighth of the line down) and take their size from the
    // desktop's font.
    const QFontMetricsF fm(font());
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const double down = fm.lineSpacing() * kKeyLines / kKeyHeightDu;
    const double across =
        down * 2 * (fm.horizontalAdvance(alphabet) / alphabet.size()) / fm.height();
    m_unit = QPointF(across, down);

    BuildControls();
    m_menu = new WindowMenu(
        this, {[this] { ToggleOnTop(); }, [this] { ShowAbout(); }, [this] { ShowHelp(); }});
    m_onTop = new AlwaysOnTop(this, m_menu->alwaysOnTopAction());
    BuildCommands();
    m_keypadSize = DuRect(0, 0, kWidthDu, kHeightDu).size();
    setFixedSize(m_keypadSize);

    ReadSettings();
    UpdateDisplay();
    setFocus();
}

CFlipwiseDlg::~CFlipwiseDlg() {
    // A window taken down without closing (the session ends, say) still
    // keeps its place and base.
    if (!m_saved && isVisible()) SaveSettings();
}

QRect CFlipwiseDlg::DuRect(int x, int y, int w, int h) const {
    const int left = int(std::lround(x * m_unit.x()));
    const int top = int(std::lround(y * m_unit.y()));
    const int right = int(std::lround((x + w) * m_unit.x()));
    const int bottom = int(std::lround((y + h) * m_unit.y()));
    return QRect(left, top, right - left, bottom - top);
}

void CFlipwiseDlg::BuildControls() {
    m_frame = new QFrame(this);
    m_frame->setObjectName("frame");
    m_frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_frame->setLineWidth(1);
    QPalette framePal = m_frame->palette();
    framePal.setColor(QPalette::WindowText, Qt::black);
    framePal.setColor(QPalette::Window, Qt::white);
    m_frame->setPalette(framePal);
    m_frame->setAutoFillBackground(true);
    m_frame->setEnabled(false);
    m_frame->setGeometry(DuRect(1, 1, 42, 11));

    m_display = new QLabel(this);
    m_display->setObjectName("500");
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette displayPal = m_display->palette();
    displayPal.setColor(QPalette::Window, Qt::white);
    displayPal.setColor(QPalette::WindowText, Qt::black);
    m_display->setPalette(displayPal);
    m_display->setAutoFillBackground(true);
    m_display->setGeometry(DuRect(2, 2, 40, 7));
    m_displayPixels = std::max(8, m_display->height() * 11 / 20);
    FitDisplayFont();

    m_wordLabel = new QLabel(this);
    m_wordLabel->setObjectName("wordSize");
    m_wordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QRect wordPlate = DuRect(kWordLabelLeftDu, 9, kWordLabelWidthDu, 2);
    wordPlate.setHeight(int(std::lround(kPlateHeightDu * m_unit.y())));
    m_wordLabel->setGeometry(wordPlate);
    QFont wordFont = font();
    wordFont.setBold(true);
    wordFont.setPixelSize(std::max(5, wordPlate.height()));
    m_wordLabel->setFont(wordFont);
    m_wordLabel->hide();

    m_details = new CWordPanel(this);
    m_details->hide();
    connect(m_details, &CWordPanel::bitClicked, this, [this](int bit) {
        m_calc.FlipBit(bit);
        UpdateDisplay();
    });
    connect(m_details, &CWordPanel::historyChosen, this, &CFlipwiseDlg::Recall);

    m_indicator = new CBaseIndicator(this);
    QRect plate = DuRect(3, 9, 10, 2);
    plate.setHeight(int(std::lround(kPlateHeightDu * m_unit.y())));
    m_indicator->setGeometry(plate);

    QFont keyFont = font();
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            const KeyDef& keyDef = kKeys[row][col];
            auto* key = new CKeyButton(keyDef.command, keyDef.label, this);
            key->setGeometry(DuRect(kColumnsDu[col], kRowsDu[row], kKeyWidthDu, kKeyHeightDu));
            m_keys[keyDef.command] = key;
            connect(key, &QAbstractButton::clicked, this,
                    [this, cmd = keyDef.command] { OnCommand(cmd); });
            connect(key, &CKeyButton::doubleClicked, this,
                    [this, cmd = keyDef.command] { OnKeyDoubleClicked(cmd); });
        }
    }

    // One label size for every key: the largest at which every label stays
    // well inside the face.
    const QRect face = m_keys['0']->Face();
    int px = std::max(6, int(face.height() * kLabelHeightShare));
    for (; px > 6; --px) {
        keyFont.setPixelSize(px);
        const QFontMetrics fm(keyFont);
        int widest = 0;
        for (const auto& [cmd, key] : m_keys)
            widest = std::max(widest, fm.horizontalAdvance(key->text()));
        if (fm.height() <= face.height() * kLabelHeightShare &&
            widest <= face.width() * kLabelWidthShare)
            break;
    }
    keyFont.setPixelSize(px);
    for (auto& [cmd, key] : m_keys) key->setFont(keyFont);
}

CKeyButton* CFlipwiseDlg::Key(int command) const {
    auto it = m_keys.find(command);
    return it == m_keys.end() ? nullptr : it->second;
}

QString CFlipwiseDlg::DisplayText() const { return m_display->text(); }

void CFlipwiseDlg::ReadSettings() {
    const int base = GetPrivateProfileInt(kSection, "BASE", 16);
    // The calculator knows only these two bases; anything else found in the
    // file starts it in hexadecimal.
    m_calc.SetBase(base == 10 ? 10 : 16);
    m_indicator->SetBase(m_calc.base());
    // Likewise a word size of another width starts at 32 bits.
    const int bits = GetPrivateProfileInt(kSection, kKeyWordSize, CCalculator::kDefaultWordBits);
    SetWordBits(CCalculator::IsWordBits(bits) ? bits : CCalculator::kDefaultWordBits);
    SetDetailsShown(GetPrivateProfileInt(kSection, kKeyDetails, 0) == 1);
    RestoreWindowPlace(*this, *m_onTop, kSection, QPoint(kDefaultX, kDefaultY));
}

void CFlipwiseDlg::SaveSettings() {
    std::vector<ProfileEntry> entries = WindowPlaceEntries(*this, *m_onTop, kSection);
    entries.push_back({kSection, "BASE", std::to_string(m_calc.base())});
    entries.push_back({kSection, kKeyWordSize, std::to_string(m_calc.wordBits())});
    entries.push_back({kSection, kKeyDetails, DetailsShown() ? "1" : "0"});
    WritePrivateProfileStrings(entries);
    m_saved = true;
}

void CFlipwiseDlg::done(int result) {
    if (!m_saved) SaveSettings();
    m_settingsTrouble.TellIfAny(this);
    QDialog::done(result);
}

void CFlipwiseDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the window is up: a settings file passed over at the start.
    QTimer::singleShot(0, this, [this] { m_settingsTrouble.TellIfAny(this); });
}

void CFlipwiseDlg::UpdateDisplay() {
    if (auto step = m_calc.TakeStep()) {
        m_history.Add(*step, m_calc.base());
        m_details->SetHistory(m_history);
        m_recalled = -1;
    }
    m_display->setText(QString::fromStdString(m_calc.DisplayText()));
    m_indicator->SetBase(m_calc.base());
    m_details->SetWord(m_calc.current(), m_calc.wordBits());
}

void CFlipwiseDlg::OnCommand(int command) {
    if (CCalculator::IsDigitCode(command)) {
        if (!m_calc.PressDigit(command)) desktop().Beep();
    } else if (CCalculator::IsOperatorCode(command)) {
        m_calc.PressOperator(command);
    } else {
        switch (command) {
            case CCalculator::OP_NOT:
                m_calc.PressNot();
                break;
            case CCalculator::KEY_CLEAR:
                m_calc.Clear();
                break;
            case CMD_TOGGLE_BASE:
                m_calc.ToggleBase();
                break;
            case CMD_BASE16:
                m_calc.SetBase(16);
                break;
            case CMD_BASE10:
                m_calc.SetBase(10);
                break;
            case CMD_COPY:
                CopyValue();
                return;
            case CMD_PASTE:
                PasteValue();
                break;
            case CMD_HISTORY_OLDER:
                StepHistory(1);
                return;
            case CMD_HISTORY_NEWER:
                StepHistory(-1);
                return;
            case CMD_DETAILS:
                SetDetailsShown(!DetailsShown());
                return;
            default:
                if (const int bits = WordBitsOfCommand(command)) {
                    SetWordBits(bits);
                    break;
                }
                return;
        }
    }
    UpdateDisplay();
}

void CFlipwiseDlg::OnKeyDoubleClicked(int command) {
    // A quick second click on a digit enters the digit again; on any other
    // key it is only the end of the first click.
    if (CCalculator::IsDigitCode(command)) OnCommand(command);
}

void CFlipwiseDlg::keyPressEvent(QKeyEvent* event) {
    const int command = FlipwiseKeyCommand(*event);
    if (command == CMD_NONE) {
        // Neither Esc nor Enter may reach the dialog's own handling, which
        // would close the window; the key table takes both.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    OnCommand(command);
}

void CFlipwiseDlg::BuildCommands() {
    // After the window menu's own three, before Close, with letters none of
    // them uses.
    QMenu* menu = m_menu->menu();
    const QList<QAction*> own = menu->actions();
    const auto close = std::find_if(own.begin(), own.end(),
                                    [](const QAction* a) { return a->objectName() == "close"; });
    QAction* first = close == own.end() ? nullptr : *close;
    const auto add = [this, menu, first](int command, const QString& text) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::number(command));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        menu->insertAction(first, action);
        return action;
    };

    QMenu* words = new QMenu(tr("&Word Size"), menu);
    words->setObjectName("wordSizeMenu");
    auto* group = new QActionGroup(this);
    const std::pair<int, const char*> sizes[] = {{CMD_WORD8, "&8 Bits"},
                                                 {CMD_WORD16, "1&6 Bits"},
                                                 {CMD_WORD32, "&32 Bits"},
                                                 {CMD_WORD64, "6&4 Bits"}};
    for (const auto& [command, text] : sizes) {
        auto* action = new QAction(tr(text), group);
        action->setObjectName(QString::number(command));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, cmd = command] { OnCommand(cmd); });
        words->addAction(action);
        m_wordActions[command] = action;
    }
    menu->insertMenu(first, words);
    // The keys are the keyboard table's; the texts only show them.
    add(CCalculator::OP_ROL, tr("Rotate &Left\tCtrl+Left"));
    add(CCalculator::OP_ROR, tr("Rotate &Right\tCtrl+Right"));
    add(CCalculator::OP_SAR, tr("Arithmetic &Shift Right\tShift+Right"));
    menu->insertSeparator(first);
    add(CMD_COPY, tr("Cop&y\tCtrl+C"));
    add(CMD_PASTE, tr("&Paste\tCtrl+V"));
    menu->insertSeparator(first);
    m_detailsAction = add(CMD_DETAILS, tr("&Details: Bases, Bits, History"));
    m_detailsAction->setCheckable(true);
    menu->insertSeparator(first);
}

void CFlipwiseDlg::SetWordBits(int bits) {
    m_calc.SetWordBits(bits);
    if (QAction* action = m_wordActions[WordCommandOf(m_calc.wordBits())]) action->setChecked(true);
    const bool usual = m_calc.wordBits() == CCalculator::kDefaultWordBits;
    m_wordLabel->setText(tr("%1 BITS").arg(m_calc.wordBits()));
    m_wordLabel->setVisible(!usual);
    FitDisplayFont();
    UpdateDisplay();
}

void CFlipwiseDlg::FitDisplayFont() {
    // As large as the keypad's layout makes it, smaller only where a word's
    // widest value would not fit.
    QFont f = font();
    int px = m_displayPixels;
    const QString widest = WidestDisplayText(m_calc.wordBits());
    const int room = m_display->width() - 4;
    for (; px > 8; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(widest) <= room) break;
    }
    f.setPixelSize(px);
    m_display->setFont(f);
}

bool CFlipwiseDlg::DetailsShown() const { return m_details->isVisibleTo(this); }

void CFlipwiseDlg::SetDetailsShown(bool shown) {
    m_detailsAction->setChecked(shown);
    // Beside the keypad, which stays where it is: the window grows to the right.
    // As tall as the keypad where the panel fits in that (the history takes
    // what is left), taller only where it does not.
    const QSize panel(m_details->sizeHint().width(), m_details->minimumSizeHint().height());
    const int height = std::max(m_keypadSize.height(), panel.height());
    m_details->setGeometry(m_keypadSize.width(), 0, panel.width(), height);
    m_details->setVisible(shown);
    setFixedSize(shown ? QSize(m_keypadSize.width() + panel.width(), height) : m_keypadSize);
}

void CFlipwiseDlg::CopyValue() { QGuiApplication::clipboard()->setText(m_display->text()); }

void CFlipwiseDlg::PasteValue() {
    const QString text = QGuiApplication::clipboard()->text();
    const auto value = ReadWordText(text.toStdString(), m_calc.base(), m_calc.wordBits());
    if (!value) {
        const QString kind = m_calc.base() == 16 ? tr("hexadecimal") : tr("decimal");
        desktop().Message(
            this, windowTitle(),
            tr("The clipboard holds no %1 number of %2 bits.").arg(kind).arg(m_calc.wordBits()),
            MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    m_calc.Enter(*value);
}

bool CFlipwiseDlg::ShowValue(const QString& hex) {
    const QString digits = HexValueText(hex);
    const auto value = ReadWordText(digits.toStdString(), 16, 64);
    if (digits.isEmpty() || !value) return false;
    const int bits = WordBitsForDigits(digits.size());
    if (bits > m_calc.wordBits()) SetWordBits(bits);
    m_calc.Enter(*value);
    UpdateDisplay();
    return true;
}

void CFlipwiseDlg::Recall(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_history.size()) return;
    m_recalled = index;
    m_calc.Enter(m_history.at(static_cast<std::size_t>(index)).value);
    UpdateDisplay();
    m_details->MarkHistoryEntry(index);
}

void CFlipwiseDlg::StepHistory(int step) {
    const int next = m_recalled + step;
    if (next < 0 || static_cast<std::size_t>(next) >= m_history.size()) {
        desktop().Beep();
        return;
    }
    Recall(next);
}

bool CFlipwiseDlg::onTop() const { return m_onTop->IsOn(); }

void CFlipwiseDlg::ToggleOnTop() { m_onTop->Toggle(); }

void CFlipwiseDlg::ShowHelp() { ShowHelpFile(Program::Flipwise, this, kCorvaneHelp); }

void CFlipwiseDlg::ShowAbout() { ShowAboutBox(Program::Flipwise, this); }

}  // namespace corvane
