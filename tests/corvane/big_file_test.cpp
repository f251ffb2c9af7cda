#include <QApplication>
#include <QScrollBar>
#include <QtTest>
#include <cstdint>

#include "core/view_scrolling.h"
#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/sparse_test_file.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
// Larger than any document held in memory, and past 4 GiB.
constexpr std::int64_t kSize = 5 * kGiB;
// Data at the start, across the 2 GiB line and at the very end.
const QList<SparseIsland> kIslands = {
    {0, QByteArray("head of the file")},
    {2 * kGiB - 8, QByteArray("across 2 GiB....")},
    {kSize - 4, QByteArray("tail")},
};

}  // namespace

class BigFileTest : public QObject {
    Q_OBJECT
  private slots:
    void aFileTooLargeForMemoryIsMappedAndEdited() {
        SparseTestFile file(QStringLiteral("big-open"), kSize, kIslands);
        if (!file.WhyNot().isEmpty()) QSKIP(qPrintable(file.WhyNot()));
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(file.Path());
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
        SparseTestFile file(QStringLiteral("big-offsets"), kSize, kIslands);
        if (!file.WhyNot().isEmpty()) QSKIP(qPrintable(file.WhyNot()));
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(file.Path());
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
};

QTEST_MAIN(BigFileTest)
#include "big_file_test.moc"
