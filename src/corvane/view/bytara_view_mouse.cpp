// Selecting with the mouse in a hex view, with the line steps of a drag held
// above or below the window.

#include <QMouseEvent>

#include "core/hit_test.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"

namespace corvane {
namespace {

PixelPoint ToPixel(QPoint p) { return {p.x(), p.y()}; }
QPoint ToQPoint(PixelPoint p) { return {p.x, p.y}; }

// The drag timers: the mouse held above the window, or below it.
constexpr std::uint8_t kTimerUp = 1;
constexpr std::uint8_t kTimerDown = 2;

}  // namespace

void CBytaraView::OnLButtonDown(bool shift, QPoint point) {
    lowNibble = false;
    if (!shift) {
        StartDrag(point);
        return;
    }
    // The caret stays as the anchor and only the length changes. With the caret at 10, 3 bytes
    // selected and a click on 14, the step is 14 - 10 - 3 + 1 = 2, giving 5 bytes, 10 to 14.
    const HitResult hit = HitTest(Layout(), SnapPoint(Layout(), ToPixel(point)), DocSize());
    pane = hit.column;
    // From the caret to the clicked byte, both included, when it lies after
    // the caret.
    ExtendSelection(hit.offset - m_sel.caretPos - m_sel.selLength + 1);
    UpdateCaret();
}

// The old selection is cleared before the caret moves, because its bytes are found from the old
// caret for repainting. Clearing also sets lastDragPos to -1, so the first DragTo is not taken for
// a repeat.
void CBytaraView::StartDrag(QPoint point) {
    ClearSelection();
    dragging = true;
    const HitResult hit = HitTest(Layout(), SnapPoint(Layout(), ToPixel(point)), DocSize());
    m_sel.caretPos = hit.offset;
    pane = hit.column;
    UpdateCaret();
}

// Brings the signed length to offset - caretPos by passing on just the difference. Caret 20,
// length 3, mouse on 17: 17 - 20 - 3 = -6, so the length becomes -3 and the selection runs
// backwards.
void CBytaraView::DragTo(QPoint point) {
    const std::int64_t offset = HitTest(Layout(), ToPixel(point), DocSize()).offset;
    if (offset == lastDragPos) return;
    ExtendSelection(offset - m_sel.caretPos - m_sel.selLength);
    lastDragPos = offset;
}

void CBytaraView::StopDragScroll() {
    m_dragScroll.stop();
    scrollTimer = 0;
}

// Each move outside scrolls one line at once, and the timer is started only if none runs. An edge
// stops just its own timer, so the check of the other edge leaves a running one alone.
void CBytaraView::HoldOutside(bool outside, std::uint8_t timerId, int lineCode) {
    if (outside) {
        OnVScroll(lineCode, 0);
        if (scrollTimer == 0) {
            scrollTimer = timerId;
            m_dragScroll.start();
        }
    } else if (scrollTimer == timerId) {
        StopDragScroll();
    }
}

void CBytaraView::OnMouseMove(QPoint point) {
    if (!dragging) {
        lastDragPos = m_sel.caretPos;
        if (scrollTimer != 0) StopDragScroll();
        lastMouse = point;
        return;
    }
    const int height = viewport()->height();
    // A y of 0 already counts as above, while below begins only past the full height.
    const bool above = point.y() <= 0;
    HoldOutside(above, kTimerUp, SB_LINE_UP);
    if (above) point.setY(0);
    const bool below = point.y() > height;
    HoldOutside(below, kTimerDown, SB_LINE_DOWN);
    if (below) point.setY(height);
    // DragTo does not snap, so the point is snapped here and kept that way for the timer's steps.
    point = ToQPoint(SnapPoint(Layout(), ToPixel(point)));
    DragTo(point);
    lastMouse = point;
}

void CBytaraView::OnTimer(int id) {
    // A tick that arrives after the drag scroll was stopped does nothing.
    if (scrollTimer == 0) return;
    if (id == kTimerUp) {
        lastMouse.setY(0);
        OnVScroll(SB_LINE_UP, 0);
    } else if (id == kTimerDown) {
        lastMouse.setY(viewport()->height());
        OnVScroll(SB_LINE_DOWN, 0);
    } else {
        return;
    }
    // Comes after the scroll, so that the same point now hits the newly shown row and the
    // selection grows.
    DragTo(lastMouse);
}

void CBytaraView::OnLButtonUp() {
    dragging = false;
    if (scrollTimer != 0) StopDragScroll();
    UpdateCaret();
}

void CBytaraView::OnLButtonDblClk(QPoint point) {
    StartDrag(point);
    const std::int64_t end =
        static_cast<std::int64_t>(m_sel.caretPos) + ValueWidth(m_modes.dataType);
    // A value that would run past the end is not selected: with 10 bytes and a width of 4, offset
    // 6 fits and 7 does not.
    if (end <= DocSize()) ExtendSelection(ValueWidth(m_modes.dataType));
    // The drag that follows starts from the clicked byte, so that the mouse
    // trembling within it keeps the value selected.
    lastDragPos = m_sel.caretPos;
}

void CBytaraView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->modifiers() & Qt::ShiftModifier, event->position().toPoint());
    QAbstractScrollArea::mousePressEvent(event);
}

void CBytaraView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CBytaraView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// Qt sends this in place of the second press, so the handler has to start the drag itself.
void CBytaraView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDblClk(event->position().toPoint());
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

}  // namespace corvane
