/*
 * Tests the Find and Replace dialogs by running them modally and working their controls as a user
 * would, with keys, clicks and pastes. A test fills the settings and history in a Dialogs fixture,
 * makes a dialog from them, and passes Run a function that acts on the dialog while it is up.
 * Afterwards it reads what the dialog stored, how it ended, and which messages the scripted
 * desktop collected. The settings must be filled in before the dialog is made, because it is
 * constructed from them. Controls are found by object names that are numbers, such as "1006" for
 * Find What.
 */
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <string>

#include "core/find_settings.h"
#include "core/search_state.h"
#include "corvane/dialogs/find_dlg.h"
#include "corvane/dialogs/replace_dlg.h"
#include "support/dialog_controls.h"
#include "support/scripted_desktop.h"
#include "support/when_modal.h"

using namespace corvane;

namespace {

// The three refusals are compared with the message box's text as a whole, so a change of wording
// in the dialogs has to be made here as well.
const QString kOddLength = "Invalid Hexadecimal string: Must be an even number of digits";
const QString kNotHex = "Invalid Hexadecimal string: Must hold only the digits 0 to 9 and A to F";
const QString kNotOneByte =
    "Invalid ASCII string: Must hold only characters of one byte (codes 0 to 255)";

bool Checked(QDialog* dialog, const char* name) {
    return Control<QRadioButton>(dialog, name)->isChecked();
}

bool Enabled(QDialog* dialog, const char* name) {
    return Control<QWidget>(dialog, name)->isEnabled();
}

// The text lives in the line edit inside the combo box, so typing goes there, while the history
// entries are read from the combo box itself.
QLineEdit* FindWhat(QDialog* dialog) { return Control<QComboBox>(dialog, "1006")->lineEdit(); }
QLineEdit* ReplaceWith(QDialog* dialog) { return Control<QLineEdit>(dialog, "1046"); }

// Retypes Find What ("1006") or Replace With ("1046").
void Type(QDialog* dialog, const char* field, const QString& text) {
    // Comparing as QLatin1String compares the characters; == on two const char* would compare
    // addresses. A name other than "1006" means Replace With, which only the Replace dialog is
    // expected to have.
    Retype(QLatin1String(field) == QLatin1String("1006") ? FindWhat(dialog) : ReplaceWith(dialog),
           text);
}

// Pastes text over Find What ("1006") or Replace With ("1046") with Ctrl+V.
void Paste(QDialog* dialog, const char* field, const QString& text) {
    QLineEdit* edit =
        QLatin1String(field) == QLatin1String("1006") ? FindWhat(dialog) : ReplaceWith(dialog);
    // This overwrites the application's clipboard. Selecting everything first makes Ctrl+V replace
    // the old text instead of adding to it, and the text reaches the field in one piece rather
    // than key by key.
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Click(QDialog* dialog, const char* button) {
    QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
}

// The count serves as the write index too, so the first text lands in entry 0, the one the dialog
// shows in Find What. Entries beyond the new count keep their old content. The caller must not
// pass more texts than searchStrings has room for.
void SetHistory(FindSettings& find, std::initializer_list<const char*> texts) {
    find.numSearchStrings = 0;
    for (const char* text : texts) find.searchStrings[find.numSearchStrings++] = text;
}

// The widget that the focus is on, named as the dialog's controls are: the
// edit part of Find What by the combo box's number.
QString FocusName(QDialog* dialog) {
    // Either holder of the focus gives the same answer: the edit part has the combo box as its
    // parent and takes its name, and the combo box itself falls through to its own name. With no
    // focus the result is empty, so a comparison with a control's name fails instead of crashing.
    QWidget* focus = dialog->focusWidget();
    if (!focus) return {};
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget())) return combo->objectName();
    return focus->objectName();
}

// A Find or Replace dialog over an owner window, started from find and
// replace, run for real with the scripted desktop, and a count of the
// replacements it has had made.
struct Dialogs {
    // The dialogs are given a pointer to owner, so tests declare the Dialogs object before the
    // dialog; locals are destroyed in reverse order and the dialog goes first.
    ScriptedDesktop desk;
    QWidget owner;
    FindSettings find;
    ReplaceTexts replace;
    int replacedAll = 0;

