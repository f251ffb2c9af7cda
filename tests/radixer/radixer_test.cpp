/*
 * Drives a converter window with simulated keys and checks that its hex, decimal and binary fields
 * agree, with the types, byte orders, settings, clipboard and help around them. A test that opens
 * a window calls Open, which builds it on the current settings file and finds its controls; Choose
 * and Type then act as the user, and refused keys show up as beeps counted by the scripted
 * desktop. The settings file is removed before each test, so stored values must be written before
 * Open. A few tests instead run the built program as a separate process, with its own environment.
 */
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/profile.h"
#include "radixer/converter_dlg.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "ui/filter_edit.h"
#include "ui/help_box.h"
#include "ui/single_instance.h"

using namespace corvane;

namespace {

// These values are positions in the data type list: Choose presses Down that many times, and the
// DATATYPE setting is compared with them. ULONG, for example, is 5, the entry "unsigned long". The
// order must therefore follow the list; the entries after DOUBLE are used by number, 8 to 10.
enum Type { BYTE, UBYTE, SHORT, USHORT, LONG, ULONG, FLOAT, DOUBLE };

// The odd default tells a key that was never written from one stored as 0, which
// enterDoesNotCloseTheWindow relies on.
int Setting(const char* key, int def = -12345) {
    return GetPrivateProfileInt("DATACONV", key, def);
}

// The radixer program as built beside the tests.
QString ProgramPath() {
    // The variable wins when it is set; otherwise the program is expected in the folder of the
    // test's own executable.
    const QString dir =
        qEnvironmentVariable("CORVANE_BIN_DIR", QCoreApplication::applicationDirPath());
    return dir + "/radixer";
}

// Call this before Open, since a window takes up its settings when it opens. A failed QVERIFY
// returns from this helper only: the test is marked as failed, but its caller goes on.
void WriteSetting(const char* key, int value) {
    QVERIFY(WritePrivateProfileString("DATACONV", key, std::to_string(value)));
}

}  // namespace

// QtTest runs the private slots as tests, apart from the four fixture slots it knows by name and
// the ones ending in _data, which supply rows. A helper must stay above that section, or it would
// be taken for a test.
class RadixerTest : public QObject {
    Q_OBJECT
  private:
    // Besides the settings of this process, its folder is handed as XDG_CONFIG_HOME to the
    // converters that are started as programs.
    PrivateSettings configHome_;
    QTemporaryDir runtime_;
    // Records beeps, questions, boxes and opened help files. It is made anew for each test, so
    // counts and lists start out empty.
    std::unique_ptr<ScriptedDesktop> desk_;
    std::unique_ptr<CConverterDlg> dlg_;
    // The pointers from here to binary_ belong to the window in dlg_. They are valid only while
    // that window lives, and Open sets them again.
    CFilterEdit* hex_ = nullptr;
    CFilterEdit* decimal_ = nullptr;
    QComboBox* byteOrder_ = nullptr;
    QComboBox* dataType_ = nullptr;
    QLabel* binary_ = nullptr;

    // Opens a converter window the way the program does, on the settings
    // file as it stands.
    bool Open() {
        // When a window is already there, the new one is built first and the old one destroyed
        // after it.
        dlg_ = std::make_unique<CConverterDlg>();
        // The controls are found by object name and type together; a mismatch in either gives
        // null.
        hex_ = dlg_->findChild<CFilterEdit*>("1000");
        decimal_ = dlg_->findChild<CFilterEdit*>("1001");
        byteOrder_ = dlg_->findChild<QComboBox*>("1002");
        dataType_ = dlg_->findChild<QComboBox*>("1003");
        binary_ = dlg_->findChild<QLabel*>("1008");
        // A control that is not found fails the test here, before any helper can follow a null
        // pointer.
        if (!hex_ || !decimal_ || !byteOrder_ || !dataType_ || !binary_) return false;
        dlg_->show();
        dlg_->activateWindow();
        // Focus and key checks need an active window: QApplication::focusWidget() is null while no
        // window of the program is active.
        return QTest::qWaitForWindowActive(dlg_.get());
    }

