/*
 * Checks that byte marks set on a document show as coloured cells in its views, and that they
 * react to edits. One CDocMarks object, reached through the document, serves two windows; the
 * first test sets and clears its roles and samples cell colours in both. The second compares the
 * stored ranges and counts marksChanged signals, without looking at pixels.
 */
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/cell_colour.h"
#include "support/paint_spy.h"
#include "support/view_fixture.h"

using namespace corvane;

class ViewMarksTest : public QObject {
    Q_OBJECT
  private slots:
    void marksAreDrawnInEveryWindowOfTheDocumentAndGoWhenCleared() {
        ViewFixture fx;
        CBytaraView* first = fx.OpenView(ViewFixture::Counting(4096));
        QVERIFY(first);
        QVERIFY(fx.SizeToRows(first, 8));
        QVERIFY(fx.Run(ID_WINDOW_NEW));
        CBytaraView* second = fx.ActiveChild()->GetView();
        QVERIFY(second != first);
        QVERIFY(fx.SizeToRows(second, 8));
        // Sampled before a mark exists, as the baseline for the comparisons below.
        const QColor plain = CellColour(second, 19);
        QCOMPARE(CellColour(first, 19), plain);

        // The spy has to be in place before Set, or the repaint it waits for could pass unseen.
        PaintSpy spy(second->viewport());
        CDocMarks& marks = fx.ActiveDocument()->Marks();
        QSignalSpy changed(&marks, &CDocMarks::marksChanged);
        // Bytes 18..20 of row 1, and a million marks far below the window.
        std::vector<MarkRange> hits{{18, 21}};
        for (std::int64_t i = 0; i < 1'000'000; ++i) hits.push_back({4000, 4001});
        marks.Set(MarkRole::FindHits, ByteMarks(std::move(hits)));
        QCOMPARE(changed.count(), 1);
        const QRect row1(0, second->CharHeight(), second->viewport()->width(),
                         second->CharHeight());
        QTRY_VERIFY(spy.Covers(row1));

        for (CBytaraView* view : {first, second}) {
            const QColor marked = CellColour(view, 19);
            QVERIFY2(marked != plain, qPrintable(marked.name()));
            QCOMPARE(CellColour(view, 19, Column::Chars), marked);
            // Ranges are half open: {18, 21} colours 18, 19 and 20, so the neighbours 17 and 21
            // stay plain.
            QCOMPARE(CellColour(view, 17), plain);
            QCOMPARE(CellColour(view, 21), plain);
        }
        // Another role has a colour of its own.
        marks.Set(MarkRole::Differences, ByteMarks({{33, 34}}));
        QVERIFY(CellColour(first, 33) != plain);
        QVERIFY(CellColour(first, 33) != CellColour(first, 19));

        // The selection inverts a marked byte as it does any other.
        first->SelectRange(19, 1);
        const QColor selected = CellColour(first, 19);
        QVERIFY(selected != CellColour(second, 19));

        // Clearing one role leaves the other: byte 33 keeps its Differences colour.
        marks.Clear(MarkRole::FindHits);
        QCOMPARE(CellColour(second, 19), plain);
        QVERIFY(CellColour(second, 33) != plain);
    }

    void marksFromAChangeOfLengthOnwardsGoAndAnOverwriteKeepsThem() {
        ViewFixture fx;
        CBytaraView* view = fx.OpenView(ViewFixture::Counting(256));
        QVERIFY(view);
        CBytaraDoc* doc = fx.ActiveDocument();
        CDocMarks& marks = doc->Marks();
        marks.Set(MarkRole::FindHits, ByteMarks({{2, 4}, {40, 42}}));
        QSignalSpy changed(&marks, &CDocMarks::marksChanged);

        // Byte 41 lies inside {40, 42}, but the length stays the same, so the mark stays and no
        // signal is sent.
        QCOMPARE(doc->Overwrite(41, 0xEE), EditResult::Done);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(marks.Of(MarkRole::FindHits), ByteMarks({{2, 4}, {40, 42}}));

        const std::uint8_t one = 0x55;
        // {2, 4} ends before offset 10 and stays; {40, 42} lies behind it and is dropped, with one
        // signal for the change.
        QCOMPARE(doc->Insert(10, {&one, 1}), EditResult::Done);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(marks.Of(MarkRole::FindHits), ByteMarks({{2, 4}}));
        // Byte 0 comes before {2, 4}, so the last remaining mark goes too.
        QCOMPARE(doc->Delete(0, 1, view), EditResult::Done);
        QVERIFY(!marks.Any());
    }
};

QTEST_MAIN(ViewMarksTest)
#include "view_marks_test.moc"
