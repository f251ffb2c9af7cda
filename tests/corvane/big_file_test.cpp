#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/view_scrolling.h"
#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/compare_dlg.h"
#include "corvane/dialogs/goto_dlg.h"
#include "corvane/dialogs/insert_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "corvane/panels/differences_dlg.h"
#include "corvane/view/bytara_view.h"
#include "support/command_dialog.h"
#include "support/dialog_controls.h"
#include "support/sparse_test_file.h"
#include "support/view_fixture.h"
#include "ui/filter_edit.h"

using namespace corvane;

namespace {

// Larger than any document held in memory, and past 4 GiB.
constexpr std::int64_t kSize = 5 * kGiB;
const QList<SparseIsland> kIslands = BigFileIslands(kSize);

// Whether the field's text area holds all 16 of the widest hex digits.
bool Holds16Digits(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    int widest = 0;
    for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
        widest = std::max(widest, field->fontMetrics().horizontalAdvance(QString(16, digit)));
    // Less the text's own margin of 2 pixels on either side.
    return widest <= text.width() - 4;
}

}  // namespace

class BigFileTest : public QObject {
    Q_OBJECT
    // One file for every test: each edits only its document, never the file.
    std::unique_ptr<SparseTestFile> m_file;

  private slots:
    void initTestCase() {
        m_file = std::make_unique<SparseTestFile>(QStringLiteral("big-file"), kSize, kIslands);
        if (!m_file->WhyNot().isEmpty()) QSKIP(qPrintable(m_file->WhyNot()));
    }
    void cleanupTestCase() { m_file.reset(); }

