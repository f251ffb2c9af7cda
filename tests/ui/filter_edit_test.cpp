/*
 * Feeds keystrokes, input method commits and setting changes to a CFilterEdit and a CFilterCombo
 * in one shown window, then checks the text that stays and the beeps that ScriptedDesktop counted.
 * A refused entry shows as one beep and an unchanged text. The helpers return the beeps of a
 * single action, while a direct look at desk_->beeps covers the whole test so far. init() builds a
 * new desktop and new widgets for each test row, so no text, mode or count carries over.
 */
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "ui/filter_combo.h"
#include "ui/filter_edit.h"

using namespace corvane;

class FilterEditTest : public QObject {
    Q_OBJECT
  private:
    // Stands for the whole run of the test object, while the desktop and the window are made anew
    // for each row. As the first member it is also destroyed last.
    PrivateSettings configHome_;
    std::unique_ptr<ScriptedDesktop> desk_;
    std::unique_ptr<QWidget> window_;
    // Both fields belong to window_, which takes them over through its layout. The pointers are
    // good only between init() and cleanup(), and must not be deleted here.
    CFilterEdit* edit_ = nullptr;
    CFilterCombo* combo_ = nullptr;

    // Types ch into target and returns how many beeps it caused.
    int Type(QWidget* target, char ch) {
        const int before = desk_->beeps;
        QTest::keyClick(target, ch);
        return desk_->beeps - before;
    }
    int Press(QWidget* target, Qt::Key key) {
        const int before = desk_->beeps;
        QTest::keyClick(target, key);
        return desk_->beeps - before;
    }
    // Delivers the whole text in one event, as an input method does, so a refusal costs one beep
    // however long the text is.
    int Commit(QWidget* target, const QString& text) {
        const int before = desk_->beeps;
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(target, &event);
        return desk_->beeps - before;
    }

