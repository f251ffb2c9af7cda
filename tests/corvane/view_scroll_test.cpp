/*
 * Drives a hex view through its scroll bars, the mouse wheel and the keyboard, then checks the top
 * row, caret, selection and painted area that result. Every test builds its own ViewFixture, so no
 * state passes from one to the next; most open 1600 bytes in a window cut to ten whole rows.
 * Positions that a later paint may still correct are polled, while those that must hold at once
 * are compared directly. The paint tests let pending paints run before they attach a spy, so that
 * what it collects comes from the step under test.
 */
#include <QAction>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "core/row_layout.h"
#include "core/selection.h"
#include "core/view_scrolling.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/edit_commands.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/paint_spy.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

constexpr int kRows = 100;
// Sixteen bytes to a row make 1600 bytes. The tables below spell out positions worked from this
// size and a ten-row window, such as the last byte 1599 and the last top row 90, so they have to
// change together with it.
constexpr int kSize = kRows * 16;

// Lets every pending paint happen.
void Settle(CBytaraView* view) {
    // update() only queues a paint; the wait runs the event loop so that it is delivered. Without
    // this, paints left over from opening or resizing would be counted by a spy attached next.
    view->viewport()->update();
    QTest::qWait(50);
}

// The delta is an angle, 120 for one notch, and the pixel delta stays empty. sendEvent delivers
// the event before it returns, so callers can compare the new position right away.
void Wheel(CBytaraView* view, QPoint delta) {
    const QPointF at(20, 20);
    QWheelEvent e(at, view->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &e);
}

// Drags a bar's thumb to position, then lets it go; false when the view
// moved before the thumb was let go.
bool DragThumb(CBytaraView* view, QScrollBar* bar, int position) {
    const std::int32_t top = view->TopRow();
    const std::int32_t x = view->ScrollX();
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    // Painting while the thumb is still held gives a view that corrects itself in its paint code
    // the chance to move, so the comparison below covers that too.
    view->viewport()->repaint();
    const bool stayed =
        view->TopRow() == top && view->ScrollX() == x && bar->sliderPosition() == position;
    // Letting go is what makes the view follow, which is why stayed is worked out before this line
    // and not after it.
    bar->setSliderDown(false);
    return stayed;
}

}  // namespace

// QTest carries the values of a data table through the meta-type system, so addColumn and QFETCH
// need these types declared. The macro belongs at global scope, outside any namespace.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(corvane::Column)

