#include "flipwise/flipwise_dlg.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/profile.h"
#include "flipwise/base_indicator.h"
#include "flipwise/key_button.h"
#include "flipwise/key_table.h"
#include "ui/about_box.h"
#include "ui/always_on_top.h"
#include "ui/desktop.h"
#include "ui/help_box.h"
#include "ui/window_menu.h"
#include "ui/window_place.h"

namespace corvane {
namespace {

constexpr const char* kSection = "FLIPWISE";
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
    unit_ = QPointF(across, down);

    BuildControls();
    menu_ = new WindowMenu(
        this, {[this] { ToggleOnTop(); }, [this] { ShowAbout(); }, [this] { ShowHelp(); }});
    onTop_ = new AlwaysOnTop(this, menu_->alwaysOnTopAction());
    const QRect whole = DuRect(0, 0, kWidthDu, kHeightDu);
    setFixedSize(whole.size());

    ReadSettings();
    UpdateDisplay();
    setFocus();
}

CFlipwiseDlg::~CFlipwiseDlg() {
    // A window taken down without closing (the session ends, say) still
    // keeps its place and base.
    if (!saved_ && isVisible()) SaveSettings();
}

QRect CFlipwiseDlg::DuRect(int x, int y, int w, int h) const {
    const int left = int(std::lround(x * unit_.x()));
    const int top = int(std::lround(y * unit_.y()));
    const int right = int(std::lround((x + w) * unit_.x()));
    const int bottom = int(std::lround((y + h) * unit_.y()));
    return QRect(left, top, right - left, bottom - top);
}

void CFlipwiseDlg::BuildControls() {
    frame_ = new QFrame(this);
    frame_->setObjectName("frame");
    frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame_->setLineWidth(1);
    QPalette framePal = frame_->palette();
    framePal.setColor(QPalette::WindowText, Qt::black);
    framePal.setColor(QPalette::Window, Qt::white);
    frame_->setPalette(framePal);
    frame_->setAutoFillBackground(true);
    frame_->setEnabled(false);
    frame_->setGeometry(DuRect(1, 1, 42, 11));

    display_ = new QLabel(this);
    display_->setObjectName("500");
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette displayPal = display_->palette();
    displayPal.setColor(QPalette::Window, Qt::white);
    displayPal.setColor(QPalette::WindowText, Qt::black);
    display_->setPalette(displayPal);
    display_->setAutoFillBackground(true);
    display_->setGeometry(DuRect(2, 2, 40, 7));
    QFont displayFont = font();
    displayFont.setPixelSize(std::max(8, display_->height() * 11 / 20));
    display_->setFont(displayFont);

    indicator_ = new CBaseIndicator(this);
    QRect plate = DuRect(3, 9, 10, 2);
    plate.setHeight(int(std::lround(kPlateHeightDu * unit_.y())));
    indicator_->setGeometry(plate);

    QFont keyFont = font();
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            const KeyDef& keyDef = kKeys[row][col];
            auto* key = new CKeyButton(keyDef.command, keyDef.label, this);
            key->setGeometry(DuRect(kColumnsDu[col], kRowsDu[row], kKeyWidthDu, kKeyHeightDu));
            keys_[keyDef.command] = key;
            connect(key, &QAbstractButton::clicked, this,
                    [this, cmd = keyDef.command] { OnCommand(cmd); });
            connect(key, &CKeyButton::doubleClicked, this,
                    [this, cmd = keyDef.command] { OnKeyDoubleClicked(cmd); });
        }
    }

    // One label size for every key: the largest at which every label stays
    // well inside the face.
    const QRect face = keys_['0']->Face();
    int px = std::max(6, int(face.height() * kLabelHeightShare));
    for (; px > 6; --px) {
        keyFont.setPixelSize(px);
        const QFontMetrics fm(keyFont);
        int widest = 0;
        for (const auto& [cmd, key] : keys_)
            widest = std::max(widest, fm.horizontalAdvance(key->text()));
        if (fm.height() <= face.height() * kLabelHeightShare &&
            widest <= face.width() * kLabelWidthShare)
            break;
    }
    keyFont.setPixelSize(px);
    for (auto& [cmd, key] : keys_) key->setFont(keyFont);
}

CKeyButton* CFlipwiseDlg::Key(int command) const {
    auto it = keys_.find(command);
    return it == keys_.end() ? nullptr : it->second;
}

QString CFlipwiseDlg::DisplayText() const { return display_->text(); }

void CFlipwiseDlg::ReadSettings() {
    const int base = GetPrivateProfileInt(kSection, "BASE", 16);
    // The calculator knows only these two bases; anything else found in the
    // file starts it in hexadecimal.
    calc_.SetBase(base == 10 ? 10 : 16);
    indicator_->SetBase(calc_.base());
    RestoreWindowPlace(*this, *onTop_, kSection, QPoint(kDefaultX, kDefaultY));
}

void CFlipwiseDlg::SaveSettings() {
    std::vector<ProfileEntry> entries = WindowPlaceEntries(*this, *onTop_, kSection);
    entries.push_back({kSection, "BASE", std::to_string(calc_.base())});
    WritePrivateProfileStrings(entries);
    saved_ = true;
}

void CFlipwiseDlg::done(int result) {
    if (!saved_) SaveSettings();
    settingsTrouble_.TellIfAny(this);
    QDialog::done(result);
}

void CFlipwiseDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the window is up: a settings file passed over at the start.
    QTimer::singleShot(0, this, [this] { settingsTrouble_.TellIfAny(this); });
}

void CFlipwiseDlg::UpdateDisplay() {
    display_->setText(QString::fromStdString(calc_.DisplayText()));
    indicator_->SetBase(calc_.base());
}

void CFlipwiseDlg::OnCommand(int command) {
    if (CCalculator::IsDigitCode(command)) {
        if (!calc_.PressDigit(command)) desktop().Beep();
    } else if (CCalculator::IsOperatorCode(command)) {
        calc_.PressOperator(command);
    } else {
        switch (command) {
            case CCalculator::OP_NOT:
                calc_.PressNot();
                break;
            case CCalculator::KEY_CLEAR:
                calc_.Clear();
                break;
            case CMD_TOGGLE_BASE:
                calc_.ToggleBase();
                break;
            case CMD_BASE16:
                calc_.SetBase(16);
                break;
            case CMD_BASE10:
                calc_.SetBase(10);
                break;
            default:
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

bool CFlipwiseDlg::onTop() const { return onTop_->IsOn(); }

void CFlipwiseDlg::ToggleOnTop() { onTop_->Toggle(); }

void CFlipwiseDlg::ShowHelp() { ShowHelpFile(Program::Flipwise, this, kCorvaneHelp); }

void CFlipwiseDlg::ShowAbout() { ShowAboutBox(Program::Flipwise, this); }

}  // namespace corvane