    void aFileTooLargeForMemoryIsMappedAndEdited() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(m_file->Path());
        QVERIFY(view);
        CBytaraDoc* doc = view->GetDocument();
        // Mapped at once: no progress window, no message.
        QVERIFY(doc->IsMapped());
        QVERIFY(ed.desk.questions.empty());
        QVERIFY(ed.desk.modals.empty());
        QCOMPARE(doc->GetSize(), kSize);
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("5368709120 bytes"));
        QCOMPARE(doc->ByteAt(2 * kGiB - 1), std::uint8_t{'2'});
        QCOMPARE(doc->ByteAt(kGiB), std::uint8_t{0});  // a hole

        // Ctrl+End: the last byte, past every 32-bit offset.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->CaretPos(), kSize - 1);
        QCOMPARE(view->TopRow() + view->VisibleRows(), doc->RowCount());
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 13FFFFFFF"));
        ed.Frame().GetCommandAction(ID_OFFSET_DECIMAL)->trigger();
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 5368709119"));

        // Overwriting the last byte, then inserting before it.
        ViewFixture::Type(view, QStringLiteral("4a"));
        QCOMPARE(doc->ByteAt(kSize - 1), std::uint8_t{0x4A});
        QCOMPARE(view->CaretPos(), kSize - 1);
        ed.Settings().ChangeGeneral([](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Insert);
        ViewFixture::Type(view, QStringLiteral("21"));
        QCOMPARE(doc->GetSize(), kSize + 1);
        QCOMPARE(doc->ByteAt(kSize - 1), std::uint8_t{0x21});
        QCOMPARE(doc->ByteAt(kSize), std::uint8_t{0x4A});
        QVERIFY(doc->IsModified());
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("5368709121 bytes"));

        // A selection over the 2 GiB line counts in 64 bits.
        view->SelectRange(kGiB, kGiB + 3);
        QCOMPARE(view->GetSelection().Length(), kGiB + 3);
        ed.Frame().GetCommandAction(ID_OFFSET_DECIMAL)->trigger();
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Sel: 1073741827 bytes"));

        // Undo takes every edit back.
        for (int i = 0; i < 4 && doc->CanUndo(); ++i)
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->GetSize(), kSize);
        QCOMPARE(doc->ByteAt(kSize - 1), std::uint8_t{'l'});
    }

    void theOffsetColumnWidensForTheLastOffset() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(m_file->Path());
        QVERIFY(view);
        // 13FFFFFFF: nine hex digits; 5368709119: ten decimal ones.
        QCOMPARE(view->Layout().offsetChars, 9);
        const int cw = view->CharWidth();
        QCOMPARE(view->HexColumnX(), 10 * cw);
        ed.Frame().GetCommandAction(ID_OFFSET_DECIMAL)->trigger();
        QCOMPARE(view->Layout().offsetChars, 10);
        QCOMPARE(view->HexColumnX(), 11 * cw);
        QVERIFY(ed.SizeToRows(view, 8));

        // A click lands on the byte under it, in both columns, past 4 GiB.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        const std::int64_t target = kSize - 3 * 16 + 5;
        for (Column column : {Column::Hex, Column::Chars}) {
            const QPoint at = view->PosToPoint(target, column) + QPoint(1, 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QCOMPARE(view->CaretPos(), target);
            QCOMPARE(view->Pane(), column);
        }

        // The thumb keeps 0..32767; a released thumb goes to its row, and
        // PageDown from there moves by the window's rows exactly.
        QScrollBar* bar = view->verticalScrollBar();
        QCOMPARE(bar->maximum(), 32767);
        QCOMPARE(bar->value(), 32766);  // trunc(lastTop / rows * 32767)
        bar->setSliderDown(true);
        bar->setSliderPosition(16384);
        bar->setSliderDown(false);
        const std::int64_t row = RowFromThumb(16384, view->TotalRows());
        QCOMPARE(view->TopRow(), row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->PosToPoint(row * 16, Column::Hex) + QPoint(1, 1));
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->TopRow(), row + view->VisibleRows());
        QCOMPARE(view->CaretPos(), (row + view->VisibleRows()) * 16);

        // The width stays while the document shrinks.
        QVERIFY(view->GetDocument()->Delete(0, 4 * kGiB, view) == EditResult::Done);
        QCOMPARE(view->Layout().offsetChars, 10);
        ed.Frame().GetCommandAction(ID_OFFSET_HEX)->trigger();
        QCOMPARE(view->Layout().offsetChars, 8);
    }

    void goToInsertAndCompareRead64BitValues() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(m_file->Path());
        QVERIFY(view);
        CBytaraDoc* doc = view->GetDocument();

        // Goto past 4 GiB with all 16 hex digits typed, in a field that
        // shows them all.
        RunCommandDialog<CGotoDlg>(ed, ID_EDIT_GOTO, [](CGotoDlg& d) {
            QVERIFY(Choose(&d, "1012"));  // Hex
            QVERIFY(Choose(&d, "1007"));  // from the beginning
            auto* entry = Control<CFilterEdit>(&d, "1010");
            entry->clear();
            QTest::keyClicks(entry, QStringLiteral("0000000100000010"));
            QCOMPARE(entry->text(), QString("0000000100000010"));
            QVERIFY(Holds16Digits(entry));
            QTest::keyClick(entry, Qt::Key_Return);
        });
        QCOMPARE(view->CaretPos(), std::int64_t{0x100000010});
        // In decimal, and back from the end; a value past 64 bits holds at
        // the limit, which is past the document: refused with a beep.
        RunCommandDialog<CGotoDlg>(ed, ID_EDIT_GOTO, [](CGotoDlg& d) {
            QVERIFY(Choose(&d, "1011"));  // Dec
            QVERIFY(Choose(&d, "1008"));  // back from the end
            Retype(Control<CFilterEdit>(&d, "1010"), QStringLiteral("4294967296"));
            QTest::keyClick(Control<CFilterEdit>(&d, "1010"), Qt::Key_Return);
        });
        QCOMPARE(view->CaretPos(), kSize - 4 * kGiB);
        const int beeps = ed.desk.beeps;
        RunCommandDialog<CGotoDlg>(ed, ID_EDIT_GOTO, [](CGotoDlg& d) {
            QVERIFY(Choose(&d, "1007"));
            Retype(Control<CFilterEdit>(&d, "1010"), QStringLiteral("9999999999999999999"));
            QTest::keyClick(Control<CFilterEdit>(&d, "1010"), Qt::Key_Return);
            d.reject();
        });
        QCOMPARE(ed.desk.beeps, beeps + 1);
        QCOMPARE(view->CaretPos(), kSize - 4 * kGiB);

        // Insert Bytes of 5 GiB: a count no 32-bit field could hold.
        ed.Settings().ChangeGeneral([](GeneralSettings& g) { g.warnInsDel = 0; });
        view->GoToOffset(16);
        RunCommandDialog<CInsertDlg>(ed, ID_EDIT_INSERT_BYTES, [](CInsertDlg& d) {
            QVERIFY(Choose(&d, "1012"));  // Hex
            Retype(Control<CFilterEdit>(&d, "1037"), QStringLiteral("140000000"));
            Retype(Control<CFilterEdit>(&d, "1041"), QStringLiteral("AB"));
            QTest::keyClick(Control<CFilterEdit>(&d, "1037"), Qt::Key_Return);
        });
        QCOMPARE(doc->GetSize(), 2 * kSize);
        QCOMPARE(doc->ByteAt(16), std::uint8_t{0xAB});
        QCOMPARE(doc->ByteAt(16 + kSize - 1), std::uint8_t{0xAB});
        QCOMPARE(doc->ByteAt(16 + kSize), std::uint8_t{0});  // the hole after the head
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->GetSize(), kSize);

        // Compare the file's tail with its head: they differ at once, past
        // 4 GiB on the first side.
        RunCommandDialog<CCompareDlg>(ed, ID_TOOLS_COMPARE, [](CCompareDlg& d) {
            QVERIFY(Choose(&d, "1013"));  // Hex
            Retype(Control<CFilterEdit>(&d, "1023"), QStringLiteral("13FFFFFFC"));
            Retype(Control<CFilterEdit>(&d, "1011"), QStringLiteral("0"));
            QTest::keyClick(Control<CFilterEdit>(&d, "1011"), Qt::Key_Return);
        });
        QCOMPARE(ed.App().ComparePair().File1().offset, kSize - 4);
        QCOMPARE(ed.App().ComparePair().File2().offset, std::int64_t{0});

        // The Differences window's offsets show 16 digits too.
        CDifferencesDlg differences(view);
        differences.SetDocuments({doc});
        differences.show();
        auto* offset = differences.findChild<CFilterEdit*>(QStringLiteral("offset1"));
        QVERIFY(offset);
        QVERIFY(Holds16Digits(offset));
    }
};

QTEST_MAIN(BigFileTest)
#include "big_file_test.moc"