class ViewScrollTest : public QObject {
    Q_OBJECT
  private:
    // The 100 rows of a document in a window of 10 whole rows.
    static CBytaraView* OpenHundredRows(ViewFixture& ed, int cells = 0) {
        // Failure comes back as nullptr because QVERIFY expands to a plain return and cannot be
        // used in a function that returns a value. Callers check the pointer before using it.
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(kSize));
        if (!view || !ed.SizeToRows(view, 10, cells)) return nullptr;
        return view;
    }

  private slots:
    void verticalBarStaysWithinTheLastPage() {
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed);
        QVERIFY(view);
        QScrollBar* bar = view->verticalScrollBar();

        // The thumb let go at the bottom shows rows 90 to 99.
        QVERIFY(DragThumb(view, bar, VSCROLL_RANGE));
        // With 10 of 100 rows in the window, 90 is the last top row. The bar is then set from the
        // row, so its value is compared with ThumbFromRow and not with the place where the thumb
        // was dropped.
        QCOMPARE(view->TopRow(), 90);
        QCOMPARE(bar->value(), ThumbFromRow(90, kRows, 10));
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(view->TopRow(), 90);

        // A thumb let go where it stands for the same row goes back to the
        // view's position.
        ViewFixture::ScrollToRow(view, 0);
        QVERIFY(DragThumb(view, bar, 100));
        QCOMPARE(view->TopRow(), 0);
        QCOMPARE(bar->value(), 0);

        // A page down from 85 goes one row past the last top row; the next
        // paint brings it back and repaints the whole window.
        ViewFixture::ScrollToRow(view, 85);
        Settle(view);
        PaintSpy spy(view->viewport());
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A page is the 10 visible rows, so 85 becomes 95. This has to be compared before the
        // event loop runs again, since the paint that brings the view back to 90 comes from there.
        QCOMPARE(view->TopRow(), 95);
        QTRY_COMPARE(view->TopRow(), 90);
        QTRY_VERIFY(spy.Covers(view->viewport()->rect()));
        QCOMPARE(bar->value(), ThumbFromRow(90, kRows, 10));
    }

    void horizontalBarStepsByCells() {
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed, 30);
        QVERIFY(view);
        QScrollBar* bar = view->horizontalScrollBar();
        // The 30 cells asked for must be too narrow for a whole row, or there would be no range to
        // scroll and the steps below would show nothing.
        QVERIFY(bar->isVisible());
        const int cw = view->CharWidth();

        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A page sideways is four cells and a line is one, so the view goes from 0 to 4 and then
        // back to 3.
        QCOMPARE(view->ScrollX(), 4 * cw);
        QCOMPARE(bar->value(), 4 * cw);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(view->ScrollX(), 3 * cw);
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        // Four cells back from cell 3 would be -1; the view stops at 0 instead.
        QCOMPARE(view->ScrollX(), 0);
        QCOMPARE(bar->value(), 0);

        // The thumb is followed once let go, onto the nearer cell (half a
        // cell rounds up), and the thumb goes where the view now stands.
        QVERIFY(DragThumb(view, bar, 5 * cw + (cw + 1) / 2));
        // With a cell of 8 pixels the thumb is dropped at 40 + 4 = 44 and the view goes to 48.
        // With 9 pixels it is 45 + 5 = 50, and the view goes to 54. Adding 1 before halving keeps
        // an odd width from falling just short of the middle.
        QCOMPARE(view->ScrollX(), 6 * cw);
        QCOMPARE(bar->value(), 6 * cw);
        QVERIFY(DragThumb(view, bar, 6 * cw + 1));
        // One pixel past cell 6 is nearer to cell 6, so the view stays and the thumb is pulled
        // back by that pixel.
        QCOMPARE(view->ScrollX(), 6 * cw);
        QCOMPARE(bar->value(), 6 * cw);
    }

    void wheelNotchMovesThreeLines() {
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed, 30);
        QVERIFY(view);
        Wheel(view, QPoint(0, -QWheelEvent::DefaultDeltasPerStep));
        // A negative angle scrolls down. One notch gives 3 rows, two notches in one event give 6
        // more, and one notch up takes 3 off: 3, 9, 6.
        QCOMPARE(view->TopRow(), 3);
        Wheel(view, QPoint(0, -2 * QWheelEvent::DefaultDeltasPerStep));
        QCOMPARE(view->TopRow(), 9);
        Wheel(view, QPoint(0, QWheelEvent::DefaultDeltasPerStep));
        QCOMPARE(view->TopRow(), 6);
        // Tilted sideways: three cells.
        Wheel(view, QPoint(-QWheelEvent::DefaultDeltasPerStep, 0));
        QCOMPARE(view->ScrollX(), 3 * view->CharWidth());
        QCOMPARE(view->horizontalScrollBar()->value(), 3 * view->CharWidth());
        Wheel(view, QPoint(QWheelEvent::DefaultDeltasPerStep, 0));
        QCOMPARE(view->ScrollX(), 0);
    }

    void navigationKeysMoveTheCaret_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("wantCaret");
        QTest::addColumn<int>("wantTop");
        // 1600 bytes, 10 whole rows in the window.
        QTest::newRow("down within the window") << Qt::Key_Down << 0 << 3 << 19 << 0;
        // Byte 147 is in row 9, the last whole row. Sixteen further is 163 in row 10, so the
        // window has to start at row 1 to show it whole.
        QTest::newRow("down on the last whole row") << Qt::Key_Down << 0 << 147 << 163 << 1;
        // 1590 + 16 = 1606 is past the end, so the caret goes to the last byte instead of staying
        // where it is. Up from byte 5 ends at 0 in the same way.
        QTest::newRow("down on the last row") << Qt::Key_Down << 90 << 1590 << 1599 << 90;
        QTest::newRow("up on the top row") << Qt::Key_Up << 5 << 82 << 66 << 4;
        QTest::newRow("up within the first row") << Qt::Key_Up << 0 << 5 << 0 << 0;
        QTest::newRow("right into the partial row") << Qt::Key_Right << 0 << 159 << 160 << 1;
        QTest::newRow("right on the last byte") << Qt::Key_Right << 90 << 1599 << 1599 << 90;
        QTest::newRow("left above the top row") << Qt::Key_Left << 5 << 80 << 79 << 4;
        QTest::newRow("left on the first byte") << Qt::Key_Left << 0 << 0 << 0 << 0;
        // A page is 10 * 16 = 160 bytes. The caret and the window are cut off separately: 1500 +
        // 160 stops at 1599, and 85 + 10 stops at row 90.
        QTest::newRow("page down near the end") << Qt::Key_PageDown << 85 << 1500 << 1599 << 90;
        // Away from the ends both move by a full page, 330 + 160 = 490 and 20 + 10 = 30, so the
        // caret keeps its line in the window.
        QTest::newRow("page down") << Qt::Key_PageDown << 20 << 330 << 490 << 30;
        QTest::newRow("page up near the start") << Qt::Key_PageUp << 3 << 100 << 0 << 0;
        QTest::newRow("page up") << Qt::Key_PageUp << 40 << 700 << 540 << 30;
        QTest::newRow("home") << Qt::Key_Home << 50 << 850 << 0 << 0;
        QTest::newRow("end") << Qt::Key_End << 0 << 3 << 1599 << 90;
        // The caret after the last byte.
        QTest::newRow("right after the end") << Qt::Key_Right << 90 << 1600 << 1600 << 90;
        // Position 1600, one past the last byte, is a place the caret may stand. Right stays
        // there, while Left, Down, End and Page Down bring it back onto byte 1599.
        QTest::newRow("left after the end") << Qt::Key_Left << 90 << 1600 << 1599 << 90;
        QTest::newRow("down after the end") << Qt::Key_Down << 90 << 1600 << 1599 << 90;
        QTest::newRow("end after the end") << Qt::Key_End << 90 << 1600 << 1599 << 90;
        QTest::newRow("page down after the end") << Qt::Key_PageDown << 90 << 1600 << 1599 << 90;
    }

    void navigationKeysMoveTheCaret() {
        QFETCH(Qt::Key, key);
        QFETCH(int, top);
        QFETCH(int, caret);
        QFETCH(int, wantCaret);
        QFETCH(int, wantTop);
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed);
        QVERIFY(view);
        ViewFixture::ScrollToRow(view, top);
        view->MoveCaretTo(caret, Column::Hex);
        // Placing the caret must not scroll, or the key would start from another top row than the
        // one in the table.
        QCOMPARE(view->TopRow(), top);
        QTest::keyClick(view, 'a');  // a first digit, which the key drops
        // After the last byte a digit need not leave a half-typed byte, so those rows of the table
        // are let through.
        QVERIFY(caret == kSize || view->IsLowNibble());

        QTest::keyClick(view, key);
        QCOMPARE(view->CaretPos(), wantCaret);
        // Polled, because the top row may still be corrected by a paint that follows the key.
        QTRY_COMPARE(view->TopRow(), wantTop);
        QVERIFY(!view->IsLowNibble());
        QCOMPARE(view->SelLength(), 0);
        // The caret is a bar two pixels wide at the start of the byte's hex cell. Comparing the
        // whole rectangle also shows that it no longer stands between two digits.
        QCOMPARE(view->CaretRect(),
                 QRect(view->PosToPoint(wantCaret, Column::Hex), QSize(2, view->CharHeight())));
        QCOMPARE(view->verticalScrollBar()->value(), ThumbFromRow(wantTop, kRows, 10));
    }

    void shiftWithANavigationKeyMovesTheSelectionEnd_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("sel");
        QTest::addColumn<int>("wantSel");
        QTest::addColumn<int>("wantTop");
        // 1600 bytes, 10 whole rows in the window; the caret never moves.
        QTest::newRow("right") << Qt::Key_Right << 0 << 3 << 0 << 1 << 0;
        // The selection's end is caret + sel, and the key moves that end. A negative length puts
        // it before the caret.
        QTest::newRow("left") << Qt::Key_Left << 0 << 3 << 0 << -1 << 0;
        // Here the end goes from 105 to 104, so the length drops from 5 to 4. In the next row it
        // goes from 95 to 96, and -5 becomes -4.
        QTest::newRow("left, shorter") << Qt::Key_Left << 0 << 100 << 5 << 4 << 0;
        QTest::newRow("right, shorter backwards") << Qt::Key_Right << 0 << 100 << -5 << -4 << 0;
        QTest::newRow("down from the last whole row") << Qt::Key_Down << 0 << 150 << 0 << 16 << 1;
        QTest::newRow("up from the top row") << Qt::Key_Up << 5 << 82 << 0 << -16 << 4;
        // The end is at 43 and goes up 16 to 27, past the caret at 40, which gives 27 - 40 = -13.
        QTest::newRow("up past the caret") << Qt::Key_Up << 0 << 40 << 3 << -13 << 0;
        QTest::newRow("home") << Qt::Key_Home << 50 << 850 << 0 << -850 << 0;
        // The selection's end may reach 1600, after the last byte, where a plain End stops at
        // 1599. So the length is 1600 - 3 = 1597.
        QTest::newRow("end") << Qt::Key_End << 0 << 3 << 0 << 1597 << 90;
        QTest::newRow("page up") << Qt::Key_PageUp << 40 << 700 << 0 << -160 << 30;
        // 1500 + 160 = 1660 is cut to 1600, which leaves 100 bytes selected.
        QTest::newRow("page down near the end") << Qt::Key_PageDown << 85 << 1500 << 0 << 100 << 90;
        QTest::newRow("right at the end of the file")
            << Qt::Key_Right << 90 << 1590 << 10 << 10 << 90;
        QTest::newRow("left at the start") << Qt::Key_Left << 0 << 5 << -5 << -5 << 0;
    }

    void shiftWithANavigationKeyMovesTheSelectionEnd() {
        QFETCH(Qt::Key, key);
        QFETCH(int, top);
        QFETCH(int, caret);
        QFETCH(int, sel);
        QFETCH(int, wantSel);
        QFETCH(int, wantTop);
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed);
        QVERIFY(view);
        ViewFixture::ScrollToRow(view, top);
        view->SetSelection({caret, sel});
        QCOMPARE(view->TopRow(), top);
        QTest::keyClick(view, 'a');  // a first digit, which the key drops
        // No row of this table puts the caret after the last byte, so the digit must be pending in
        // each of them.
        QVERIFY(view->IsLowNibble());

        QTest::keyClick(view, key, Qt::ShiftModifier);
        QCOMPARE(view->CaretPos(), caret);
        QCOMPARE(view->SelLength(), wantSel);
        QTRY_COMPARE(view->TopRow(), wantTop);
        QVERIFY(!view->IsLowNibble());
        QCOMPARE(ed.Frame().GetCommandAction(ID_EDIT_COPY)->isEnabled(), wantSel != 0);
        QCOMPARE(view->verticalScrollBar()->value(), ThumbFromRow(wantTop, kRows, 10));
    }

    // As in other editors, with Ctrl too, in either column (no control byte
    // is typed).
    void ctrlHomeAndCtrlEndGoToTheEndsOfTheFile_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<Column>("column");
        QTest::addColumn<int>("wantCaret");
        QTest::addColumn<int>("wantSel");
        QTest::addColumn<int>("wantTop");
        QTest::newRow("ctrl+home") << Qt::Key_Home << false << Column::Hex << 0 << 0 << 0;
        QTest::newRow("ctrl+end") << Qt::Key_End << false << Column::Hex << 1599 << 0 << 90;
        QTest::newRow("ctrl+end, characters")
            << Qt::Key_End << false << Column::Chars << 1599 << 0 << 90;
        QTest::newRow("ctrl+shift+home") << Qt::Key_Home << true << Column::Hex << 850 << -850 << 0;
        // The caret stays at 850 and the end goes to 1600, giving 750; with Home it goes to 0,
        // giving -850.
        QTest::newRow("ctrl+shift+end") << Qt::Key_End << true << Column::Chars << 850 << 750 << 90;
    }

    void ctrlHomeAndCtrlEndGoToTheEndsOfTheFile() {
        QFETCH(Qt::Key, key);
        QFETCH(bool, shift);
        QFETCH(Column, column);
        QFETCH(int, wantCaret);
        QFETCH(int, wantSel);
        QFETCH(int, wantTop);
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed);
        QVERIFY(view);
        ViewFixture::ScrollToRow(view, 50);
        view->MoveCaretTo(850, Column::Hex);
        // MoveCaretTo put the caret in the hex column, and Tab takes it across to the characters.
        if (column == Column::Chars) QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->Pane(), column);
        QTest::keyClick(view, key,
                        shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(view->GetSelection(), (Selection{wantCaret, wantSel}));
        QCOMPARE(view->Pane(), column);
        QTRY_COMPARE(view->TopRow(), wantTop);
        // Unchanged bytes show that the key was taken as a command and typed nothing into the
        // document.
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(kSize));
    }

    void keyboardSelectionsAreTheSelectionsOfADrag() {
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed);
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        view->MoveCaretTo(20, Column::Hex);
        // Forwards over three bytes, then back past the caret: the bytes
        // before the caret, as a drag from 20 back to 18 selects them.
        for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(view->GetSelection(), (Selection{20, 3}));
        for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
        // Five steps back from a length of 3 pass through zero at the caret and end at -2.
        QCOMPARE(view->GetSelection(), (Selection{20, -2}));
        // Range() puts the lower end first and leaves its upper end out: bytes 18 and 19 are in
        // it, byte 20 is not.
        QCOMPARE(view->GetSelection().Range(), (ByteRange{18, 20}));
        // Shift+End takes in the last byte, and Copy takes all of it.
        QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
        // The end jumps from 18 to 1600 across the caret, which stays at 20 as the fixed side.
        QCOMPARE(view->GetSelection().Range(), (ByteRange{20, kSize}));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ed.App().Editing().Clipboard().Size(), kSize - 20);
        // The keypad's keys select too.
        QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier | Qt::KeypadModifier);
        QCOMPARE(view->GetSelection().Range(), (ByteRange{0, 20}));
        // The plain key still moves the caret and ends the selection.
        QTest::keyClick(view, Qt::Key_Right);
        // The caret moves on from 20, its own place, and not from the selection's end at 0.
        QCOMPARE(view->GetSelection(), (Selection{21, 0}));
        // Ctrl+Shift with a key selects nothing.
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(view->GetSelection(), (Selection{21, 0}));
    }

    void keysInAnEmptyDocumentKeepTheCaretAtZero() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray());
        QVERIFY(view);
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                            Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
            QTest::keyClick(view, key);
            QCOMPARE(view->CaretPos(), 0);
            QCOMPARE(view->TopRow(), 0);
            QCOMPARE(view->SelLength(), 0);
        }
        QCOMPARE(view->CaretRect().topLeft(), view->PosToPoint(0, Column::Hex));
    }

    void pageDownInADocumentThatFitsScrollsNothing() {
        ViewFixture ed;
        // Forty bytes fill three rows, 16 + 16 + 8, so the ten-row window has nothing to scroll.
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(40));
        QVERIFY(view);
        QVERIFY(ed.SizeToRows(view, 10));
        Settle(view);
        // Taken before the key, since the old caret's place is needed below to account for the
        // paint that erases it.
        const QRect oldCaret = view->CaretRect();
        PaintSpy spy(view->viewport());
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->TopRow(), 0);  // before a paint could set it right
        QCOMPARE(view->CaretPos(), 39);
        QTRY_VERIFY(!spy.painted.isEmpty());
        // The first paint has arrived; the wait collects any that come later, which would
        // otherwise slip past the check below.
        QTest::qWait(50);
        // Only the caret moved; no rows were moved or drawn again.
        QVERIFY(spy.painted.subtracted(oldCaret).subtracted(view->CaretRect()).isEmpty());
    }

    void keyOnTheLastWholeRowMovesThePixels() {
        ViewFixture ed;
        CBytaraView* view = OpenHundredRows(ed);
        QVERIFY(view);
        QWidget* port = view->viewport();
        const int ch = view->CharHeight();
        // Half of an eleventh row shows below the ten whole ones.
        ed.ActiveChild()->resize(ed.ActiveChild()->size() + QSize(0, ch / 2));
        QTRY_COMPARE(port->height(), 10 * ch + ch / 2);
        QCOMPARE(view->VisibleRows(), 10);
        // The last whole row and the partial one.
        const QRect strip(0, 9 * ch, port->width(), port->height() - 9 * ch);

        // Whether this platform moves a window's pixels at all, or has the
        // whole window painted again instead.
        Settle(view);
        {
            // The probe lives in its own block so that its paints do not mix with those of the spy
            // used for the real step.
            PaintSpy probe(port);
            port->scroll(0, -ch);
            QTRY_VERIFY(!probe.painted.isEmpty());
            if (probe.Covers(port->rect()))
                QSKIP(
                    "This platform repaints the whole window on a scroll instead of moving "
                    "its pixels, so a scroll step cannot be told from a full repaint here.");
        }

        view->MoveCaretTo(9 * 16 + 4, Column::Hex);
        // Painting the whole window also puts back the pixels that the probe shifted by one row.
        Settle(view);
        const QRect oldCaret = view->CaretRect();
        // An empty rectangle would compare equal later without showing that a caret stands there.
        QVERIFY(!oldCaret.isEmpty());
        PaintSpy spy(port);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->TopRow(), 1);
        QCOMPARE(view->CaretPos(), 10 * 16 + 4);
        // Byte 164 is in row 10. With the top row now 1 that is again the tenth line on screen, so
        // the caret is drawn at the same place.
        QCOMPARE(view->CaretRect(), oldCaret);  // still on the last whole row
        QTRY_VERIFY(!spy.painted.isEmpty());
        QTest::qWait(50);
        // The bottom strip is drawn again, and besides it only the old caret
        // where its pixels went.
        QVERIFY(spy.Covers(strip));
        // Scrolling carried the old caret's pixels up one row, so that spot has to be painted to
        // erase them. Any area left over means that more than the scrolled-in rows was drawn.
        const QRegion rest = spy.painted.subtracted(strip).subtracted(oldCaret.translated(0, -ch));
        QVERIFY2(rest.isEmpty(), qPrintable(QStringLiteral("painted outside the strip: %1x%2")
                                                .arg(rest.boundingRect().width())
                                                .arg(rest.boundingRect().height())));
    }

    void scrollingRepaintsOnlyItsOwnWindow() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(ViewFixture::Counting(kSize));
        QVERIFY(first);
        ed.Frame().GetCommandAction(ID_WINDOW_NEW)->trigger();
        CChildFrame* child = ed.ActiveChild();
        QVERIFY(child);
        CBytaraView* second = child->GetView();
        QVERIFY(second != first);
        ed.Frame().GetCommandAction(ID_WINDOW_TILE_HORZ)->trigger();
        QTRY_VERIFY(second->hasFocus());
        // Both windows need visible rows: a covered viewport gets no paints, and the checks for an
        // empty region would then prove nothing.
        QVERIFY(first->VisibleRows() > 2 && second->VisibleRows() > 2);
        Settle(first);
        Settle(second);

        PaintSpy spy(first->viewport());
        PaintSpy own(second->viewport());
        QScrollBar* bar = second->verticalScrollBar();
        // A line moves the pixels of its own window only.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(second->TopRow(), 1);
        // Waiting for a paint that must not come cannot be polled, so the event loop runs for a
        // fixed time before the check.
        QTest::qWait(50);
        QVERIFY(spy.painted.isEmpty());
        // A page repaints its own window whole, and the other one not at all.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // The page starts from row 1, where the line step left the view, so one window height is
        // added to that.
        QCOMPARE(second->TopRow(), 1 + second->VisibleRows());
        QTRY_VERIFY(own.Covers(second->viewport()->rect()));
        QTest::qWait(50);
        QVERIFY(spy.painted.isEmpty());
        QCOMPARE(first->TopRow(), 0);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The class is
// declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(ViewScrollTest)
#include "view_scroll_test.moc"