    // Picks an entry of a drop-down list with the keyboard.
    void Choose(QComboBox* list, int index) {
        // Home selects the first entry and each Down moves one further, so index 2 takes two
        // Downs. The entries passed on the way are selected in turn as well, so texts already in
        // the fields must survive those steps too.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), index);
    }

    // Types text into a field and returns how many keys were refused.
    int Type(CFilterEdit* field, const QString& text) {
        // Text goes in at the cursor and does not replace what is there, so "1e" followed by a
        // second call with "-2" makes "1e-2". The result is the rise in the beep count: "-128"
        // into a byte field gives 1, for the refused 8.
        field->setFocus();
        const int before = desk_->beeps;
        QTest::keyClicks(field, text);
        return desk_->beeps - before;
    }

    QString Binary() const { return binary_->text(); }

  private slots:
    void initTestCase() {
        // Help is looked for only where the test says.
        SetHelpFolders({configHome_.filePath("nohelp")});
        // The converters this test runs answer in a folder of its own, apart
        // from any the person runs.
        QVERIFY(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }

    // Runs before each test and each data row. Without the settings file a window opens on its
    // defaults; that the file may not exist is no error here. The desktop must be in place before
    // any window is built.
    void init() {
        QFile::remove(QString::fromStdString(SettingsFilePath().string()));
        desk_ = std::make_unique<ScriptedDesktop>();
    }

    // Runs after a failed test too. The window goes first, while the desktop that receives its
    // beeps and boxes still exists; resetting an empty pointer does nothing, for tests that open
    // no window.
    void cleanup() {
        dlg_.reset();
        desk_.reset();
    }

    // A settings file too large to read is told of once the window is up,
    // one that cannot be written when it closes; either once only.
    void troubleWithTheSettingsFileIsToldOnce_data() {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("larger than 1 MiB") << true;
        QTest::newRow("cannot be written") << false;
    }
    void troubleWithTheSettingsFileIsToldOnce() {
        QFETCH(bool, tooLarge);
        const QString told = configHome_.PutSettingsTrouble(tooLarge);
        QVERIFY(Open());
        // This message comes after the window is shown, so the check waits for it. In the other
        // row nothing is expected until the window closes.
        if (tooLarge) QTRY_COMPARE(desk_->QuestionTexts(), QStringList{told});
        QTest::keyClick(dlg_.get(), Qt::Key_Escape);
        QVERIFY(!dlg_->isVisible());
        // One list serves both rows: the message from opening must not be repeated on closing, and
        // the one from closing must have come by now.
        QCOMPARE(desk_->QuestionTexts(), QStringList{told});
        QCOMPARE(desk_->questions[0].caption, QString("Radixer"));
        configHome_.ClearSettingsFile();
    }

    void opensWithTheDefaultsAndTheControls() {
        QVERIFY(Open());
        QCOMPARE(dlg_->windowTitle(), QString("Radixer"));
        QCOMPARE(dlg_->pos(), QPoint(200, 300));
        QStringList orders, types;
        for (int i = 0; i < byteOrder_->count(); ++i) orders << byteOrder_->itemText(i);
        for (int i = 0; i < dataType_->count(); ++i) types << dataType_->itemText(i);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(orders, (QStringList{"Raw Hex", "Intel", "Motorola"}));
        // The eight of old in their places, the 64-bit integers and the half after them.
        QCOMPARE(types, (QStringList{"byte", "unsigned byte", "short", "unsigned short", "long",
                                     "unsigned long", "float (32)", "double (64)", "long long",
                                     "unsigned long long", "half (16)"}));
        QCOMPARE(dataType_->currentIndex(), int(ULONG));
        QCOMPARE(byteOrder_->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hex_));
        QCOMPARE(hex_->Mode(), std::uint8_t{FILTER_HEX});
        QCOMPARE(decimal_->Mode(), std::uint8_t{FILTER_DECIMAL});
        QVERIFY(hex_->text().isEmpty() && decimal_->text().isEmpty() && Binary().isEmpty());
        QVERIFY(!dlg_->OnTop());

        // Tab order: hex, decimal, byte order, data type.
        QWidget* expected[] = {decimal_, byteOrder_, dataType_, hex_};
        // The hex field has the focus at the start, so four Tabs go once round and end on it
        // again. Each key is sent to whichever widget has the focus at that moment.
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Not resizable.
        QCOMPARE(dlg_->minimumSize(), dlg_->maximumSize());
    }