    // The callback only counts and replaces nothing, so a test can tell whether Replace All got as
    // far as asking for the replacement. It captures this, so the struct must stay in place for as
    // long as the dialog may call it.
    std::unique_ptr<CFindDlg> Make(bool withReplace) {
        if (!withReplace) return std::make_unique<CFindDlg>(&owner, find);
        return std::make_unique<CReplaceDlg>(
            &owner, find, replace,
            [this](const FindSettings&, const ReplaceTexts&) { ++replacedAll; });
    }
    // The cast is not checked at run time: pass only a dialog made with Make(true), since a plain
    // CFindDlg here is undefined behaviour.
    static const ReplaceTexts& Replaced(const CFindDlg& dlg) {
        return static_cast<const CReplaceDlg&>(dlg).Replace();
    }
    // Runs dlg with act done on it once it is up; returns how it ended.
    int Run(CFindDlg& dlg, const std::function<void(QDialog*)>& act) {
        // DoModal does not return until the dialog ends, so act has to be hooked in beforehand and
        // runs inside that call. A failed QVERIFY or QCOMPARE within act returns from act alone;
        // the failure is recorded, but Run and the test carry on.
        bool acted = false;
        desk.onModal = LiveModal([&](QDialog* live) {
            act(live);
            acted = true;
        });
        const int result = dlg.DoModal();
        // The hook refers to locals of this call, so it must not outlive it.
        desk.onModal = nullptr;
        if (!acted) qWarning("the dialog was not run");
        // -1 is neither Accepted (1) nor Rejected (0), so a dialog that was never acted on fails a
        // comparison with either.
        return acted ? result : -1;
    }
};

}  // namespace

