#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <optional>

#include "core/filter_rules.h"
#include "core/mem_block.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/insert_commands.h"
#include "corvane/dialogs/insert_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/dialog_controls.h"
#include "support/view_fixture.h"
#include "support/when_modal.h"
#include "ui/filter_edit.h"

using namespace corvane;

namespace {

constexpr const char* COUNT = "1037";
constexpr const char* FILL = "1041";
constexpr const char* HEX = "1012";
constexpr const char* DEC = "1011";

const QString kNoMemory = QStringLiteral(
    "Not enough memory to perform desired operation, please close some applicatons and try "
    "again.");

void InsertKey(CBytaraView* view) { QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier); }

CFilterEdit* Field(QWidget* d, const char* name) { return Control<CFilterEdit>(d, name); }

// Fills in the open dialog (base, count, fill byte) and presses Enter.
auto Insert(const char* base, const QString& count, const QString& fill) {
    return LiveModal([=](QDialog* d) {
        QVERIFY(Choose(d, base));
        Retype(Field(d, COUNT), count);
        Retype(Field(d, FILL), fill);
        QTest::keyClick(d, Qt::Key_Return);
    });
}

// What the dialog shows when it opens.
struct Shown {
    bool hex = false;
    QString count;
    QString fill;
};
Shown ShownAtNextOpening(ViewFixture& ed, CBytaraView* view) {
    Shown shown;
    ed.desk.onModal = LiveModal([&](QDialog* d) {
        shown = {Control<QRadioButton>(d, HEX)->isChecked(), Field(d, COUNT)->text(),
                 Field(d, FILL)->text()};
        QTest::keyClick(d, Qt::Key_Escape);
    });
    InsertKey(view);
    return shown;
}

}  // namespace

class InsertBytesTest : public QObject {
    Q_OBJECT
  private slots:
    void opensInTheViewsOffsetBaseWithTheFocusOnTheCount_data() {
        QTest::addColumn<bool>("decimalOffsets");
        QTest::newRow("hex offsets") << false;
        QTest::newRow("decimal offsets") << true;
    }
    void opensInTheViewsOffsetBaseWithTheFocusOnTheCount() {
        QFETCH(bool, decimalOffsets);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abc"));
        QVERIFY(view);
        if (decimalOffsets) QVERIFY(ed.Run(ID_OFFSET_DECIMAL));
        bool seen = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            QVERIFY(qobject_cast<CInsertDlg*>(d));
            QCOMPARE(d->objectName(), QString("123"));
            QCOMPARE(d->windowTitle(), QString("Insert Bytes"));
            QCOMPARE(Control<QRadioButton>(d, HEX)->isChecked(), !decimalOffsets);
            QCOMPARE(Control<QRadioButton>(d, DEC)->isChecked(), decimalOffsets);
            QCOMPARE(Field(d, COUNT)->Mode(), decimalOffsets ? FILTER_DECIMAL : FILTER_HEX);
            QCOMPARE(Field(d, COUNT)->text(), QString("1"));
            QCOMPARE(Field(d, COUNT)->maxLength(), 12);
            QCOMPARE(Field(d, FILL)->text(), QString("0"));
            QCOMPARE(Field(d, FILL)->Mode(), std::uint8_t{16});
            QCOMPARE(Field(d, FILL)->maxLength(), 2);
            QCOMPARE(d->focusWidget(), Field(d, COUNT));
            QVERIFY(Control<QPushButton>(d, "1")->isDefault());
            seen = true;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        InsertKey(view);
        QVERIFY(seen);
        QVERIFY(ed.desk.modals[0].texts.contains("Bytes will be inserted at current position"));
        QCOMPARE(ed.Bytes(), QByteArray("abc"));
    }