  private slots:
    void init() {
        desk_ = std::make_unique<ScriptedDesktop>();
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        edit_ = new CFilterEdit;
        combo_ = new CFilterCombo;
        layout->addWidget(edit_);
        layout->addWidget(combo_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        edit_->setFocus();
    }

    // Takes things down in the reverse order of init(): the window with its fields first, while
    // the desktop that counts their beeps still stands.
    void cleanup() {
        window_.reset();
        desk_.reset();
    }

    void startsInHexModeWidth4Unsigned() {
        QCOMPARE(edit_->Mode(), std::uint8_t{FILTER_HEX});
        QCOMPARE(edit_->GetValueType(), ValueType::Long);
        QCOMPARE(edit_->IsSigned(), std::uint8_t{0});
        QCOMPARE(combo_->Settings().mode, std::uint8_t{FILTER_HEX});
    }

    // A refused key must leave the earlier digits alone, and a good key after it must still go in:
    // "1a" survives 'G' and the space, then becomes "1aF".
    void hexModeRefusesANonDigit() {
        QTest::keyClicks(edit_, "1a");
        QCOMPARE(Type(edit_, 'G'), 1);
        QCOMPARE(edit_->text(), QString("1a"));
        QCOMPARE(Type(edit_, ' '), 1);
        QCOMPARE(edit_->text(), QString("1a"));
        QCOMPARE(Type(edit_, 'F'), 0);
        QCOMPARE(edit_->text(), QString("1aF"));
    }

    // The limit on hex text is 16 digits even though the value type is Long at the start, so it
    // does not follow from the type's width.
    void hexModeRefusesThe17thDigit() {
        QTest::keyClicks(edit_, "0123456789abcdef");
        QCOMPARE(desk_->beeps, 0);
        QCOMPARE(Type(edit_, '1'), 1);
        QCOMPARE(edit_->text(), QString("0123456789abcdef"));
    }

    // The check has to judge the text as it would be after the key, not the old length plus one.
    // With all 16 digits selected, '7' replaces them and leaves one digit.
    void digitOverAll16SelectedPasses() {
        QTest::keyClicks(edit_, "0123456789abcdef");
        QTest::keyClick(edit_, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(edit_->selectedText().size(), 16);
        QCOMPARE(Type(edit_, '7'), 0);
        QCOMPARE(edit_->text(), QString("7"));
    }

    void decimalModeKeepsBelowTheUnsignedLimit() {
        QVERIFY(edit_->SetMode(FILTER_DECIMAL));
        QTest::keyClicks(edit_, "429496729");
        // The limit is 4294967295, the largest unsigned value of 32 bits. A '6' would make
        // 4294967296 and is refused, a '5' lands exactly on the limit and passes, and one more '0'
        // would make an eleventh digit.
        QCOMPARE(Type(edit_, '6'), 1);
        QCOMPARE(edit_->text(), QString("429496729"));
        QCOMPARE(Type(edit_, '5'), 0);
        QCOMPARE(edit_->text(), QString("4294967295"));
        QCOMPARE(Type(edit_, '0'), 1);
        QCOMPARE(Type(edit_, 'x'), 1);
        QCOMPARE(edit_->text(), QString("4294967295"));
    }

    void minusSignIntoEmptyBeepsInFrontOfDigitsPasses() {
        edit_->SetMode(FILTER_DECIMAL);
        QCOMPARE(Type(edit_, '-'), 1);
        QCOMPARE(edit_->text(), QString());
        QTest::keyClicks(edit_, "12");
        QTest::keyClick(edit_, Qt::Key_Home);
        // The same key that was refused in the empty field passes here, because the result "-12"
        // is a complete number while "-" alone is not. The field is still unsigned, so the sign by
        // itself is no ground for refusal.
        QCOMPARE(Type(edit_, '-'), 0);
        QCOMPARE(edit_->text(), QString("-12"));
    }

    void signedByteFieldStopsAtMinus127() {
        // With the signed setting a lone '-' may start the text, unlike in the unsigned field. The
        // lower limit is -127 and not the -128 that a signed byte could hold, so '8' after "-12"
        // beeps and '7' passes.
        edit_->SetAllSettings(FILTER_DECIMAL, ValueType::Byte, 1, ByteOrder::Raw);
        QCOMPARE(Type(edit_, '-'), 0);
        QTest::keyClicks(edit_, "12");
        QCOMPARE(Type(edit_, '8'), 1);
        QCOMPARE(edit_->text(), QString("-12"));
        QCOMPARE(Type(edit_, '7'), 0);
        QCOMPARE(edit_->text(), QString("-127"));
    }

    void switchingModeKeepsOnlyValidText_data() {
        // The text is typed in the starting hex mode, so each row must be valid hex; valid says
        // whether it is also valid decimal.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1A") << "1A" << false;
        QTest::newRow("123") << "123" << true;
        QTest::newRow("empty") << "" << true;
    }
    void switchingModeKeepsOnlyValidText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QTest::keyClicks(edit_, text);
        QCOMPARE(edit_->text(), text);
        // SetMode() changes the mode in either case; its result says whether the present text
        // could stay. An empty text counts as valid.
        QCOMPARE(edit_->SetMode(FILTER_DECIMAL), valid);
        QCOMPARE(edit_->text(), valid ? text : QString());
        // The refused text cannot come back through Undo.
        QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
        // Checked only for the refused text, since a kept one may have its typing undone in the
        // usual way.
        if (!valid) QCOMPARE(edit_->text(), QString());
        QCOMPARE(desk_->beeps, 0);
    }

    void widthAndSignedChangesRecheckTheText() {
        edit_->SetMode(FILTER_DECIMAL);
        QTest::keyClicks(edit_, "300");
        edit_->SetValueType(ValueType::Short);
        QCOMPARE(edit_->text(), QString("300"));
        // 300 fits in a Short but is above 255, so narrowing to Byte empties the field.
        edit_->SetValueType(ValueType::Byte);
        QCOMPARE(edit_->text(), QString());
        edit_->SetSigned(1);
        QTest::keyClicks(edit_, "-5");
        QCOMPARE(edit_->text(), QString("-5"));
        edit_->SetValueType(ValueType::Long);
        edit_->SetSigned(0);
        QCOMPARE(edit_->text(), QString("-5"));  // "-5" reads as 4294967291 unsigned
        // Read as unsigned, "-5" is far above 255, so the text that passed as a Long is emptied as
        // a Byte.
        edit_->SetValueType(ValueType::Byte);
        QCOMPARE(edit_->text(), QString());
    }

    void setAllAndByteOrderStoreWithoutChecking() {
        QTest::keyClicks(edit_, "1A");
        // Unlike SetMode() and SetValueType(), this call leaves the text as it is even when the
        // new settings rule it out. A caller that needs a valid text has to ask IsTextValid()
        // afterwards, which is false for "1A" in decimal mode.
        edit_->SetAllSettings(FILTER_DECIMAL, ValueType::Short, 1, ByteOrder::Intel);
        QCOMPARE(edit_->text(), QString("1A"));
        QCOMPARE(edit_->Settings().mode, std::uint8_t{FILTER_DECIMAL});
        QCOMPARE(edit_->Settings().valueType, ValueType::Short);
        QCOMPARE(edit_->Settings().isSigned, std::uint8_t{1});
        QCOMPARE(edit_->GetByteOrder(), ByteOrder::Intel);
        edit_->SetByteOrder(ByteOrder::Motorola);
        QCOMPARE(edit_->GetByteOrder(), ByteOrder::Motorola);
        QCOMPARE(edit_->text(), QString("1A"));
        QVERIFY(!edit_->IsTextValid());
    }

    void freeModeTakesEverything() {
        edit_->SetMode(FILTER_FREE);
        QTest::keyClicks(edit_, "G -x.!");
        QCOMPARE(edit_->text(), QString("G -x.!"));
        QCOMPARE(desk_->beeps, 0);
    }

    void backspaceAlwaysWorks() {
        // setText() does not pass through the filter, which lets the test start from a text that
        // typing could not produce.
        edit_->setText("hello");  // not hex, yet it can be taken back
        QCOMPARE(Press(edit_, Qt::Key_Backspace), 0);
        QCOMPARE(edit_->text(), QString("hell"));

        // Taking away the mantissa leaves "e5", which no keystroke could make.
        edit_->SetAllSettings(FILTER_DECIMAL, ValueType::Float, 1, ByteOrder::Raw);
        edit_->setText("1e5");
        edit_->setCursorPosition(1);
        QCOMPARE(Press(edit_, Qt::Key_Backspace), 0);
        QCOMPARE(edit_->text(), QString("e5"));
    }

    // Only text that is typed or committed is filtered. Pasting may therefore leave "12xyz" in a
    // decimal field without a beep, and the contents need checking before use.
    void deleteCutAndPasteAreNotFiltered() {
        edit_->SetMode(FILTER_DECIMAL);
        QTest::keyClicks(edit_, "12");
        QApplication::clipboard()->setText("xyz");
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString("12xyz"));
        edit_->SetAllSettings(FILTER_DECIMAL, ValueType::Float, 1, ByteOrder::Raw);
        edit_->setText("1e5");
        edit_->setCursorPosition(0);
        QCOMPARE(Press(edit_, Qt::Key_Delete), 0);
        QCOMPARE(edit_->text(), QString("e5"));
        QCOMPARE(desk_->beeps, 0);
    }