// Qt Test runs each private slot as a test. Where a slot of the same name ending in _data exists,
// it runs first to fill a table, and the test then runs once for each row, reading its columns
// with QFETCH. The QFETCH names and types must match the addColumn calls.
class FindDlgTest : public QObject {
    Q_OBJECT
  private slots:
    // Three combinations for each of the two dialogs give six rows. The Hex row has match case set
    // to 1, so its disabled case buttons are still checked for showing the stored choice.
    void startsFromTheSettingsAndTheHistory_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<int>("ascii");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("matchCase");
        for (const bool replace : {false, true}) {
            const char* name = replace ? "Replace" : "Find";
            QTest::addRow("%s: ASCII, down, match", name) << replace << 1 << 1 << 1;
            QTest::addRow("%s: ASCII, up, ignore", name) << replace << 1 << 0 << 0;
            QTest::addRow("%s: Hex, up", name) << replace << 0 << 0 << 1;
        }
    }
    void startsFromTheSettingsAndTheHistory() {
        QFETCH(bool, replace);
        QFETCH(int, ascii);
        QFETCH(int, down);
        QFETCH(int, matchCase);
        Dialogs d;
        d.find.findAscii = static_cast<std::uint8_t>(ascii);
        d.find.findDown = static_cast<std::uint8_t>(down);
        d.find.findMatchCase = static_cast<std::uint8_t>(matchCase);
        // The newest text is valid both as ASCII and as hex digits, so the same entry can be
        // expected in Find What in every row.
        SetHistory(d.find, {"0d0a", "older", "oldest"});
        d.replace.text = "with";
        const std::unique_ptr<CFindDlg> dlg = d.Make(replace);
        const int result = d.Run(*dlg, [&](QDialog* shown) {
            QCOMPARE(shown->objectName(), replace ? QString("111") : QString("110"));
            QCOMPARE(shown->windowTitle(), replace ? QString("Replace") : QString("Find"));
            // The choices are pairs of radio buttons: "1019" ASCII and "1018" Hex, "1016" down and
            // "1017" up, "1021" match case and "1020" ignore case. Both of a pair are checked, so
            // a pair with neither or both chosen fails.
            QCOMPARE(Checked(shown, "1019"), ascii == 1);
            QCOMPARE(Checked(shown, "1018"), ascii != 1);
            QCOMPARE(Checked(shown, "1016"), down == 1);
            QCOMPARE(Checked(shown, "1017"), down != 1);
            QCOMPARE(Checked(shown, "1021"), matchCase == 1);
            QCOMPARE(Checked(shown, "1020"), matchCase != 1);
            // The case rule belongs to ASCII patterns alone.
            QCOMPARE(Enabled(shown, "1021"), ascii == 1);
            QCOMPARE(Enabled(shown, "1020"), ascii == 1);
            auto* combo = Control<QComboBox>(shown, "1006");
            QCOMPARE(combo->count(), 3);
            QCOMPARE(combo->itemText(2), QString("oldest"));
            QCOMPARE(FindWhat(shown)->text(), QString("0d0a"));
            QCOMPARE(FocusName(shown), QString("1006"));
            // Being the default button is what lets Return in a field act as a click on "1";
            // okStoresTheSettingsAndPutsTheTextFirst relies on it.
            QVERIFY(Control<QPushButton>(shown, "1")->isDefault());
            QCOMPARE(Control<QPushButton>(shown, "1")->text(), QString("&Find Next"));
            // A text of the other kind from an earlier run stands until OK.
            if (replace) QCOMPARE(ReplaceWith(shown)->text(), QString("with"));
        });
        // The function above presses no button that closes the dialog, so the run has to end as
        // Rejected.
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // Runs one dialog object twice, so the second run starts from what the first one stored:
    // ASCII, up, ignore case. ASCII is never chosen in the first run, which makes the check on
    // findAscii a check of the default setting too.
    void okStoresTheSettingsAndPutsTheTextFirst() {
        Dialogs d;
        SetHistory(d.find, {"old"});
        CFindDlg dlg(&d.owner, d.find);
        // The list's entry 0 stays current while another text is typed.
        QCOMPARE(d.Run(dlg,
                       [](QDialog* shown) {
                           Type(shown, "1006", "new");
                           QVERIFY(Choose(shown, "1017"));
                           QVERIFY(Choose(shown, "1020"));
                           QTest::keyClick(FindWhat(shown), Qt::Key_Return);
                       }),
                 int(QDialog::Accepted));
        QCOMPARE(dlg.Find().findDown, 0);
        QCOMPARE(dlg.Find().findAscii, 1);
        QCOMPARE(dlg.Find().findMatchCase, 0);
        // The new text is put in front and the old one moves back: {"old"} becomes {"new", "old"}
        // and the count goes from 1 to 2.
        QCOMPARE(dlg.Find().numSearchStrings, 2);
        QCOMPARE(dlg.Find().searchStrings[0], std::string("new"));
        QCOMPARE(dlg.Find().searchStrings[1], std::string("old"));

        // A Hex search always matches case, whatever Ignore said.
        QCOMPARE(d.Run(dlg,
                       [](QDialog* shown) {
                           QVERIFY(Choose(shown, "1018"));
                           Type(shown, "1006", "0d0A");
                           Click(shown, "1");
                       }),
                 int(QDialog::Accepted));
        QCOMPARE(dlg.Find().findAscii, 0);
        // The first run left 0 here and nothing in the second clicked "1021", so the 1 comes from
        // the Hex choice alone. The pattern below keeps the mixed case in which it was typed.
        QCOMPARE(dlg.Find().findMatchCase, 1);
        QCOMPARE(dlg.Find().searchStrings[0], std::string("0d0A"));
        QVERIFY(d.desk.questions.empty());
    }

    void replaceStoresTheReplacementBytes_data() {
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QByteArray>("bytes");
        // The row's text is read as UTF-8, so it is two characters, a and U+00E9, and is expected
        // as the two bytes 61 E9 rather than the three that UTF-8 takes.
        QTest::newRow("ASCII, one byte a character") << false << "a\u00E9" << QByteArray("a\xE9");
        QTest::newRow("Hex pairs") << true << "0102" << QByteArray("\x01\x02");
        QTest::newRow("empty") << false << "" << QByteArray();
    }
    void replaceStoresTheReplacementBytes() {
        QFETCH(bool, hex);
        QFETCH(QString, with);
        QFETCH(QByteArray, bytes);
        Dialogs d;
        const std::unique_ptr<CFindDlg> dlg = d.Make(true);
        QCOMPARE(d.Run(*dlg,
                       [&](QDialog* shown) {
                           // Hex is chosen before anything is typed, because switching to Hex
                           // empties a field whose text is not hex. The pattern "0a" suits both
                           // kinds, so only the replacement varies between rows.
                           if (hex) QVERIFY(Choose(shown, "1018"));
                           Type(shown, "1006", "0a");
                           Type(shown, "1046", with);
                           Click(shown, "1");
                       }),
                 int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(Dialogs::Replaced(*dlg).text), with);
        QCOMPARE(QByteArray::fromStdString(Dialogs::Replaced(*dlg).bytes), bytes);
        // Button "1" stores the replacement but does not ask for it to be made; that is left to
        // "3".
        QCOMPARE(d.replacedAll, 0);
    }

    // Hex texts as the editor copies them, or with 0x before the pairs, read
    // as their digits, pasted or taken from the history, and are kept so.
    void hexTextsReadAsTheirDigitsAlone_data() {
        QTest::addColumn<bool>("typed");        // key by key, else pasted
        QTest::addColumn<QString>("findWhat");  // null: the history's entry
        // The replacement is checked twice against bytes: as the stored bytes and, through toHex,
        // as the stored text. "0x01 0x02" must therefore be kept as "0102".
        QTest::addColumn<QString>("replaceWith");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("the editor's own copy") << false << "48 65 6C 6C"
                                               << "0x01 0x02"
                                               << "48656C6C" << QByteArray("\x01\x02");
        QTest::newRow("lines, tabs and prefixes") << false << "0x48\n0X65\t"
                                                  << "\t41 "
                                                  << "4865" << QByteArray("A");
        QTest::newRow("from the history") << false << QString() << "ff"
                                          << "0D0A" << QByteArray("\xFF");
        QTest::newRow("typed with blanks") << true << "48 65 6C 6C"
                                           << "01 02"
                                           << "48656C6C" << QByteArray("\x01\x02");
        QTest::newRow("typed with prefixes") << true << "0x12 0x34 0X56"
                                             << "0x41"
                                             << "123456" << QByteArray("A");
        // Nine pairs are typed but the pattern holds eight, 16 digits, so the limit counts digits
        // and not the blanks between them. In the replacement, one 0x stands before two pairs and
        // gives the bytes 0D 0A.
        QTest::newRow("typed: sixteen digits and their blanks")
            << true << "48 65 6C 6C 6F 2C 20 77 6F"  // the last digit beeps: seventeen
            << "0x0d0a"
            << "48656C6C6F2C2077" << QByteArray("\r\n");
    }
    void hexTextsReadAsTheirDigitsAlone() {
        QFETCH(bool, typed);
        QFETCH(QString, findWhat);
        QFETCH(QString, replaceWith);
        QFETCH(QString, pattern);
        QFETCH(QByteArray, bytes);
        Dialogs d;
        SetHistory(d.find, {"0D 0A"});
        d.find.findAscii = 0;
        const std::unique_ptr<CFindDlg> dlg = d.Make(true);
        // Type and Paste have the same signature, so one pointer selects the way in for both
        // fields. The two ways are tested apart because typed text passes through incomplete
        // states such as "0x", which pasted text does not.
        const auto enter = typed ? Type : Paste;
        QCOMPARE(d.Run(*dlg,
                       [&](QDialog* shown) {
                           // A null text leaves the field alone, so the history's "0D 0A" is what
                           // gets read, and it is expected back in entry 0 as "0D0A".
                           if (!findWhat.isNull()) enter(shown, "1006", findWhat);
                           enter(shown, "1046", replaceWith);
                           Click(shown, "1");
                       }),
                 int(QDialog::Accepted));
        QVERIFY(d.desk.questions.empty());
        QCOMPARE(QString::fromStdString(dlg->Find().searchStrings[0]), pattern);
        const ReplaceTexts& replaced = Dialogs::Replaced(*dlg);
        QCOMPARE(QByteArray::fromStdString(replaced.bytes), bytes);
        // toHex gives lower case while the stored text keeps the case it was entered in, so the
        // text is lowered before comparing.
        QCOMPARE(QString::fromStdString(replaced.text).toLower(), QString(bytes.toHex()));
    }

    void anOddNumberOfDigitsIsCountedWithoutTheBlanks() {
        Dialogs d;
        d.find.findAscii = 0;
        CFindDlg dlg(&d.owner, d.find);
        d.Run(dlg, [&](QDialog* shown) {
            // Ten is even, so a check that counted characters would let this text through; only
            // the count of digits, seven, shows that it is odd.
            Paste(shown, "1006", "48 65 6C 6");  // ten characters, seven digits
            Click(shown, "1");
            QVERIFY(shown->isVisible());
            shown->reject();
        });
        QCOMPARE(d.desk.questions.size(), std::size_t{1});
        QCOMPARE(d.desk.questions[0].text, kOddLength);
    }

    void refusedTextsKeepTheDialogOpen_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("hex");
        // Null and empty differ in these columns: a null text leaves the field as the dialog
        // filled it, while an empty one would be typed over it.
        QTest::addColumn<QString>("findWhat");  // typed unless null (the history's entry)
        QTest::addColumn<QString>("replaceWith");
        QTest::addColumn<QString>("earlierReplace");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("odd number of digits") << false << true << "abc" << QString() << QString()
                                              << QByteArray("1") << kOddLength << "1006";
        QTest::newRow("history entry that is not hex")
            << false << true << QString() << QString() << QString() << QByteArray("1") << kNotHex
            << "1006";
        // U+20AC is code 8364, far above 255. The Replace All row further down uses U+0100, code
        // 256, the first one that no longer fits in a byte.
        QTest::newRow("character of no byte")
            << false << false << "a\u20AC" << QString() << QString() << QByteArray("1")
            << kNotOneByte << "1006";
        QTest::newRow("replacement, odd number of digits")
            << true << true << "0a"
            << "abc" << QString() << QByteArray("1") << kOddLength << "1046";
        // Nothing is typed into Replace With here; the "hi" comes from the settings, as when an
        // ASCII run is followed by a Hex one. It is shown as it is and refused only when the
        // button is pressed.
        QTest::newRow("replacement of an earlier ASCII run")
            << true << true << "0a" << QString() << "hi" << QByteArray("1") << kNotHex << "1046";
        QTest::newRow("replacement of no byte, Replace All")
            << true << false << "a"
            << "\u0100" << QString() << QByteArray("3") << kNotOneByte << "1046";
        // The replacement "00" is valid and only the three digits of "a0b" are wrong, so a good
        // replacement must not be enough for Replace All to go ahead.
        QTest::newRow("Find What refused after the replacement, Replace All")
            << true << true << "a0b"
            << "00" << QString() << QByteArray("3") << kOddLength << "1006";
    }
    void refusedTextsKeepTheDialogOpen() {
        QFETCH(bool, replace);
        QFETCH(bool, hex);
        QFETCH(QString, findWhat);
        QFETCH(QString, replaceWith);
        QFETCH(QString, earlierReplace);
        QFETCH(QByteArray, button);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Dialogs d;
        SetHistory(d.find, {"zz"});
        // The kind is set before the dialog is made rather than chosen in it. Choosing Hex in the
        // dialog would empty "zz" and "hi", and the rows that need those texts refused would have
        // nothing to refuse.
        d.find.findAscii = hex ? 0 : 1;
        d.replace.text = earlierReplace.toStdString();
        const std::unique_ptr<CFindDlg> dlg = d.Make(replace);
        const int result = d.Run(*dlg, [&](QDialog* shown) {
            if (!findWhat.isNull()) Type(shown, "1006", findWhat);
            if (!replaceWith.isNull()) Type(shown, "1046", replaceWith);
            QVERIFY(Choose(shown, "1017"));  // Up: stored even so
            Click(shown, button.constData());
            QVERIFY(shown->isVisible());
            // The click came from a button, so the focus has to be moved back to the field that
            // was refused, and to the right one of the two.
            QCOMPARE(FocusName(shown), focus);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(d.desk.questions.size(), std::size_t{1});
        QCOMPARE(d.desk.questions[0].caption, QString("Find/Replace"));
        QCOMPARE(d.desk.questions[0].text, message);
        // A refusal is not all or nothing: the direction is stored, but the history still holds
        // only "zz" and no replacement was asked for.
        QCOMPARE(dlg->Find().findDown, 0);
        QCOMPARE(dlg->Find().numSearchStrings, 1);
        QCOMPARE(dlg->Find().searchStrings[0], std::string("zz"));
        QCOMPARE(d.replacedAll, 0);
    }

    void hexEmptiesATextThatIsNotHex() {
        Dialogs d;
        const std::unique_ptr<CFindDlg> dlg = d.Make(true);
        // Set as the last step in the dialog, so it stays false if a check there returns early or
        // the dialog is never run.
        bool done = false;
        d.Run(*dlg, [&](QDialog* shown) {
            Type(shown, "1006", "xyz");
            Type(shown, "1046", "hello");
            QVERIFY(Choose(shown, "1018"));
            QCOMPARE(FindWhat(shown)->text(), QString());
            QCOMPARE(ReplaceWith(shown)->text(), QString());
            QVERIFY(!Enabled(shown, "1021"));

            // Hex digits stay, either way, and so do pairs with blanks and 0x.
            Type(shown, "1006", "0a1B");
            Type(shown, "1046", "0x7F 80");
            // Goes to ASCII and back so that Hex is chosen anew with these texts in place. They
            // must come through character for character: the blank and the 0x are dropped only
            // when the texts are stored.
            QVERIFY(Choose(shown, "1019"));
            QVERIFY(Enabled(shown, "1021"));
            QVERIFY(Choose(shown, "1018"));
            QCOMPARE(FindWhat(shown)->text(), QString("0a1B"));
            QCOMPARE(ReplaceWith(shown)->text(), QString("0x7F 80"));
            done = true;
        });
        QVERIFY(done);
    }

    void entriesHoldThirtyOneCharactersOfOneByteEach() {
        Dialogs d;
        const std::unique_ptr<CFindDlg> dlg = d.Make(true);
        // U+00E9 is one byte as a pattern character but two in UTF-8, so it shows what the limit
        // of 31 counts. The stored search text, read back as UTF-8, takes 62 bytes for its 31
        // characters, while the replacement's bytes are 31 times E9.
        const QString typed(40, QChar(0xE9));
        QCOMPARE(d.Run(*dlg,
                       [&](QDialog* shown) {
                           Type(shown, "1006", typed);
                           Type(shown, "1046", typed);
                           QCOMPARE(FindWhat(shown)->text().size(), 31);
                           QCOMPARE(ReplaceWith(shown)->text().size(), 31);
                           Click(shown, "1");
                       }),
                 int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dlg->Find().searchStrings[0]), typed.left(31));
        QCOMPARE(Dialogs::Replaced(*dlg).bytes, std::string(31, '\xE9'));
    }

    void replaceAllHasTheReplacementMadeWhileTheDialogIsUp() {
        Dialogs d;
        // The callback has to ask the dialog whether it is visible, but it is handed over while
        // the dialog is still being constructed. It therefore goes through this pointer, which is
        // set before Run, the first moment the callback can be needed.
        CReplaceDlg* dlg = nullptr;
        int sent = 0;
        bool upWhenSent = false;
        std::string patternWhenSent;
        std::string bytesWhenSent;
        CReplaceDlg owned(&d.owner, d.find, d.replace,
                          [&](const FindSettings& find, const ReplaceTexts& replace) {
                              ++sent;
                              upWhenSent = dlg->isVisible();
                              // Copied during the call, so the checks below show that the new
                              // pattern and the converted bytes were already in place when the
                              // replacement was asked for, not just after the dialog closed.
                              patternWhenSent = find.searchStrings[0];
                              bytesWhenSent = replace.bytes;
                          });
        dlg = &owned;
        QCOMPARE(d.Run(owned,
                       [](QDialog* shown) {
                           Type(shown, "1006", "ab");
                           Type(shown, "1046", "X");
                           Click(shown, "3");
                       }),
                 int(QDialog::Accepted));
        QCOMPARE(sent, 1);
        QVERIFY(upWhenSent);
        QCOMPARE(patternWhenSent, std::string("ab"));
        QCOMPARE(bytesWhenSent, std::string("X"));
        // What the dialog leaves is what it sent.
        QCOMPARE(owned.Find().searchStrings[0], std::string("ab"));
        QCOMPARE(owned.Replace().bytes, std::string("X"));
    }

    void tabGoesFromTheFieldsToTheButtonsToTheChoices_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("order");
        // The last name repeats the first to show that Tab wraps round: six stops for Find and
        // eight for Replace. "1019", "1016" and "1021" are the buttons chosen by default, so other
        // default settings would change these lists.
        QTest::newRow("Find") << false
                              << QStringList{"1006", "1", "2", "1019", "1016", "1021", "1006"};
        QTest::newRow("Replace") << true << QStringList{"1006", "1046", "1",    "3",   "2",
                                                        "1019", "1016", "1021", "1006"};
    }
    void tabGoesFromTheFieldsToTheButtonsToTheChoices() {
        QFETCH(bool, replace);
        QFETCH(QStringList, order);
        Dialogs d;
        const std::unique_ptr<CFindDlg> dlg = d.Make(replace);
        QStringList seen;
        d.Run(*dlg, [&](QDialog* shown) {
            for (qsizetype i = 0; i < order.size(); ++i) {
                seen << FocusName(shown);
                // The key goes to whichever widget has the focus at that moment, as a real key
                // would. The name is noted before the key is sent, so the first entry is where the
                // dialog puts the focus on opening.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        });
        // A group of choices takes the focus once, on its chosen button.
        QCOMPARE(seen, order);
    }
};

// Supplies main with the QApplication that the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FindDlgTest)
#include "find_dlg_test.moc"