    // A short needs four hex digits, so the decimal stays empty for the first three and then shows
    // 0x1234 = 4660. The binary text does not wait: it grows by four bits with each digit.
    void shortTypedDigitByDigit() {
        QVERIFY(Open());
        Choose(dataType_, SHORT);
        const char* decimals[] = {"", "", "", "4660"};
        const QString digits = "1234";
        hex_->setFocus();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(hex_, digits[i].toLatin1());
            QCOMPARE(decimal_->text(), QString(decimals[i]));
            QCOMPARE(Binary().size(), 4 * (i + 1));
        }
        QCOMPARE(Binary(), QString("0001001000110100"));
        QCOMPARE(desk_->beeps, 0);
    }

    // Four digits are two bytes, too many for the unsigned byte, so no decimal is shown, yet the
    // digits stay. As a short, 0100 is 256; in Intel order the bytes swap to 0x0001, which is 1;
    // Motorola reads them as written, like Raw Hex.
    void hexOfTheWrongLengthForTheType() {
        QVERIFY(Open());
        Choose(dataType_, UBYTE);
        QCOMPARE(Type(hex_, "0100"), 0);
        QCOMPARE(decimal_->text(), QString());
        Choose(dataType_, SHORT);
        QCOMPARE(decimal_->text(), QString("256"));
        Choose(byteOrder_, 1);
        QCOMPARE(decimal_->text(), QString("1"));
        Choose(byteOrder_, 2);
        QCOMPARE(decimal_->text(), QString("256"));
    }

    // The two fields differ at the lower end. Typing -128 is refused at the 8, leaving -12, which
    // is f4 (256 - 12 = 244), while the hex digits 80 do show as -128. The lowest value typed here
    // without a beep is -127, or 81.
    void byteLimits() {
        QVERIFY(Open());
        Choose(dataType_, BYTE);
        QCOMPARE(Type(decimal_, "-128"), 1);
        QCOMPARE(decimal_->text(), QString("-12"));
        QCOMPARE(hex_->text(), QString("f4"));
        decimal_->clear();
        QCOMPARE(Type(decimal_, "-127"), 0);
        QCOMPARE(hex_->text(), QString("81"));
        hex_->clear();
        QCOMPARE(Type(hex_, "80"), 0);
        QCOMPARE(decimal_->text(), QString("-128"));
        QCOMPARE(Binary(), QString("10000000"));
    }

    // Keys are judged one by one, so a number too large loses just the digit that takes it over
    // the limit: 2147483648 stops at 214748364. With the minus sign the same digits fit, as
    // 80000000.
    void longLimits() {
        QVERIFY(Open());
        Choose(dataType_, LONG);
        QCOMPARE(Type(decimal_, "2147483647"), 0);
        QCOMPARE(hex_->text(), QString("7fffffff"));
        decimal_->clear();
        QCOMPARE(Type(decimal_, "-2147483648"), 0);
        QCOMPARE(hex_->text(), QString("80000000"));
        decimal_->clear();
        QCOMPARE(Type(decimal_, "2147483648"), 1);
        QCOMPARE(decimal_->text(), QString("214748364"));

        Choose(dataType_, ULONG);
        decimal_->clear();
        QCOMPARE(Type(decimal_, "4294967295"), 0);
        QCOMPARE(hex_->text(), QString("ffffffff"));
        QCOMPARE(Binary(), QString(32, '1'));
        decimal_->clear();
        QCOMPARE(Type(decimal_, "4294967296"), 1);
        QCOMPARE(decimal_->text(), QString("429496729"));
    }

    void floatTypedWithAnExponent() {
        QVERIFY(Open());
        Choose(dataType_, FLOAT);
        // An unfinished exponent is accepted and counts as none: "1e" converts as 1, or 3f800000.
        // Otherwise no exponent could be typed key by key.
        QCOMPARE(Type(decimal_, "1e"), 0);
        QCOMPARE(decimal_->text(), QString("1e"));
        QCOMPARE(hex_->text(), QString("3f800000"));
        QCOMPARE(Type(decimal_, "-2"), 0);
        QCOMPARE(hex_->text(), QString("3c23d70a"));  // 0.01
        decimal_->clear();
        QCOMPARE(Type(decimal_, "3.4028235e38"), 1);  // refused at its last digit
        QCOMPARE(decimal_->text(), QString("3.4028235e3"));
        decimal_->clear();
        // The first 9 makes 1e9, which fits. The second would make 1e99 and is refused, and so is
        // the third, as the text is still 1e9.
        QCOMPARE(Type(decimal_, "1e999"), 2);  // "1e99" is already too large
        QCOMPARE(decimal_->text(), QString("1e9"));
        decimal_->clear();
        QCOMPARE(Type(decimal_, "2.5"), 0);
        QCOMPARE(hex_->text(), QString("40200000"));
        // And back: the float as the hex field shows it.
        hex_->clear();
        QCOMPARE(Type(hex_, "40490fdb"), 0);
        QCOMPARE(decimal_->text(), QString("3.1415927"));
    }

    // Sixteen hex digits are 64 bits, shown as two lines of 32 with a line break between. A whole
    // floating-point value keeps its point in the decimal field, hence "1." here.
    void doubleShowsTwoBinaryLines() {
        QVERIFY(Open());
        Choose(dataType_, DOUBLE);
        QCOMPARE(Type(hex_, "3ff0000000000000"), 0);
        QCOMPARE(decimal_->text(), QString("1."));
        QCOMPARE(Binary(), QString("00111111111100000000000000000000\n" + QString(32, '0')));
        QCOMPARE(Type(hex_, "0"), 1);  // the 17th digit
    }

    // The field typed into last is the source. Here that is the decimal, so it stays at 1 and the
    // hex is written again in the new order, 0001 becoming 0100; the binary follows the hex text.
    void byteOrderSwitchAfterDecimalEntry() {
        QVERIFY(Open());
        Choose(dataType_, USHORT);
        QCOMPARE(Type(decimal_, "1"), 0);
        QCOMPARE(hex_->text(), QString("0001"));
        Choose(byteOrder_, 1);
        QCOMPARE(hex_->text(), QString("0100"));
        QCOMPARE(decimal_->text(), QString("1"));
        QCOMPARE(Binary(), QString("0000000100000000"));
        // Both fields hold a byte order of their own, which has to follow the list.
        QCOMPARE(hex_->GetByteOrder(), ByteOrder::Intel);
        QCOMPARE(decimal_->GetByteOrder(), ByteOrder::Intel);
    }

    // The reverse of the test before: the hex was typed, so its text stays and the decimal is read
    // anew. The bytes 00 01 in Intel order are 0x0100, or 256.
    void byteOrderSwitchAfterHexEntry() {
        QVERIFY(Open());
        Choose(dataType_, USHORT);
        QCOMPARE(Type(hex_, "0001"), 0);
        QCOMPARE(decimal_->text(), QString("1"));
        Choose(byteOrder_, 1);
        QCOMPARE(hex_->text(), QString("0001"));
        QCOMPARE(decimal_->text(), QString("256"));
    }

    // 300 is 0x012c, and as one byte only the low 2c is left. The decimal text is not cut down to
    // match, but the next key is judged by the new type: 3000 is too large, so the 0 is refused.
    void typeChangeKeepsTheDecimalAndNarrowsIt() {
        QVERIFY(Open());
        Choose(dataType_, USHORT);
        QCOMPARE(Type(decimal_, "300"), 0);
        QCOMPARE(hex_->text(), QString("012c"));
        Choose(dataType_, UBYTE);
        QCOMPARE(decimal_->text(), QString("300"));
        QCOMPARE(hex_->text(), QString("2c"));
        // The fields now judge keys by the new type.
        QCOMPARE(decimal_->GetValueType(), ValueType::Byte);
        QCOMPARE(Type(decimal_, "0"), 1);
    }

    void derivedTextThatStaysTheSameLeavesTheFieldLive() {
        // "01" derives the same hex text as "1": the hex field sends no change,
        // and must still convert when the person types into it next.
        QVERIFY(Open());
        QCOMPARE(Type(decimal_, "1"), 0);
        QTest::keyClick(decimal_, Qt::Key_Home);
        QCOMPARE(Type(decimal_, "0"), 0);
        QCOMPARE(hex_->text(), QString("00000001"));
        hex_->setFocus();
        QTest::keyClick(hex_, Qt::Key_End);
        // Seven digits are too few for an unsigned long, so the decimal empties. The f then
        // completes 0000000f, which is 15.
        QTest::keyClick(hex_, Qt::Key_Backspace);
        QCOMPARE(decimal_->text(), QString());
        QCOMPARE(Type(hex_, "f"), 0);
        QCOMPARE(decimal_->text(), QString("15"));
    }

    void clearingTheDecimalClearsTheOthers() {
        QVERIFY(Open());
        QCOMPARE(Type(decimal_, "42"), 0);
        QCOMPARE(hex_->text(), QString("0000002a"));
        QTest::keyClick(decimal_, Qt::Key_Backspace);
        QTest::keyClick(decimal_, Qt::Key_Backspace);
        QCOMPARE(hex_->text(), QString());
        QCOMPARE(Binary(), QString());
    }

    void pasteGoesToTheHexFieldAndIsChecked_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("valid") << "000000ff"
                               << "000000ff"
                               << "255";
        QTest::newRow("a space") << "12 34"
                                 << ""
                                 << "";
        QTest::newRow("17 digits") << "12345678123456781"
                                   << ""
                                   << "";
        // Sixteen digits fit in the field, so they stay, but the default unsigned long takes
        // eight, so there is no decimal value.
        QTest::newRow("16 digits") << "1234567812345678"
                                   << "1234567812345678"
                                   << "";
    }
    // The key is sent to the decimal field, yet the text must land in the hex field without the
    // focus moving. A refused text leaves all three displays empty.
    void pasteGoesToTheHexFieldAndIsChecked() {
        QFETCH(QString, clip);
        QFETCH(QString, hex);
        QFETCH(QString, decimal);
        QVERIFY(Open());
        QApplication::clipboard()->setText(clip);
        decimal_->setFocus();
        QTest::keyClick(decimal_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(decimal_));
        QCOMPARE(hex_->text(), hex);
        QCOMPARE(decimal_->text(), decimal);
        QCOMPARE(Binary().isEmpty(), hex.isEmpty());
        // Undo does not bring a refused text back.
        QTest::keyClick(hex_, Qt::Key_Z, Qt::ControlModifier);
        // Only the refused rows are checked after the undo; in the valid row the undo may change
        // the field.
        if (hex.isEmpty()) QCOMPARE(hex_->text(), QString());
    }

    void pasteFromTheFieldsOwnMenuIsCheckedToo() {
        QVERIFY(Open());
        QApplication::clipboard()->setText("12 34zz");
        hex_->setFocus();
        // What the field's context menu and the middle button do.
        hex_->paste();
        // paste() puts the text in without the Ctrl+V path, and it may be taken out again only on
        // a later turn of the event loop, so these checks wait.
        QTRY_COMPARE(hex_->text(), QString());
        QTRY_COMPARE(Binary(), QString());
        QApplication::clipboard()->setText("000000ff");
        hex_->paste();
        // Gives a late check its chance to remove the text, so that the comparison shows it stays.
        QCoreApplication::processEvents();
        QCOMPARE(hex_->text(), QString("000000ff"));
        QCOMPARE(decimal_->text(), QString("255"));
    }

    // The selection covers the four digits from position 2. Replacing them with four others keeps
    // the length at eight, so the decimal is still shown.
    void pasteReplacesTheHexSelection() {
        QVERIFY(Open());
        QCOMPARE(Type(hex_, "11111111"), 0);
        hex_->setSelection(2, 4);
        QApplication::clipboard()->setText("abcd");
        QTest::keyClick(hex_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(hex_->text(), QString("11abcd11"));
        QCOMPARE(decimal_->text(), QString::number(0x11abcd11u));
    }

    void copyTakesTheHexSelectionWhateverHasTheFocus() {
        QVERIFY(Open());
        QCOMPARE(Type(hex_, "1234abcd"), 0);
        // A known text on the clipboard shows whether the first Ctrl+C copied anything.
        QApplication::clipboard()->setText("before");
        // Nothing selected: nothing copied, even though the decimal field
        // has a selection of its own.
        hex_->deselect();
        decimal_->setFocus();
        decimal_->selectAll();
        QTest::keyClick(decimal_, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));

        hex_->setSelection(4, 4);
        QTest::keyClick(decimal_, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("abcd"));
    }

    void enterDoesNotCloseTheWindow() {
        QVERIFY(Open());
        QCOMPARE(Type(hex_, "ff"), 0);
        QTest::keyClick(hex_, Qt::Key_Return);
        // Types nothing; the call moves the focus to the decimal field for the next key.
        QCOMPARE(Type(decimal_, ""), 0);
        QTest::keyClick(decimal_, Qt::Key_Enter);
        QVERIFY(dlg_->isVisible());
        QCOMPARE(hex_->text(), QString("ff"));
        QCOMPARE(Setting("X POS"), -12345);  // nothing written: still open
    }

    void ctrlAInAFieldTogglesAlwaysOnTop() {
        QVERIFY(Open());
        QCOMPARE(Type(hex_, "12"), 0);
        QAction* onTop = dlg_->findChild<QAction*>("57344");
        QVERIFY(onTop);
        QTest::keyClick(hex_, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(dlg_->OnTop());
        QVERIFY(dlg_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(onTop->isChecked());
        QVERIFY(hex_->selectedText().isEmpty());  // not select-all
        // Changing the window flags of a shown QWidget hides it until it is shown again, so
        // staying visible has to be checked.
        QVERIFY(dlg_->isVisible());
        QTest::keyClick(hex_, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!dlg_->OnTop());
        QVERIFY(!onTop->isChecked());
    }

    // Esc ends the dialog as rejected, yet the settings are still written. The position, type,
    // byte order and on-top state come back in the next window; the field texts do not.
    void settingsRestoredAfterClosingWithEsc() {
        QVERIFY(Open());
        dlg_->move(150, 160);
        Choose(dataType_, DOUBLE);
        Choose(byteOrder_, 2);
        QCOMPARE(Type(hex_, "3ff0"), 0);
        QTest::keyClick(hex_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(hex_, Qt::Key_Escape);
        QVERIFY(!dlg_->isVisible());
        QCOMPARE(dlg_->result(), int(QDialog::Rejected));
        QCOMPARE(Setting("X POS"), 150);
        QCOMPARE(Setting("Y POS"), 160);
        QCOMPARE(Setting("ONTOP"), 1);
        QCOMPARE(Setting("DATATYPE"), int(DOUBLE));
        QCOMPARE(Setting("BYTEORDER"), 2);

        // Opened within the same test, because the settings file is removed between tests.
        QVERIFY(Open());
        QCOMPARE(dlg_->pos(), QPoint(150, 160));
        QCOMPARE(dataType_->currentIndex(), int(DOUBLE));
        QCOMPARE(byteOrder_->currentIndex(), 2);
        QVERIFY(dlg_->OnTop());
        QVERIFY(hex_->text().isEmpty() && decimal_->text().isEmpty() && Binary().isEmpty());
        QCOMPARE(decimal_->GetValueType(), ValueType::Double);
        QCOMPARE(hex_->GetByteOrder(), ByteOrder::Motorola);
    }

    // Closing takes a different way out than Esc and must write the same five keys, those left at
    // their defaults included.
    void settingsWrittenWhenClosedFromTheWindowManager() {
        QVERIFY(Open());
        dlg_->move(40, 50);
        Choose(dataType_, BYTE);
        QVERIFY(dlg_->close());  // the close box and Alt+F4
        QCOMPARE(Setting("X POS"), 40);
        QCOMPARE(Setting("Y POS"), 50);
        QCOMPARE(Setting("ONTOP"), 0);
        QCOMPARE(Setting("DATATYPE"), int(BYTE));
        QCOMPARE(Setting("BYTEORDER"), 0);
    }

    void storedOnTopOpensOnTopWithTheCheckMark() {
        WriteSetting("ONTOP", 1);
        QVERIFY(Open());
        QVERIFY(dlg_->OnTop());
        QVERIFY(dlg_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Asks the native window as well as the widget, so the hint has really reached the window
        // on screen.
        QVERIFY(dlg_->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QAction* onTop = dlg_->findChild<QAction*>("57344");
        QVERIFY(onTop && onTop->isChecked());
        QCOMPARE(dlg_->pos(), QPoint(200, 300));
    }

    // The lists end at 10 and 2, so 11 and 7 select nothing. The window still converts: ffffffff
    // gives 4294967295, the same in either byte order, and a minus sign is refused as for an
    // unsigned type. On closing, the stored numbers are written back unchanged.
    void typeIndexOutsideTheListConvertsAsUnsignedLong() {
        WriteSetting("DATATYPE", 11);
        WriteSetting("BYTEORDER", 7);
        QVERIFY(Open());
        QCOMPARE(dataType_->currentIndex(), -1);
        QCOMPARE(byteOrder_->currentIndex(), -1);
        QCOMPARE(Type(hex_, "ffffffff"), 0);
        QCOMPARE(decimal_->text(), QString("4294967295"));
        QCOMPARE(Type(decimal_, "-"), 1);
        dlg_->reject();
        QCOMPARE(Setting("DATATYPE"), 11);
        QCOMPARE(Setting("BYTEORDER"), 7);
    }

    void f1ShowsTheHelpFile() {
        QTemporaryDir helpDir;
        QFile file(helpDir.filePath("CORVANE.HLP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>help</body></html>");
        file.close();
        SetHelpFolders({helpDir.path()});
        QVERIFY(Open());
        QTest::keyClick(decimal_, Qt::Key_F1);
        // The help folders are shared by the whole process. They are set back before the checks,
        // because a failing check returns at once and would leave this folder to later tests.
        SetHelpFolders({configHome_.filePath("nohelp")});
        QCOMPARE(desk_->helpFiles.size(), 1);
        QVERIFY(desk_->helpFiles[0].endsWith("/CORVANE.HLP"));
        QVERIFY(desk_->modals.empty());
    }

    // The folder set in initTestCase holds no help, so F1 must bring up the box instead and open
    // no file.
    void f1WithoutAHelpFileShowsBox111() {
        QVERIFY(Open());
        QTest::keyClick(hex_, Qt::Key_F1);
        QVERIFY(desk_->helpFiles.isEmpty());
        QCOMPARE(int(desk_->modals.size()), 1);
        QCOMPARE(desk_->modals[0].name, QString("111"));
        QVERIFY(dlg_->isVisible());
    }

    void programAnswersHelpAndVersionWithoutADisplay() {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "no-such-platform");  // a window would fail
        program.setProcessEnvironment(env);
        program.start(ProgramPath(), {"--version"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("Radixer Version 1.0\n"));
        program.start(ProgramPath(), {"--help"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().startsWith("Usage: radixer"));
    }

    // Both processes share a runtime folder made for this test, so neither can meet a converter
    // from another one.
    void secondStartEndsAndLeavesTheFirstRunning() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", configHome_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess first, second;
        first.setProcessEnvironment(env);
        second.setProcessEnvironment(env);
        first.start(ProgramPath(), {"some", "ignored", "arguments"});
        QVERIFY(first.waitForStarted(10000));
        const QString socket = runtime.filePath(QString("corvane-radixer-%1").arg(geteuid()));
        // The socket shows that the first program is listening. Starting the second before that
        // would let either of them become the running one.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);

        second.start(ProgramPath());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }

    // The 64-bit integers and the half, in both byte orders.
    void theNewTypesConvertBothWays_data() {
        // The types are list positions past the enum, and the orders are 0 for Raw Hex, 1 for
        // Intel and 2 for Motorola. In Intel order -2 is the same bytes reversed: fe first, then
        // the ff bytes.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("long long") << 8 << 0 << "fffffffffffffffe"
                                   << "-2";
        QTest::newRow("long long, Intel") << 8 << 1 << "feffffffffffffff"
                                          << "-2";
        QTest::newRow("unsigned long long") << 9 << 2 << "fffffffffffffffe"
                                            << "18446744073709551614";
        QTest::newRow("half") << 10 << 0 << "c000"
                              << "-2.";
        QTest::newRow("half, Intel") << 10 << 1 << "00c0"
                                     << "-2.";
    }
    void theNewTypesConvertBothWays() {
        QFETCH(int, type);
        QFETCH(int, order);
        QFETCH(QString, hex);
        QFETCH(QString, decimal);
        QVERIFY(Open());
        dataType_->setCurrentIndex(type);
        byteOrder_->setCurrentIndex(order);
        QCOMPARE(Type(hex_, hex), 0);
        QCOMPARE(decimal_->text(), decimal);
        // Clearing the decimal must empty the hex too; otherwise the comparison after typing could
        // pass on the old text.
        decimal_->clear();
        QVERIFY(hex_->text().isEmpty());
        // A whole half value is shown with a point at its end, "-2.", and is typed back without
        // it.
        const QString typed = decimal.endsWith('.') ? decimal.chopped(1) : decimal;
        QCOMPARE(Type(decimal_, typed), 0);
        QCOMPARE(hex_->text(), hex);
        dlg_->reject();
        QCOMPARE(Setting("DATATYPE"), type);
    }

    // What the command line or a later start hands over goes into the hex
    // field as if typed, and converts.
    void aValueHandedOverShowsInTheHexField() {
        // Position 6 is FLOAT, so the eight digits handed over make a complete value.
        WriteSetting("DATATYPE", 6);
        QVERIFY(Open());
        QVERIFY(dlg_->ShowValue("40490fdb"));
        QCOMPARE(hex_->text(), QString("40490fdb"));
        QCOMPARE(decimal_->text(), QString("3.1415927"));
        // One text has a character that is no hex digit and the other is one digit too long. Both
        // are turned down without a beep, and the earlier value stays.
        QVERIFY(!dlg_->ShowValue("40490fdbx"));
        QVERIFY(!dlg_->ShowValue(QString(17, 'f')));
        QCOMPARE(hex_->text(), QString("40490fdb"));
        QCOMPARE(desk_->beeps, 0);
    }

    void theCommandLineValueReachesTheRunningConverter() {
        // The test is the running converter; the program started with a
        // value hands it over and ends.
        SingleInstance running(QStringLiteral("radixer"));
        QVERIFY(running.Claim());
        QSignalSpy handed(&running, &SingleInstance::valueHanded);
        QSignalSpy requests(&running, &SingleInstance::activationRequested);
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program looks for a running converter in its runtime folder, so it is given the
        // folder where this instance answers.
        env.insert("XDG_RUNTIME_DIR", QFileInfo(running.ServerName()).path());
        env.insert("XDG_CONFIG_HOME", configHome_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start(ProgramPath(), {"40490fdb"});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        // Polled with the event loop running, as the value may be received only after the second
        // program has ended.
        QTRY_COMPARE(handed.count(), 1);
        QCOMPARE(handed.at(0).at(0).toString(), QString("40490fdb"));
        // A text that is no value is told of, and not handed.
        second.start(ProgramPath(), {"pi"});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains(
            "not a value of 1 to 16 hexadecimal digits: pi"));
        // Both starts ask for the window to come forward, the one with a bad value too, which
        // makes two requests but still a single value handed over.
        QTRY_COMPARE(requests.count(), 2);
        QCOMPARE(handed.count(), 1);
    }

    void aboutFromTheWindowMenu() {
        QVERIFY(Open());
        QAction* about = dlg_->findChild<QAction*>("57345");
        QVERIFY(about);
        // The box is recorded by the scripted desktop and waits for no answer, so the result can
        // be checked at once.
        about->trigger();
        QCOMPARE(int(desk_->modals.size()), 1);
        QCOMPARE(desk_->modals[0].name, QString("110"));
        QCOMPARE(desk_->modals[0].caption, QString("About Radixer"));
    }
};

// Supplies main with a QApplication. The class is declared in a source file, so its generated moc
// code has to be included after it.
QTEST_MAIN(RadixerTest)
#include "radixer_test.moc"