    void insertsTheCountOfTheFillByteAtTheCaretAndUndoTakesItBack() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(8));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        view->MoveCaretTo(6, Column::Hex);
        QTest::keyClick(view, Qt::Key_Delete);  // an older edit to undo
        view->MoveCaretTo(3, Column::Hex);

        ed.desk.onModal = Insert(HEX, "10", "80");
        InsertKey(view);
        QByteArray want = ViewFixture::Counting(8);
        want.remove(6, 1);
        want.insert(3, QByteArray(16, static_cast<char>(0x80)));
        QCOMPARE(ed.Bytes(), want);
        QCOMPARE(view->CaretPos(), 3);
        QVERIFY(ed.ActiveDocument()->GetTitle().endsWith('*'));
        QVERIFY(ed.desk.waitCursorUses > 0);
        const std::vector<CUndoRecord> records = ed.UndoRecords();
        QCOMPARE(records.size(), std::size_t{2});
        QCOMPARE(records[1].kind, UNDO_INSERT);
        QCOMPARE(records[1].offset, 3);
        QCOMPARE(records[1].length, 16);

        // The next opening shows the values of this one.
        const Shown shown = ShownAtNextOpening(ed, view);
        QVERIFY(shown.hex);
        QCOMPARE(shown.count, QString("10"));
        QCOMPARE(shown.fill, QString("80"));

        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        want.remove(3, 16);
        QCOMPARE(ed.Bytes(), want);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(8));
    }

    void countsAndFillBytes_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QByteArray>("inserted");
        QTest::newRow("10 in Dec") << DEC << "10"
                                   << "7f" << QByteArray(10, 0x7f);
        QTest::newRow("empty fill is 0") << HEX << "3"
                                         << "" << QByteArray(3, 0);
        QTest::newRow("empty count is 0") << DEC << ""
                                          << "1" << QByteArray();
        QTest::newRow("negative inserts nothing") << DEC << "-5"
                                                  << "1" << QByteArray();
    }
    void countsAndFillBytes() {
        QFETCH(QString, base);
        QFETCH(QString, count);
        QFETCH(QString, fill);
        QFETCH(QByteArray, inserted);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("ab"));
        QVERIFY(view);
        view->MoveCaretTo(1, Column::Hex);
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            QVERIFY(Choose(d, base.toLatin1().constData()));
            Retype(Field(d, COUNT), count);
            QCOMPARE(Field(d, COUNT)->text(), count);
            Retype(Field(d, FILL), fill);
            QTest::keyClick(d, Qt::Key_Return);
        });
        InsertKey(view);
        QCOMPARE(ed.Bytes(), QByteArray("a") + inserted + QByteArray("b"));
        QCOMPARE(ed.ActiveDocument()->IsModified(), !inserted.isEmpty());
        QCOMPARE(ed.desk.beeps, 0);
        QVERIFY(ed.desk.questions.empty());

        // Only a count above 0 is kept for the next opening.
        const Shown shown = ShownAtNextOpening(ed, view);
        QCOMPARE(shown.count,
                 inserted.isEmpty() ? QString("1") : QString::number(inserted.size(), 16));
    }

    void aCountThatIsNotANumberBeepsAndEmptiesTheField_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("pasted");  // else typed
        QTest::newRow("past the 32-bit range in Dec") << DEC << "4294967295" << false;
        QTest::newRow("past the 32-bit range in Hex") << HEX << "100000010" << false;
        QTest::newRow("a letter pasted in") << DEC << "12x" << true;
    }
    void aCountThatIsNotANumberBeepsAndEmptiesTheField() {
        QFETCH(QString, base);
        QFETCH(QString, count);
        QFETCH(bool, pasted);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("ab"));
        QVERIFY(view);
        if (pasted) QGuiApplication::clipboard()->setText(count);
        bool stayedOpen = false;
        QString left = "?";
        bool focusOnCount = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            QVERIFY(Choose(d, base.toLatin1().constData()));
            if (pasted) {
                Retype(Field(d, COUNT), "");
                QTest::keyClick(Field(d, COUNT), Qt::Key_V, Qt::ControlModifier);
            } else {
                Retype(Field(d, COUNT), count);
            }
            QCOMPARE(Field(d, COUNT)->text(), count);
            Retype(Field(d, FILL), "55");
            QTest::keyClick(d, Qt::Key_Return);
            stayedOpen = d->isVisible();
            left = Field(d, COUNT)->text();
            focusOnCount = d->focusWidget() == Field(d, COUNT);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        InsertKey(view);
        QVERIFY(stayedOpen);
        QCOMPARE(left, QString());
        QVERIFY(focusOnCount);
        QCOMPARE(ed.desk.beeps, 1);
        QCOMPARE(ed.Bytes(), QByteArray("ab"));
        // The fill byte was taken before the count was read, and stays.
        QCOMPARE(ed.App().Inserting().Params().insertFill, std::uint8_t{0x55});
        QCOMPARE(ShownAtNextOpening(ed, view).fill, QString("55"));
    }

    void aCountThatCannotBeHadChangesNothingAndSaysSo_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("memoryLimit");  // 0: none
        QTest::newRow("past the largest document") << "7ffffffe" << 0;
        QTest::newRow("no memory") << "10000" << 4096;
    }
    void aCountThatCannotBeHadChangesNothingAndSaysSo() {
        QFETCH(QString, count);
        QFETCH(int, memoryLimit);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(8));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Delete);  // an older edit to undo
        std::optional<CapacityLimitForTesting> limit;
        if (memoryLimit > 0) limit.emplace(memoryLimit);

        ed.desk.onModal = Insert(HEX, count, "1");
        InsertKey(view);
        limit.reset();
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNoMemory});
        QCOMPARE(ed.desk.questions[0].waitCursorDepth, 0);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(8).mid(1));
        QCOMPARE(ed.UndoRecords().size(), std::size_t{1});
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(8));
    }

    void insertEndsAHalfTypedByte() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(8));
        QVERIFY(view);
        view->MoveCaretTo(2, Column::Hex);
        QTest::keyClick(view, '4');
        ed.desk.onModal = Insert(HEX, "1", "aa");
        InsertKey(view);
        QVERIFY(!view->IsLowNibble());
        QTest::keyClick(view, '9');  // the first digit of the new byte
        QCOMPARE(static_cast<quint8>(ed.Bytes()[2]), quint8{0x9a});
        QCOMPARE(static_cast<quint8>(ed.Bytes()[3]), quint8{0x42});
    }

    void insertNeedsAWritableDocument() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("ab"));
        QVERIFY(view);
        QVERIFY(ed.Frame().GetCommandAction(ID_EDIT_INSERT_BYTES)->isEnabled());
        ed.ActiveDocument()->SetReadOnly(true);
        QVERIFY(!ed.Frame().GetCommandAction(ID_EDIT_INSERT_BYTES)->isEnabled());
        InsertKey(view);
        QVERIFY(ed.desk.modals.empty());
        QCOMPARE(ed.Bytes(), QByteArray("ab"));
    }
};

QTEST_MAIN(InsertBytesTest)
#include "insert_bytes_test.moc"