    void inputMethodCommitIsFiltered() {
        QCOMPARE(Commit(edit_, "G"), 1);
        QCOMPARE(edit_->text(), QString());
        QCOMPARE(Commit(edit_, "1f"), 0);
        QCOMPARE(edit_->text(), QString("1f"));
        // A commit is taken or refused as a whole: the '2' would fit, but it is dropped along with
        // the 'g'.
        QCOMPARE(Commit(edit_, "2g"), 1);
        QCOMPARE(edit_->text(), QString("1f"));
        QCOMPARE(Commit(edit_, QString::fromUtf8("\xc3\xa9")), 1);  // an accented letter
        QCOMPARE(edit_->text(), QString("1f"));
    }

    void comboFiltersItsEditPart() {
        combo_->setFocus();
        // The key goes to the combo box itself, which hands it on to its edit part, so this also
        // covers the way through the combo.
        QCOMPARE(Type(combo_, 'G'), 1);
        QCOMPARE(combo_->currentText(), QString());
        QTest::keyClicks(combo_, "1A");
        QCOMPARE(combo_->currentText(), QString("1A"));
        QCOMPARE(desk_->beeps, 1);
        QCOMPARE(Press(combo_, Qt::Key_Backspace), 0);
        QCOMPARE(combo_->currentText(), QString("1"));
    }

    void comboForwardsModeChanges() {
        QTest::keyClicks(combo_, "1A");
        // The combo hands back the answer of its edit part: false, because "1A" is not decimal,
        // and the text is emptied as in the plain field.
        QVERIFY(!combo_->SetMode(FILTER_DECIMAL));
        QCOMPARE(combo_->currentText(), QString());
        QCOMPARE(combo_->Edit()->Mode(), std::uint8_t{FILTER_DECIMAL});
        QCOMPARE(Type(combo_, '-'), 1);
        QTest::keyClicks(combo_, "123");
        QVERIFY(combo_->SetMode(FILTER_HEX));
        QCOMPARE(combo_->currentText(), QString("123"));
        combo_->SetAllSettings(FILTER_FREE, ValueType::Long, 0, ByteOrder::Raw);
        QCOMPARE(Type(combo_, 'z'), 0);
        QCOMPARE(combo_->currentText(), QString("123z"));
    }

    void enterInTheComboDoesNotGrowTheList() {
        QTest::keyClicks(combo_, "12");
        // An editable QComboBox by default adds the entered text to its list on Return, so the
        // count staying at 0 shows that this is turned off.
        QTest::keyClick(combo_, Qt::Key_Return);
        QCOMPARE(combo_->count(), 0);
    }
};

QTEST_MAIN(FilterEditTest)
#include "filter_edit_test.moc"
