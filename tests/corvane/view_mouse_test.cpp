/*
 * Drives a view with synthetic mouse events and checks the caret, the selection, the active pane
 * and the scrolling that follow. The helpers turn a byte offset into a viewport point and send
 * presses, moves and releases there; the tests then read the state back from the view. In these
 * tests the caret is the fixed end of a selection and SelLength() reaches from it to the moving
 * end, so it can be negative. A press opens a drag that lasts until the release, and the drag
 * tests depend on that order.
 */
#include <QAction>
#include <QMouseEvent>
#include <QtTest>

#include "core/row_layout.h"
#include "core/view_scrolling.h"
#include "corvane/commands/command_ids.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// A point inside the first hex digit (or the character) of a visible byte.
QPoint On(CBytaraView* view, std::int32_t offset, Column column = Column::Hex) {
    return view->PosToPoint(offset, column) + QPoint(1, view->CharHeight() / 2);
}

// Leaves the button down, so the view stays in its drag until a matching Release.
void Press(CBytaraView* view, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, mods, at);
}

void Release(CBytaraView* view, QPoint at) {
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The mouse moved, by default with the left button held.
void MoveHeld(CBytaraView* view, QPoint to, Qt::MouseButtons held = Qt::LeftButton) {
    QWidget* port = view->viewport();
    // Built by hand because the held buttons have to be part of the event. For a move the changed
    // button is NoButton, and the held ones go in the argument after it. sendEvent delivers at
    // once, so callers can check the view straight after.
    QMouseEvent e(QEvent::MouseMove, QPointF(to), QPointF(port->mapToGlobal(to)), Qt::NoButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(port, &e);
}

// The selection as [begin, end).
ByteRange Selected(const CBytaraView* view) { return view->GetSelection().Range(); }

// Where a test clicks in a row.
enum class Spot { FirstDigit, SecondDigit, Character, OffsetColumn, PastRowEnd };

}  // namespace

namespace corvane {
// Stands in the namespace of ByteRange so that QCOMPARE finds it by argument-dependent lookup and
// prints both ranges when they differ.
char* toString(const ByteRange& r) {
    return QTest::toString(QStringLiteral("[%1, %2)").arg(r.begin).arg(r.end));
}
}  // namespace corvane

// Test data columns store their values as QVariant, which needs the metatype. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(corvane::Column)

class ViewMouseTest : public QObject {
    Q_OBJECT
  private slots:
    void clickPutsTheCaretOnTheByteUnderTheMouse_data() {
        QTest::addColumn<int>("row");  // on the screen
        QTest::addColumn<Spot>("spot");
        QTest::addColumn<int>("byte");  // within the row
        QTest::addColumn<int>("offset");
        QTest::addColumn<Column>("pane");
        // A document of 20 bytes: a whole row and 4 bytes of the next.
        QTest::newRow("first digit") << 0 << Spot::FirstDigit << 5 << 5 << Column::Hex;
        QTest::newRow("second digit") << 0 << Spot::SecondDigit << 5 << 5 << Column::Hex;
        QTest::newRow("character") << 0 << Spot::Character << 7 << 7 << Column::Chars;
        QTest::newRow("offset column") << 1 << Spot::OffsetColumn << 0 << 16 << Column::Hex;
        QTest::newRow("past the row end") << 0 << Spot::PastRowEnd << 0 << 15 << Column::Chars;
        // Cell 9 of row 1 would be byte 16 + 9 = 25, beyond the 20 bytes, so the caret goes to 20,
        // the position just after the data.
        QTest::newRow("short last row, past its data")
            << 1 << Spot::SecondDigit << 9 << 20 << Column::Hex;
        // Row 4 has no data, so the column is looked up in the last row instead: 16 + 2 = 18. In
        // the next case 16 + 12 = 28 lies past the end and becomes 20.
        QTest::newRow("below the data, under a byte")
            << 4 << Spot::FirstDigit << 2 << 18 << Column::Hex;
        QTest::newRow("below the data, past its end")
            << 4 << Spot::Character << 12 << 20 << Column::Chars;
    }

    void clickPutsTheCaretOnTheByteUnderTheMouse() {
        QFETCH(int, row);
        QFETCH(Spot, spot);
        QFETCH(int, byte);
        QFETCH(int, offset);
        QFETCH(Column, pane);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(20));
        QVERIFY(view);
        QVERIFY(ed.SizeToRows(view, 8));
        view->ExtendSelection(3);  // a click clears it

        const int cw = view->CharWidth();
        int x = 0;
        switch (spot) {
            case Spot::FirstDigit:
                // The byte is looked up in row 0 for its x alone; the y of the click comes from
                // the row further down.
                x = view->PosToPoint(byte, Column::Hex).x() + 1;
                break;
            case Spot::SecondDigit:
                // One and a half cells in is the middle of the second digit. It still stands for
                // the whole byte, and the caret is expected at the first digit.
                x = view->PosToPoint(byte, Column::Hex).x() + cw + cw / 2;
                break;
            case Spot::Character:
                x = view->PosToPoint(byte, Column::Chars).x() + cw / 2;
                break;
            case Spot::OffsetColumn:
                x = 2 * cw;
                break;
            case Spot::PastRowEnd:
                x = view->LineEndX() + cw / 2;
                break;
        }
        const QPoint at(x, row * view->CharHeight() + view->CharHeight() / 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);

        QCOMPARE(view->CaretPos(), offset);
        QCOMPARE(view->Pane(), pane);
        QCOMPARE(view->SelLength(), 0);
        QVERIFY(!view->IsDragging());
        QCOMPARE(view->CaretPoint(), view->PosToPoint(offset, pane));
    }

    void shiftClickSelectsFromTheCaret_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        // The caret stands on 10.
        QTest::newRow("after the caret") << QList<int>{20} << 10 << 21;
        // The clicked byte is included when it lies after the caret, but not when it lies before
        // it: 20 gives [10, 21), while 5 gives [6, 10).
        QTest::newRow("before the caret") << QList<int>{5} << 6 << 10;
        QTest::newRow("on the caret") << QList<int>{10} << 10 << 11;
        // The second click is measured from the caret at 10, not from the end the first one left,
        // so 15 shrinks the selection to [10, 16).
        QTest::newRow("again, nearer") << QList<int>{20, 15} << 10 << 16;
        QTest::newRow("again, across the caret") << QList<int>{20, 5} << 6 << 10;
    }

    void shiftClickSelectsFromTheCaret() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, begin);
        QFETCH(int, end);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        // A plain click first, to put the fixed end on 10 for the shift clicks.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, On(view, 10));
        QCOMPARE(view->CaretPos(), 10);

        for (int offset : clicks)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              On(view, offset));
        QCOMPARE(view->CaretPos(), 10);  // the fixed end
        QCOMPARE(Selected(view), (ByteRange{begin, end}));
        QCOMPARE(view->CaretPoint(), view->PosToPoint(10, Column::Hex));
    }

    void shiftClickInTheCharacterColumnMovesThePane() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          On(view, 3, Column::Chars));
        QCOMPARE(view->Pane(), Column::Chars);
        // No click came before, so the selection starts from the caret at 0 and takes in byte 3.
        QCOMPARE(Selected(view), (ByteRange{0, 4}));
        QCOMPARE(view->CaretPoint(), view->PosToPoint(0, Column::Chars));
    }

    void dragSelectsUpToTheByteUnderTheMouse_data() {
        QTest::addColumn<QList<int>>("path");  // pressed on the first, released on the last
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        // Unlike a shift click, a drag stops in front of the byte under the mouse: from 3 to 8
        // selects [3, 8), without byte 8. Backwards from 8 to 3 gives the same range with the
        // caret at 8.
        QTest::newRow("forwards") << QList<int>{3, 5, 8} << 3 << 3 << 8;
        QTest::newRow("backwards") << QList<int>{8, 6, 3} << 8 << 3 << 8;
        QTest::newRow("across the start") << QList<int>{8, 12, 3} << 8 << 3 << 8;
        QTest::newRow("onto the next row") << QList<int>{14, 18} << 14 << 14 << 18;
        // Coming back to the pressed byte leaves an empty selection, not one byte.
        QTest::newRow("back to the start") << QList<int>{3, 8, 3} << 3 << 3 << 3;
    }

    void dragSelectsUpToTheByteUnderTheMouse() {
        QFETCH(QList<int>, path);
        QFETCH(int, caret);
        QFETCH(int, begin);
        QFETCH(int, end);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);

        Press(view, On(view, path.first()));
        QVERIFY(view->IsDragging());
        for (int offset : path.mid(1)) {
            MoveHeld(view, On(view, offset));
            // Trembling within the byte changes nothing.
            MoveHeld(view, On(view, offset) + QPoint(view->CharWidth(), 0));
        }
        Release(view, On(view, path.last()));

        QVERIFY(!view->IsDragging());
        QCOMPARE(view->CaretPos(), caret);
        QCOMPARE(Selected(view), (ByteRange{begin, end}));
        // A move without the button changes nothing either.
        MoveHeld(view, On(view, 30), Qt::NoButton);
        QCOMPARE(Selected(view), (ByteRange{begin, end}));
    }

    void dragHeldOutsideScrollsLineByLine_data() {
        QTest::addColumn<bool>("below");
        QTest::addColumn<bool>("release");  // else the mouse comes back in
        QTest::newRow("below, released") << true << true;
        QTest::newRow("below, back inside") << true << false;
        QTest::newRow("above, released") << false << true;
        QTest::newRow("above, back inside") << false << false;
    }

    void dragHeldOutsideScrollsLineByLine() {
        QFETCH(bool, below);
        QFETCH(bool, release);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(100 * 16));
        QVERIFY(view);
        QVERIFY(ed.SizeToRows(view, 10));
        // Scrolling up needs rows above the window, so that case starts at row 50 of 100.
        const int start = below ? 0 : 50;
        ViewFixture::ScrollToRow(view, start);
        QCOMPARE(view->TopRow(), start);

        // Pressed on byte 3 of the fifth row on the screen.
        const int col = 3;
        // This is byte 83 when starting at row 0 and byte 883 when starting at row 50.
        const std::int32_t pressed = (start + 5) * 16 + col;
        Press(view, On(view, pressed));
        QCOMPARE(view->CaretPos(), pressed);
        const int x = On(view, pressed).x();
        const int height = view->viewport()->height();
        // Five pixels beyond the edge, with the button still held, is what starts the scrolling.
        MoveHeld(view, QPoint(x, below ? height + 5 : -5));
        // The first line comes at once, the rest from the timer.
        QCOMPARE(view->TopRow(), below ? start + 1 : start - 1);
        // The timer's value tells the direction: 2 for down, 1 for up, and 0 once it is stopped.
        QCOMPARE(int{view->ScrollTimer()}, below ? 2 : 1);
        // QTRY_VERIFY runs the event loop while it waits, which lets the timer fire. The
        // comparison is not for equality, as more than one line may scroll between two polls.
        if (below)
            QTRY_VERIFY(view->TopRow() >= start + 4);
        else
            QTRY_VERIFY(view->TopRow() <= start - 4);

        // The moving end stays on the row the mouse is beyond: the partly
        // shown row below the window, the top row above it.
        const auto followed = [&] {
            const std::int32_t edgeRow =
                below ? view->TopRow() + view->VisibleRows() : view->TopRow();
            return view->CaretPos() == pressed &&
                   view->CaretPos() + view->SelLength() == edgeRow * 16 + col;
        };
        QVERIFY(followed());

        if (release) {
            Release(view, QPoint(x, below ? height + 5 : -5));
            QVERIFY(!view->IsDragging());
        } else {
            // Back inside, the moving end jumps to the byte under the mouse and the timer stops,
            // though the button is still down and the drag goes on.
            MoveHeld(view, On(view, (view->TopRow() + 5) * 16 + col));
            QCOMPARE(view->CaretPos() + view->SelLength(), (view->TopRow() + 5) * 16 + col);
        }
        QCOMPARE(int{view->ScrollTimer()}, 0);
        const std::int32_t stopped = view->TopRow();
        const std::int32_t end = view->CaretPos() + view->SelLength();
        // The wait runs the event loop, so a timer still alive would show as a moved top row or
        // selection end.
        QTest::qWait(200);
        QCOMPARE(view->TopRow(), stopped);
        QCOMPARE(view->CaretPos() + view->SelLength(), end);
        QCOMPARE(view->CaretPos(), pressed);
        // In this case the drag is still open and has to be ended here, on the byte where the
        // selection already ends.
        if (!release) Release(view, On(view, end));
        QVERIFY(!view->IsDragging());
    }

    void doubleClickSelectsTheValueAtTheByte_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("selected");
        // A document of 12 bytes.
        QTest::newRow("float that fits") << int{ID_DATA_FLOAT} << 8 << 4;
        QTest::newRow("float past the end") << int{ID_DATA_FLOAT} << 10 << 0;
        QTest::newRow("short") << int{ID_DATA_SHORT} << 10 << 2;
        QTest::newRow("double past the end") << int{ID_DATA_DOUBLE} << 5 << 0;
        QTest::newRow("byte, last") << int{ID_DATA_BYTE} << 11 << 1;
    }

    void doubleClickSelectsTheValueAtTheByte() {
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(int, selected);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(12));
        QVERIFY(view);
        // The data type has to be chosen before the double click, since it decides how many bytes
        // are selected.
        ed.Frame().GetCommandAction(command)->trigger();

        const QPoint at = On(view, offset);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(view->CaretPos(), offset);
        QCOMPARE(view->SelLength(), selected);
        // The double click leaves the view dragging, so the moves and the release below belong to
        // the same gesture.
        QVERIFY(view->IsDragging());

        // The hand trembles within the clicked byte before letting go.
        MoveHeld(view, at + QPoint(1, 1));
        // In a plain drag, a move over the pressed byte gives an empty selection. After a double
        // click it must not, or the selected value would be lost to the slightest movement.
        MoveHeld(view, at + QPoint(view->CharWidth(), 0));
        Release(view, at + QPoint(view->CharWidth(), 0));
        QCOMPARE(view->CaretPos(), offset);
        QCOMPARE(view->SelLength(), selected);
    }

    void clickOnABlankBetweenGroupsTakesTheNearerDigit_data() {
        QTest::addColumn<int>("pageSteps");  // to the right, 4 cells each
        QTest::addColumn<int>("lineSteps");  // to the right, 1 cell each
        QTest::addColumn<bool>("rightHalf");
        QTest::addColumn<int>("offset");
        // Groups of 2 bytes: the blank after the second group lies between
        // bytes 3 and 4.
        QTest::newRow("not scrolled, left half") << 0 << 0 << false << 3;
        QTest::newRow("not scrolled, right half") << 0 << 0 << true << 4;
        QTest::newRow("a page right, left half") << 1 << 0 << false << 3;
        QTest::newRow("a page right, right half") << 1 << 0 << true << 4;
        QTest::newRow("a cell right, left half") << 0 << 1 << false << 3;
        QTest::newRow("a cell right, right half") << 0 << 1 << true << 4;
    }

    void clickOnABlankBetweenGroupsTakesTheNearerDigit() {
        QFETCH(int, pageSteps);
        QFETCH(int, lineSteps);
        QFETCH(bool, rightHalf);
        QFETCH(int, offset);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        // The narrow window also gives the horizontal scroll steps below somewhere to go.
        QVERIFY(ed.SizeToRows(view, 3, 30));  // too narrow for a whole row
        for (int i = 0; i < pageSteps; ++i) view->OnHScroll(SB_PAGE_DOWN, 0);
        for (int i = 0; i < lineSteps; ++i) view->OnHScroll(SB_LINE_DOWN, 0);
        const int cw = view->CharWidth();
        // ScrollX() is in pixels: one page step gives 4 * cw, one line step gives cw.
        QCOMPARE(view->ScrollX(), (4 * pageSteps + lineSteps) * cw);

        // The blank is the cell after byte 3's two digits.
        const int blank = view->PosToPoint(3, Column::Hex).x() + 2 * cw;
        // Makes sure that exactly one blank cell separates the two bytes, also when scrolled, as
        // PosToPoint() follows the scroll position.
        QCOMPARE(view->PosToPoint(4, Column::Hex).x(), blank + cw);
        QVERIFY(blank > 0);
        // Takes the outermost pixels of the blank: its first belongs to byte 3, its last to byte
        // 4. The y lies in row 1, hence the 16 added below, giving 19 or 20.
        const QPoint at(rightHalf ? blank + cw - 1 : blank, view->CharHeight() + 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(view->CaretPos(), 16 + offset);
        QCOMPARE(view->Pane(), Column::Hex);
        QCOMPARE(view->CaretPoint(), view->PosToPoint(16 + offset, Column::Hex));
    }
};

QTEST_MAIN(ViewMouseTest)
#include "view_mouse_test.moc"
