/*
 * Tests a bitwise calculator's window from the outside: strokes and mouse clicks go in, and the
 * display text, beeps, message boxes, drawn pixels and settings file are compared. Key strokes are
 * built by small helpers that hold key, modifiers and text apart, since the same character can
 * mean different things on the keypad and the main keyboard. Before a test or data row runs,
 * init() deletes the settings file and makes a new scripted desktop, so a window opens in base 16
 * with 32 bits unless the test writes settings first. Tests of stored settings close one window
 * and open another. One test starts the built program itself.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/profile.h"
#include "flipwise/base_indicator.h"
#include "flipwise/bit_grid_view.h"
#include "flipwise/flipwise_dlg.h"
#include "flipwise/key_button.h"
#include "flipwise/key_table.h"
#include "flipwise/word_panel.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "ui/help_box.h"
#include "ui/window_menu.h"

using namespace corvane;

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// One key press with what Qt reports about it. The text is kept apart from the key because a test
// may need a key that types nothing (arrows, Ctrl combinations) or one whose meaning hangs on the
// modifier, such as the keypad's plus.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
using Strokes = QList<Stroke>;

// Qt::Key values of printable characters are the codes of their uppercase form, so 'a' and 'A'
// both give Qt::Key_A. They differ in the modifier and in the text, which keeps the case as given.
Stroke Typed(char c) {
    // As a US keyboard sends it: the key of the character, Shift for the
    // shifted ones.
    Qt::Key key = Qt::Key(QChar(c).toUpper().unicode());
    const bool shifted = QString("^&<>|~ABCDEF").contains(QChar(c));
    return {key, shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar(c))};
}
// The keypad modifier is what tells this stroke from the main keyboard's: "+" with it is OR, and
// without it no key of the calculator.
Stroke Keypad(Qt::Key key, const QString& text) { return {key, Qt::KeypadModifier, text}; }
Stroke Plain(Qt::Key key) { return {key, Qt::NoModifier, QString()}; }
// The text stays empty, so a test of a Ctrl stroke rests on key and modifier alone.
Stroke Ctrl(Qt::Key key) { return {key, Qt::ControlModifier, QString()}; }
Stroke Shifted(Qt::Key key) { return {key, Qt::ShiftModifier, QString()}; }

// Walks to the terminating zero, so s must not be null; an empty string gives no strokes. The
// result can be extended with << for keys that have no character.
Strokes TypedText(const char* s) {
    Strokes out;
    for (; *s; ++s) out << Typed(*s);
    return out;
}

}  // namespace

// addColumn<Strokes>() and QFETCH carry the list in a QVariant, which needs the type declared to
// Qt. The macro must stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Strokes)

class FlipwiseTest : public QObject {
    Q_OBJECT
  private:
    // Lives as long as the test object and is shared by the tests, which is why init() has to
    // delete the settings file. Being declared first, it is destroyed after scripted_.
    PrivateSettings configHome_;
    // Replaced for every test function and data row, so beep, question and modal counts start
    // afresh and can be compared with absolute numbers.
    std::unique_ptr<ScriptedDesktop> scripted_;

    // Returns the raw text, so that a test can look for a literal line such as WORDSIZE=32 without
    // going through the profile functions. A file that does not open gives an empty string.
    std::string SettingsText() {
        std::ifstream in(SettingsFilePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Sends a press and a release for each stroke straight to the widget, with the text as given
    // instead of one worked out from the key. That keeps "keypad Enter with \r" and "Return with
    // no text" distinct.
    void Send(QWidget* w, const Strokes& strokes) {
        for (const Stroke& s : strokes)
            QTest::sendKeyEvent(QTest::Click, w, s.key, s.text, s.modifiers);
    }

    // Returns null if the window does not appear in time; callers check that with QVERIFY, which
    // cannot stand here because on failure it returns without a value. Settings a test wants read
    // must be written before this call. The caller owns the window, so it goes away at the end of
    // the scope, also when a check fails.
    std::unique_ptr<CFlipwiseDlg> OpenWindow() {
        auto dlg = std::make_unique<CFlipwiseDlg>();
        dlg->show();
        dlg->activateWindow();
        if (!QTest::qWaitForWindowExposed(dlg.get())) return nullptr;
        return dlg;
    }

    // Finds the plate by its object name. The result is null if no such child exists, and the
    // callers use it without a check.
    CBaseIndicator* Indicator(CFlipwiseDlg& dlg) { return dlg.findChild<CBaseIndicator*>("501"); }

  private slots:
    // Qt Test runs this before each test function and each data row. Removing a file that is not
    // there is no error, so the first test needs no special case.
    void init() {
        std::filesystem::remove(SettingsFilePath());
        scripted_ = std::make_unique<ScriptedDesktop>();
    }

    // Runs after a failed test too, so help folders set by one test do not reach the next.
    void cleanup() {
        scripted_.reset();
        SetHelpFolders({});
    }

    // As in the converter: told once, when the window is up or closes.
    void troubleWithTheSettingsFileIsToldOnce_data() {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("larger than 1 MiB") << true;
        QTest::newRow("cannot be written") << false;
    }
    // PutSettingsTrouble() has to come before the window opens, and it returns the message that is
    // expected. The same list of one message is compared after closing, so a second telling at
    // that point would fail.
    void troubleWithTheSettingsFileIsToldOnce() {
        QFETCH(bool, tooLarge);
        const QString told = configHome_.PutSettingsTrouble(tooLarge);
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        // Only the oversized file is expected to be told of while the window is open, and the
        // message may need a turn of the event loop. For the other row nothing is checked until
        // done() has run.
        if (tooLarge) QTRY_COMPARE(scripted_->QuestionTexts(), QStringList{told});
        dlg->done(0);
        QCOMPARE(scripted_->QuestionTexts(), QStringList{told});
        QCOMPARE(scripted_->questions[0].caption, QString("Flipwise"));
        configHome_.ClearSettingsFile();
    }

    // FF and 255 are the same value in the two bases: switching changes how the number is written
    // and neither clears nor re-enters it.
    void typingFfAndTogglingTheBase() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        auto* display = dlg->findChild<QLabel*>("500");
        QVERIFY(display);
        QCOMPARE(display->text(), QString("0"));
        QCOMPARE(Indicator(*dlg)->Text(), QString("HEX"));

        QTest::keyClicks(dlg.get(), "ff");
        QCOMPARE(display->text(), QString("FF"));

        QTest::keyClick(dlg.get(), Qt::Key_Space);
        QCOMPARE(display->text(), QString("255"));
        QCOMPARE(Indicator(*dlg)->Text(), QString("DEC"));

        // Space toggles the base, but Ctrl+D sets base 10. Pressed when base 10 is already on, it
        // must change nothing and must not beep.
        QTest::keyClick(dlg.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(display->text(), QString("255"));
        QCOMPARE(Indicator(*dlg)->Text(), QString("DEC"));

        QTest::keyClick(dlg.get(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(display->text(), QString("FF"));
        QCOMPARE(Indicator(*dlg)->Text(), QString("HEX"));
        QCOMPARE(scripted_->beeps, 0);
    }

    // Qt Test pairs this table with keyboardTable() by the _data suffix. A row holds the strokes
    // for a newly opened window, the display they must leave and the number of beeps for refused
    // keys.
    void keyboardTable_data() {
        QTest::addColumn<Strokes>("strokes");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("beeps");

        const Stroke enter = Plain(Qt::Key_Return);
        // 0101 | 0011 = 0111, so the display shows 7.
        QTest::newRow("keypad + is OR")
            << (Strokes{Keypad(Qt::Key_5, "5"), Keypad(Qt::Key_Plus, "+"), Keypad(Qt::Key_3, "3"),
                        Keypad(Qt::Key_Enter, "\r")})
            << "7" << 0;
        // 1100 & 0110 = 0100, which is 4.
        QTest::newRow("keypad - is AND")
            << (TypedText("C") << Keypad(Qt::Key_Minus, "-") << Typed('6') << enter) << "4" << 0;
        // 1100 ^ 0110 = 1010, which is A.
        QTest::newRow("keypad * is XOR")
            << (TypedText("C") << Keypad(Qt::Key_Asterisk, "*") << Typed('6') << enter) << "A" << 0;
        // NOT takes one operand and acts at once, with no Enter: the 32 bits of 5 inverted are
        // FFFFFFFA.
        QTest::newRow("keypad / is NOT")
            << (TypedText("5") << Keypad(Qt::Key_Slash, "/")) << "FFFFFFFA" << 0;
        // The plus and minus are passed over without a beep, so 5, 3 and 1 join into one number,
        // and "=" with no operation pending leaves it.
        QTest::newRow("main keyboard + and - are no keys") << TypedText("5+3-1=") << "531" << 0;
        QTest::newRow("typed operators") << TypedText("C^6=") << "A" << 0;
        // C & 6 = 4 is carried on as the left operand of the next operator: 4 | 1 = 5.
        QTest::newRow("typed & and |") << TypedText("C&6=|1=") << "5" << 0;
        // A << 4 = A0, and A0 >> 2 = 28: in decimal, 160 / 4 = 40.
        QTest::newRow("typed shifts") << TypedText("A<4=>2=") << "28" << 0;
        // Left enters << and Right enters >>, each still waiting for a count: A << 8 = A00, then
        // A00 >> 4 = A0.
        QTest::newRow("arrows shift")
            << (TypedText("A") << Plain(Qt::Key_Left) << Typed('8') << enter << Plain(Qt::Key_Right)
                               << Typed('4') << enter)
            << "A0" << 0;
        QTest::newRow("typed ~") << TypedText("~") << "FFFFFFFF" << 0;
        // Delete drops the 3 but keeps "5 |", so the 4 typed next gives 5 | 4 = 5. Had it cleared
        // the whole calculation, the display would show 4.
        QTest::newRow("Delete clears the number")
            << (TypedText("5|3") << Plain(Qt::Key_Delete) << Typed('4') << enter) << "5" << 0;
        QTest::newRow("Shift+letters are digits") << TypedText("ABCDEF") << "ABCDEF" << 0;
        // B and E are hexadecimal digits, so with Ctrl ignored the display would read 1BE.
        QTest::newRow("Ctrl+letters are no digits")
            << (TypedText("1") << Ctrl(Qt::Key_B) << Ctrl(Qt::Key_E)) << "1" << 0;
        // The refused "a" costs one beep and leaves the entry alone, so the 2 still joins the 1.
        QTest::newRow("letters refused in base 10")
            << (Strokes{Ctrl(Qt::Key_D)} << TypedText("1a2")) << "12" << 1;
        // Eight hexadecimal digits fill 32 bits; the 9 is dropped with a beep and shifts nothing
        // out.
        QTest::newRow("ninth hex digit refused") << TypedText("123456789") << "12345678" << 1;
        // Keys beside the table's, on keys it leaves free.
        QTest::newRow("Ctrl+Left rotates left")
            << (TypedText("80000001") << Ctrl(Qt::Key_Left) << Typed('4') << enter) << "18" << 0;
        // The lowest bit leaves on the right and comes back at the top: 1 rotated by one is
        // 80000000.
        QTest::newRow("Ctrl+Right rotates right")
            << (TypedText("1") << Ctrl(Qt::Key_Right) << Typed('1') << enter) << "80000000" << 0;
        // The top bit is copied into the places that fall free: 80000000 by 4 gives F8000000,
        // where the plain Right key would give 08000000.
        QTest::newRow("Shift+Right shifts in the sign")
            << (TypedText("80000000") << Shifted(Qt::Key_Right) << Typed('4') << enter)
            << "F8000000" << 0;
        // The pending 5 | 3 survives Escape, so Enter still yields 7.
        QTest::newRow("Esc neither clears nor closes")
            << (TypedText("5|3") << Plain(Qt::Key_Escape) << enter) << "7" << 0;
    }

    void keyboardTable() {
        QFETCH(Strokes, strokes);
        QFETCH(QString, display);
        QFETCH(int, beeps);
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        Send(dlg.get(), strokes);
        QCOMPARE(dlg->DisplayText(), display);
        QCOMPARE(scripted_->beeps, beeps);
        // A QDialog by default closes on Escape, and Enter can press a default button, so the
        // strokes must also leave the window open.
        QVERIFY(dlg->isVisible());
    }

    void clickingKeys() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        for (int key : {'5', '|', '3', '='}) QTest::mouseClick(dlg->Key(key), Qt::LeftButton);
        QCOMPARE(dlg->DisplayText(), QString("7"));
        // The number 7 is the code of the Clr key, not of the digit, which would be int('7'). It
        // wipes the F, so the sum is 8 << 4 = 80; without it the result would be F80.
        for (int key : {int('F'), 7, int('8'), int('<'), int('4'), int('=')})
            QTest::mouseClick(dlg->Key(key), Qt::LeftButton);
        QCOMPARE(dlg->DisplayText(), QString("80"));
    }

    void doubleClicks_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("display");
        QTest::newRow("7 enters the digit twice") << int('7') << "77";
        // Two inversions would cancel out and show 0 again, so FFFFFFFF proves that the second
        // press of the double click did not count.
        QTest::newRow("~ inverts once") << int('~') << "FFFFFFFF";
        QTest::newRow("Clr clears once") << 7 << "0";
    }

    void doubleClicks() {
        QFETCH(int, key);
        QFETCH(QString, display);
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        CKeyButton* button = dlg->Key(key);
        QVERIFY(button);
        // Through the window, as the system delivers it: press, release,
        // press, double click, release.
        QWindow* window = dlg->windowHandle();
        // The events go to the window, not the button, so the button's centre has to be given in
        // the dialog's coordinates.
        const QPoint at = button->mapTo(dlg.get(), button->rect().center());
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(dlg->DisplayText(), display);
    }

    void keysAreDrawnRaised() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        const QList<CKeyButton*> keys = dlg->findChildren<CKeyButton*>();
        // Four columns by six rows.
        QCOMPARE(keys.size(), 24);
        for (CKeyButton* key : keys) {
            const QString name = key->text();
            const QImage img = key->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Face() is in widget coordinates and the loops below read image pixels; the two match
            // only at a ratio of 1.
            QCOMPARE(img.devicePixelRatio(), 1.0);
            const int w = img.width(), h = img.height();
            const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
            const QRgb dark = qRgb(128, 128, 128);
            const QRect face = key->Face();
            // The outline and the raised edge share the margin in front of the face equally. With
            // face.left() at 4, t is 2: pixels 0 and 1 are outline, 2 and 3 are edge. At least one
            // pixel is needed, or the edge loops would check nothing.
            const int t = face.left() / 2;
            QVERIFY(t >= 1);
            // Black outline; white top and left edges and dark bottom and
            // right ones, each whole: no label paints over them.
            for (int x = 0; x < w; ++x) {
                QCOMPARE(img.pixel(x, 0), black);
                QCOMPARE(img.pixel(x, h - 1), black);
            }
            // i steps through the edge's thickness. The ranges leave out the top right and bottom
            // left corner squares, where white meets dark, because a pixel there could belong to
            // either side.
            for (int i = t; i < 2 * t; ++i) {
                for (int x = t; x < w - 2 * t; ++x)
                    QVERIFY2(img.pixel(x, i) == white, qPrintable(name));
                for (int y = t; y < h - 2 * t; ++y)
                    QVERIFY2(img.pixel(i, y) == white, qPrintable(name));
                for (int x = 2 * t; x < w - t; ++x)
                    QVERIFY2(img.pixel(x, h - 1 - i) == dark, qPrintable(name));
                for (int y = 2 * t; y < h - t; ++y)
                    QVERIFY2(img.pixel(w - 1 - i, y) == dark, qPrintable(name));
            }
            // The label: black ink well inside the light grey face, clear of
            // its sides ("Clr", "<<" and ">>" too) and of its top and bottom
            // (a "|" that ran from edge to edge would look like a split key).
            QRect ink;
            // Grows a bounding box around the dark pixels. The dark edge is grey 128, which is
            // below the limit of 150 as well, so pixels outside the face must not count.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (qGray(img.pixel(x, y)) < 150 && face.contains(x, y))
                        ink |= QRect(x, y, 1, 1);
            // The box stays null if no dark pixel was found, so a key without a visible label
            // fails here.
            QVERIFY2(ink.isValid(), qPrintable(name));
            // The smaller of the two gaps is taken, so a label pushed to one side fails even if it
            // is narrow enough. On a face 36 pixels wide, at least 6 must stay free on both sides.
            const int sideGap = std::min(ink.left() - face.left(), face.right() - ink.right());
            const int endGap = std::min(ink.top() - face.top(), face.bottom() - ink.bottom());
            QVERIFY2(sideGap >= face.width() / 6, qPrintable(name));
            QVERIFY2(endGap >= face.height() / 6, qPrintable(name));
        }
        // The keys stand in the layout's grid: four across, six down.
        QCOMPARE(dlg->Key('E')->y(), dlg->Key('D')->y());
        // right() is the last column inside the key, so "greater than" rules out any overlap,
        // though the keys may touch.
        QVERIFY(dlg->Key('E')->x() > dlg->Key('D')->geometry().right());
        QVERIFY(dlg->Key('A')->y() > dlg->Key('D')->geometry().bottom());
        QVERIFY(dlg->Key('=')->geometry().bottom() < dlg->height());
    }

    void keypadFollowsTheDesktopFont_data() {
        QTest::addColumn<int>("pixels");
        QTest::newRow("small") << 11;
        QTest::newRow("usual") << 15;
        QTest::newRow("large") << 26;
    }
    // Keys a few lines of the desktop's text tall, and a plate whose
    // letters are about that text's size, whatever the font.
    void keypadFollowsTheDesktopFont() {
        QFETCH(int, pixels);
        const QFont before = QApplication::font();
        QFont f = before;
        f.setPixelSize(pixels);
        QApplication::setFont(f);
        auto dlg = OpenWindow();
        // The application font is global, so it is put back before the first QVERIFY, whose early
        // return would leave it changed for later tests.
        QApplication::setFont(before);
        QVERIFY(dlg);
        // Measured from f, since QApplication::font() is the old font again by now.
        const int line = QFontMetrics(f).lineSpacing();
        for (CKeyButton* key : dlg->findChildren<CKeyButton*>()) {
            QVERIFY(key->height() >= 2 * line);
            QVERIFY(key->width() >= 2 * line);
        }
        // With a line spacing of 20 pixels the plate must be at least 15 tall.
        QVERIFY(Indicator(*dlg)->height() >= line * 3 / 4);
        QVERIFY(Indicator(*dlg)->geometry().bottom() <
                dlg->findChild<QFrame*>("frame")->geometry().bottom());
        // Together with the check above this fixes the order from top to bottom: number, plate,
        // lower edge of the frame.
        QVERIFY(dlg->findChild<QLabel*>("500")->geometry().bottom() < Indicator(*dlg)->y());
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
    }

    // Compares grabbed pictures as well as Text(), so a plate that knows its new base but is
    // painted as before fails.
    void indicatorShowsTheBase() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        CBaseIndicator* ind = Indicator(*dlg);
        const QImage hex = ind->grab().toImage();
        QTest::keyClick(dlg.get(), Qt::Key_Space);
        const QImage dec = ind->grab().toImage();
        QVERIFY(hex != dec);
        QCOMPARE(ind->Text(), QString("DEC"));
    }

    void windowIsNotResizable() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QCOMPARE(dlg->windowTitle(), QString("Flipwise"));
    }

    void settingsDefaultsWhenAbsent() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->calculator().base(), 16);
        QVERIFY(!dlg->onTop());
        dlg->close();
        // The -1 is what a missing entry would give, so 16 and 0 show that closing wrote the
        // defaults out.
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "BASE", -1), 16);
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "ONTOP", -1), 0);
    }

    // The first window is destroyed at the end of its block, so the second can have base and
    // position only from the file. 12 in base 16 is 18 in base 10.
    void settingsRestoredAfterClosing() {
        {
            auto dlg = OpenWindow();
            QVERIFY(dlg);
            dlg->move(123, 234);
            QTest::keyClicks(dlg.get(), "12");
            QTest::keyClick(dlg.get(), Qt::Key_Space);
            QCOMPARE(dlg->DisplayText(), QString("18"));
            // The window manager's close, as Alt+F4 or the window menu ask.
            QVERIFY(dlg->close());
            QVERIFY(!dlg->isVisible());
        }
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "BASE", -1), 10);
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "X POS", -1), 123);
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "Y POS", -1), 234);

        auto again = OpenWindow();
        QVERIFY(again);
        QCOMPARE(again->calculator().base(), 10);
        QCOMPARE(Indicator(*again)->Text(), QString("DEC"));
        // Base and position are kept, the number is not.
        QCOMPARE(again->DisplayText(), QString("0"));
        QCOMPARE(again->pos(), QPoint(123, 234));
        // The restored base must also rule the input: "a" is refused with a beep in base 10.
        QTest::keyClicks(again.get(), "a");
        QCOMPARE(scripted_->beeps, 1);
    }

    void unknownBaseReadsAs16_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("base");
        QTest::newRow("7") << "7" << 16;
        QTest::newRow("2") << "2" << 16;
        QTest::newRow("text") << "ten" << 16;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("16") << "16" << 16;
    }

    // The stored value is text, so "ten" can be tried as well as numbers other than 10 and 16. It
    // has to be written before the window opens.
    void unknownBaseReadsAs16() {
        QFETCH(QString, stored);
        QFETCH(int, base);
        QVERIFY(WritePrivateProfileString("FLIPWISE", "BASE", stored.toStdString()));
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->calculator().base(), base);
        QTest::keyClicks(dlg.get(), "ff");
        // In base 10 both letters are refused, so the display stays at 0.
        QCOMPARE(dlg->DisplayText(), base == 16 ? QString("FF") : QString("0"));
        dlg->close();
        // Closing writes the base in use, so a stored 7 or "ten" is replaced by 16.
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "BASE", -1), base);
    }

    void alwaysOnTopToggledAndKept() {
        {
            auto dlg = OpenWindow();
            QVERIFY(dlg);
            QAction* check = dlg->windowMenu()->alwaysOnTopAction();
            QVERIFY(!dlg->onTop());
            QVERIFY(!check->isChecked());
            QTest::keyClick(dlg.get(), Qt::Key_A, Qt::ControlModifier);
            QVERIFY(dlg->onTop());
            QVERIFY(check->isChecked());
            QVERIFY(dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // Qt hides a widget when its window flags are changed, so the window has to be shown
            // again after the switch.
            QVERIFY(dlg->isVisible());
            // The calculation is not disturbed by the window's own key.
            QTest::keyClicks(dlg.get(), "a");
            QCOMPARE(dlg->DisplayText(), QString("A"));
            QVERIFY(dlg->close());
        }
        QCOMPARE(GetPrivateProfileInt("FLIPWISE", "ONTOP", -1), 1);

        auto again = OpenWindow();
        QVERIFY(again);
        QVERIFY(again->onTop());
        QVERIFY(again->windowMenu()->alwaysOnTopAction()->isChecked());
        QVERIFY(again->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Goes through the menu action where the first window used Ctrl+A; both ways must keep the
        // tick and the state in step.
        again->windowMenu()->alwaysOnTopAction()->trigger();
        QVERIFY(!again->onTop());
        QVERIFY(!again->windowMenu()->alwaysOnTopAction()->isChecked());
    }

    void windowMenuHoldsTheThreeCommands() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QStringList texts;
        for (QAction* a : dlg->windowMenu()->menu()->actions())
            if (!a->isSeparator()) texts << a->text();
        // Only the first three entries are compared; others may follow them. The part after the
        // tab is the shortcut a menu shows on the right.
        QCOMPARE(texts.mid(0, 3),
                 (QStringList{"&Always On Top\tCtrl+A", "A&bout...", "&Help\tF1"}));
        // The scripted desktop records the box by name and texts, so the test can read them
        // afterwards.
        dlg->windowMenu()->aboutAction()->trigger();
        QCOMPARE(int(scripted_->modals.size()), 1);
        QCOMPARE(scripted_->modals[0].name, QString("110"));
        QVERIFY(scripted_->modals[0].texts.contains("Flipwise Version 1.0"));
        QVERIFY(dlg->isVisible());
    }

    // The help folder starts empty and the file appears between two presses of F1 in the same
    // window, so the file has to be looked for at each press and not once at the start.
    void helpShowsTheFileOrSaysItIsMissing() {
        QTemporaryDir helpDir;
        QVERIFY(helpDir.isValid());
        SetHelpFolders({helpDir.path()});
        auto dlg = OpenWindow();
        QVERIFY(dlg);

        QTest::keyClick(dlg.get(), Qt::Key_F1);
        QVERIFY(scripted_->helpFiles.isEmpty());
        QCOMPARE(int(scripted_->modals.size()), 1);
        QCOMPARE(scripted_->modals[0].name, QString("111"));

        const QString file = helpDir.filePath("CORVANE.HLP");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // F1 is pressed.
        std::ofstream(file.toStdString()) << "<html></html>";
        QTest::keyClick(dlg.get(), Qt::Key_F1);
        QCOMPARE(scripted_->helpFiles, QStringList{file});
        // Still one box, the one from the first press: the second press found the file and
        // reported nothing missing.
        QCOMPARE(int(scripted_->modals.size()), 1);
        QCOMPARE(dlg->DisplayText(), QString("0"));
    }

    void programAnswersHelpAndVersionAndRunsOnce() {
        const QString bin = qEnvironmentVariable("CORVANE_BIN_DIR");
        if (bin.isEmpty()) QSKIP("CORVANE_BIN_DIR names the built programs; ctest sets it");
        const QString program = bin + "/flipwise";
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        // The XDG rules want the runtime folder open to its owner only.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A runtime folder of its own keeps these starts apart from a copy the user may have
        // running, which would otherwise count as the first.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");

        // Waits at most waitMs for the end, and callers check for themselves whether it came; 0 is
        // for a program meant to go on running. Destroying a QProcess kills what it started, so a
        // check that fails leaves no process behind.
        auto run = [&](const QStringList& args, int waitMs) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->start(program, args);
            p->waitForFinished(waitMs);
            return p;
        };
        auto version = run({"--version"}, 10000);
        QCOMPARE(version->exitStatus(), QProcess::NormalExit);
        QCOMPARE(version->exitCode(), 0);
        QCOMPARE(version->readAllStandardOutput(), QByteArray("Flipwise Version 1.0\n"));
        auto help = run({"--help"}, 10000);
        QCOMPARE(help->exitCode(), 0);
        QVERIFY(help->readAllStandardOutput().startsWith("Usage: flipwise"));

        // Other arguments are ignored; a second start ends at once and leaves
        // the first running.
        auto first = run({"some", "file.txt"}, 0);
        const QString socket = runtime.filePath(QString("corvane-flipwise-%1").arg(geteuid()));
        // The second start must not come before the first has made its socket, or it could find
        // nobody there and stay running as well.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
        QCOMPARE(first->state(), QProcess::Running);
        auto second = run({}, 10000);
        QCOMPARE(second->state(), QProcess::NotRunning);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        first->terminate();
        QVERIFY(first->waitForFinished(10000));
    }

    // The word size from the window menu: every key works in it, and back at
    // 32 bits the calculator gives what it always gave.
    void wordSizeSwitchKeepsThe32BitResults() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        const QSize opened = dlg->size();
        auto* wordLabel = dlg->findChild<QLabel*>("wordSize");
        QVERIFY(wordLabel && !wordLabel->isVisible());
        auto choose = [&](int command) {
            // Commands are found by their number as object name, first in the menu and then
            // anywhere in the dialog.
            QAction* action =
                dlg->windowMenu()->menu()->findChild<QAction*>(QString::number(command));
            if (!action) action = dlg->findChild<QAction*>(QString::number(command));
            QVERIFY(action);
            action->trigger();
            QVERIFY(action->isChecked());
        };
        choose(CMD_WORD64);
        QCOMPARE(wordLabel->text(), QString("64 BITS"));
        QVERIFY(wordLabel->isVisible());
        // The result has 36 bits; a 32-bit word would have cut it to FFFFFFF0.
        QTest::keyClicks(dlg.get(), "FFFFFFFF<4=");
        QCOMPARE(dlg->DisplayText(), QString("FFFFFFFF0"));
        // All 64 bits are inverted, including the zeros the display does not show:
        // 0000000FFFFFFFF0 becomes FFFFFFF00000000F.
        Send(dlg.get(), TypedText("~"));
        QCOMPARE(dlg->DisplayText(), QString("FFFFFFF00000000F"));
        choose(CMD_WORD8);
        // A narrower word keeps the low bits: the last byte of FFFFFFF00000000F is 0F.
        QCOMPARE(dlg->DisplayText(), QString("F"));
        // The F already on the display counts as a digit entered. The first F typed makes FF, and
        // the second would be a third digit, too many for 8 bits, hence the one beep below.
        Send(dlg.get(), TypedText("FF"));
        QCOMPARE(dlg->DisplayText(), QString("FF"));
        QCOMPARE(scripted_->beeps, 1);
        choose(CMD_WORD32);
        QVERIFY(!wordLabel->isVisible());
        // The word size label must leave no extra room behind once it is hidden again.
        QCOMPARE(dlg->size(), opened);
        // The calculator's own examples, one after the other.
        const std::pair<Strokes, QString> examples[] = {
            {Strokes{Plain(Qt::Key_Delete)} << TypedText("5|3="), "7"},
            {TypedText("A<4="), "A0"},
            {TypedText("5|~"), "FFFFFFFA"},
            {TypedText("="), "FFFFFFFF"},
            {TypedText("1<40="), "0"},
            {TypedText("1<100="), "1"},
            {TypedText("F|&1="), "F"},
            {TypedText("123456789"), "12345678"},
        };
        // The strokes go to one window with no clearing between them, so "=" alone takes up what
        // "5|~" left: 5 | FFFFFFFA = FFFFFFFF. Shift counts are hexadecimal: 40 is 64 places and
        // empties the word, while 100 is 256 and leaves the 1 as it was. In "F|&1=" the first
        // operator stands, as F & 1 would give 1.
        for (const auto& [strokes, display] : examples) {
            Send(dlg.get(), strokes);
            QCOMPARE(dlg->DisplayText(), display);
        }
        // One beep from the 8-bit word and one from the ninth digit of the last example.
        QCOMPARE(scripted_->beeps, 2);
        dlg->done(0);
        QVERIFY(SettingsText().find("WORDSIZE=32") != std::string::npos);
    }

    void wordSizeAndDetailsAreKept() {
        {
            auto dlg = OpenWindow();
            QVERIFY(dlg);
            dlg->OnCommand(CMD_WORD16);
            dlg->OnCommand(CMD_DETAILS);
            QVERIFY(dlg->DetailsShown());
            dlg->close();
        }
        QVERIFY(SettingsText().find("WORDSIZE=16") != std::string::npos);
        QVERIFY(SettingsText().find("DETAILS=1") != std::string::npos);
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->calculator().wordBits(), 16);
        QVERIFY(dlg->DetailsShown());
        QTest::keyClicks(dlg.get(), "123456");
        // 16 bits hold four hexadecimal digits, so the 5 and the 6 do not enter.
        QCOMPARE(dlg->DisplayText(), QString("1234"));
    }

    void unknownWordSizeReadsAs32() {
        // 24 is no size the calculator offers, so it falls back to 32 bits. The DETAILS entry is
        // absent here, which must read as hidden.
        QVERIFY(WritePrivateProfileString("FLIPWISE", "WORDSIZE", "24"));
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->calculator().wordBits(), 32);
        QVERIFY(!dlg->DetailsShown());
    }

    void detailsShowEveryBaseBesideTheKeypad() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        const QRect keypad = dlg->Key('0')->geometry();
        const QSize opened = dlg->size();
        dlg->OnCommand(CMD_DETAILS);
        CWordPanel* details = dlg->Details();
        QVERIFY(details->isVisible());
        // The keypad stays where it was; the window grows to its right.
        QCOMPARE(dlg->Key('0')->geometry(), keypad);
        QVERIFY(details->geometry().left() >= opened.width());
        QVERIFY(dlg->width() > opened.width());
        // All bits but the lowest are set, so the lines differ: unsigned it is 2^32 - 2, signed it
        // is -2. The octal form has 11 digits, the first standing for only two bits.
        QTest::keyClicks(dlg.get(), "FFFFFFFE");
        QCOMPARE(details->LineText("hex"), QString("FFFFFFFE"));
        QCOMPARE(details->LineText("unsigned"), QString("4294967294"));
        QCOMPARE(details->LineText("signed"), QString("-2"));
        QCOMPARE(details->LineText("octal"), QString("37777777776"));
        QCOMPARE(details->LineText("binary"), QString("11111111111111111111111111111110"));
        dlg->OnCommand(CMD_WORD64);
        // In 64 bits the sign bit is bit 63, which is clear, so the same bits are now a positive
        // number.
        QCOMPARE(details->LineText("signed"), QString("4294967294"));
        // 64 binary digits are shown as two lines of 32, the high half first.
        QCOMPARE(details->LineText("binary"), QString(32, '0') + "\n" + QString(31, '1') + "0");
        dlg->OnCommand(CMD_DETAILS);
        QVERIFY(!details->isVisible());
        QCOMPARE(dlg->size(), opened);
    }

    void clickOnABitFlipsIt() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        dlg->OnCommand(CMD_DETAILS);
        CBitGridView* grid = dlg->Details()->BitGrid();
        // The trailing | leaves the 5 on the display with an operation pending, so that the clicks
        // work on its right operand. Bit 3 is worth 8: 5 with it flipped is D.
        QTest::keyClicks(dlg.get(), "5|");
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(3).center());
        QCOMPARE(dlg->DisplayText(), QString("D"));
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(31).center());
        QCOMPARE(dlg->DisplayText(), QString("8000000D"));
        // The top left cell is the top bit; the flipped value is the right operand.
        QCOMPARE(grid->BitAt(QPoint(1, 1)), 31);
        // Enter computes 5 | 8000000D. The bits of 5 are already set in D, so the display does not
        // change.
        QTest::keyClick(dlg.get(), Qt::Key_Return);
        QCOMPARE(dlg->DisplayText(), QString("8000000D"));
        // A click between the cells flips nothing.
        const QRect a = grid->CellRect(28), b = grid->CellRect(27);
        // Bits 28 and 27 are neighbours, with the higher on the left; the point is halfway between
        // the right edge of one and the left edge of the other.
        QTest::mouseClick(grid, Qt::LeftButton, {},
                          QPoint((a.right() + b.left()) / 2, a.center().y()));
        QCOMPARE(dlg->DisplayText(), QString("8000000D"));
        dlg->OnCommand(CMD_WORD8);
        // Bits the word does not have get an empty cell.
        QVERIFY(grid->CellRect(8).isEmpty());
        // The 8-bit word kept 0D from 8000000D; flipping bit 7 adds 80.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(7).center());
        QCOMPARE(dlg->DisplayText(), QString("8D"));
        QCOMPARE(scripted_->beeps, 0);
    }

    void historyRecallsResults() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        dlg->OnCommand(CMD_DETAILS);
        QListWidget* list = dlg->Details()->HistoryList();
        // Three calculations, listed with the newest first. The "~" works on the result A0 and
        // makes an entry without "=".
        QTest::keyClicks(dlg.get(), "5|3=A<4=~");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("~ A0 = FFFFFF5F"));
        QCOMPARE(list->item(1)->text(), QString("A << 4 = A0"));
        QCOMPARE(list->item(2)->text(), QString("5 | 3 = 7"));
        // Ctrl+Up walks back through the results, Ctrl+Down forwards.
        QTest::keyClick(dlg.get(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(dlg->DisplayText(), QString("FFFFFF5F"));
        QTest::keyClick(dlg.get(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(dlg.get(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(dlg->DisplayText(), QString("7"));
        QCOMPARE(list->currentRow(), 2);
        // The oldest entry is reached already: the key beeps and the position stays, so Ctrl+Down
        // then goes to A0.
        QTest::keyClick(dlg.get(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(scripted_->beeps, 1);
        QTest::keyClick(dlg.get(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(dlg->DisplayText(), QString("A0"));
        // A recalled value is a number entered: it goes into a calculation.
        QTest::keyClicks(dlg.get(), "|1=");
        QCOMPARE(dlg->DisplayText(), QString("A1"));
        QCOMPARE(list->item(0)->text(), QString("A0 | 1 = A1"));
        // A double click on an entry recalls it too.
        QTest::keyClick(dlg.get(), Qt::Key_Space);
        // The new calculation moved the entries down by one, so row 2 is now "A << 4 = A0", which
        // is 160 in base 10.
        const QRect row = list->visualItemRect(list->item(2));
        // As the person's double click comes: a click, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // A single click recalls nothing: 161 is still A1, the last result.
        QCOMPARE(dlg->DisplayText(), QString("161"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(dlg->DisplayText(), QString("160"));
        // Four calculations, four entries: recalling a value and switching the base add none.
        QCOMPARE(dlg->history().size(), 4u);
    }

    void copyAndPasteTheValueAsText() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QTest::keyClicks(dlg.get(), "ff");
        QTest::keyClick(dlg.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("FF"));
        // Blanks around the number, the 0x prefix, an underscore and lowercase digits are all
        // accepted, and the pasted number replaces the FF.
        QGuiApplication::clipboard()->setText("  0xdead_beef\n");
        QTest::keyClick(dlg.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg->DisplayText(), QString("DEADBEEF"));
        // In base 10 the text is read as decimal: hexadecimal digits are told of.
        QTest::keyClick(dlg.get(), Qt::Key_Space);
        QGuiApplication::clipboard()->setText("ff");
        QTest::keyClick(dlg.get(), Qt::Key_V, Qt::ControlModifier);
        // DEADBEEF in base 10: the refused text left the number untouched.
        QCOMPARE(dlg->DisplayText(), QString("3735928559"));
        QCOMPARE(scripted_->QuestionTexts(),
                 QStringList{"The clipboard holds no decimal number of 32 bits."});
        // 4294967296 is 2^32, one more than 32 bits can hold, and is refused; 4294967295 is the
        // largest value that fits and is taken.
        QGuiApplication::clipboard()->setText("4294967296");
        QTest::keyClick(dlg.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg->DisplayText(), QString("3735928559"));
        QGuiApplication::clipboard()->setText("4294967295");
        QTest::keyClick(dlg.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg->DisplayText(), QString("4294967295"));
        QTest::keyClick(dlg.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4294967295"));
    }

    void aValueFromOutsideWidensTheWord_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("bits");
        QTest::newRow("four bytes") << "40490fdb" << true << "40490FDB" << 32;
        // A short value does not narrow the word: 7F would fit in 8 bits, but 32 remain.
        QTest::newRow("one byte stays in 32 bits") << "7f" << true << "7F" << 32;
        // 16 digits do not fit in 32 bits, so the word grows to 64 and no digit is lost.
        QTest::newRow("eight bytes") << "DB0F494000000000" << true << "DB0F494000000000" << 64;
        // 18 digits exceed the widest word. The value is refused whole, with display and word size
        // as they were.
        QTest::newRow("nine bytes") << "DB0F49400000000000" << false << "0" << 32;
        QTest::newRow("no hex") << "40490fdx" << false << "0" << 32;
        QTest::newRow("empty") << "" << false << "0" << 32;
    }
    void aValueFromOutsideWidensTheWord() {
        QFETCH(QString, value);
        QFETCH(bool, taken);
        QFETCH(QString, display);
        QFETCH(int, bits);
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->ShowValue(value), taken);
        QCOMPARE(dlg->DisplayText(), display);
        QCOMPARE(dlg->calculator().wordBits(), bits);
    }

    // A QDialog would by default close on Escape, and closing is when the settings are written.
    // Since init() deleted the file, its absence at the end shows that no close took place.
    void escapeDoesNothing() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QTest::keyClicks(dlg.get(), "5");
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->DisplayText(), QString("5"));
        // Nothing was closed, so nothing was written.
        QVERIFY(!std::filesystem::exists(SettingsFilePath()));
    }

    // Return gives 1 << 4 = 10. The keypad's Enter then repeats the last operation on that result:
    // 10 << 4 = 100.
    void enterIsEqualsAndKeepsTheWindow() {
        auto dlg = OpenWindow();
        QVERIFY(dlg);
        QTest::keyClicks(dlg.get(), "1<4");
        QTest::keyClick(dlg.get(), Qt::Key_Return);
        QTest::keyClick(dlg.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->DisplayText(), QString("100"));
    }
};

// Supplies main() with a QApplication. The include after it brings in what moc generates for a
// Q_OBJECT class defined in a .cpp file; without it the program does not link.
QTEST_MAIN(FlipwiseTest)
#include "flipwise_test.moc"
