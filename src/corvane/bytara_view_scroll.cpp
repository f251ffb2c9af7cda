// Scrolling a hex view: both bars, the wheel, and the navigation keys.

#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"

namespace corvane {
namespace {

// Line steps of one notch of the mouse wheel.
constexpr int kWheelLines = 3;

// The scroll code of a bar's action; -1 for a dragged thumb, which is
// followed only once it is released.
int ScrollCodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return SB_LINE_UP;
        case QAbstractSlider::SliderSingleStepAdd:
            return SB_LINE_DOWN;
        case QAbstractSlider::SliderPageStepSub:
            return SB_PAGE_UP;
        case QAbstractSlider::SliderPageStepAdd:
            return SB_PAGE_DOWN;
        case QAbstractSlider::SliderToMinimum:
            return SB_TOP;
        case QAbstractSlider::SliderToMaximum:
            return SB_BOTTOM;
        default:
            return -1;
    }
}

// Whole notches in the accumulated wheel movement; the rest stays.
int TakeNotches(int& remainder, int delta) {
    remainder += delta;
    const int notches = remainder / QWheelEvent::DefaultDeltasPerStep;
    remainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    return notches;
}

}  // namespace

void CBytaraView::ConnectScrollBars() {
    // The bars' own steps are replaced by the view's; after a step the bar
    // is put where the view now stands.
    QScrollBar* vbar = verticalScrollBar();
    connect(vbar, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = ScrollCodeOf(action);
        if (code < 0) return;
        OnVScroll(code, 0);
        UpdateScrollBars();
    });
    // A released thumb goes where the view now stands, also when that is
    // the row or cell it stood for before: the bar does not snap back by
    // itself.
    connect(vbar, &QScrollBar::sliderReleased, this, [this] {
        OnVScroll(SB_THUMB_POSITION, verticalScrollBar()->sliderPosition());
        UpdateScrollBars();
    });

    QScrollBar* hbar = horizontalScrollBar();
    connect(hbar, &QScrollBar::actionTriggered, this, [this](int action) {
        const int code = ScrollCodeOf(action);
        if (code < 0) return;
        OnHScroll(code, 0);
        horizontalScrollBar()->setValue(scrollX);
    });
    connect(hbar, &QScrollBar::sliderReleased, this, [this] {
        OnHScroll(SB_THUMB_POSITION, horizontalScrollBar()->sliderPosition());
        horizontalScrollBar()->setValue(scrollX);
    });
}

void CBytaraView::UpdateScrollBars() {
    // A thumb that is being dragged stays under the mouse until released.
    if (!verticalScrollBar()->isSliderDown())
        verticalScrollBar()->setValue(ThumbFromRow(topRow, totalRows, visibleRows));
    if (scrollX != prevScrollX) {
        prevScrollX = scrollX;
        if (!horizontalScrollBar()->isSliderDown()) horizontalScrollBar()->setValue(scrollX);
    }
}

void CBytaraView::OnVScroll(int code, int position) {
    prevTopRow = topRow;
    topRow = VScrollRow(code, position, VScrollState{topRow, visibleRows, totalRows});
    if (topRow != prevTopRow) {
        UpdateScrollBars();
        ScrollRows();
    }
}

void CBytaraView::ScrollRows() {
    const std::int64_t delta = static_cast<std::int64_t>(prevTopRow) - topRow;
    QWidget* port = viewport();
    if (std::llabs(delta) < visibleRows) {
        const int dy = static_cast<int>(delta) * charHeight;
        port->scroll(0, dy);
        // The caret's pixels moved with the rows: wherever they went is
        // painted again.
        port->update(m_caretRect.translated(0, dy));
        m_caretRect = QRect();
        if (delta < 0) {
            // The last whole row and the partial row below it are drawn
            // again.
            const int top = (visibleRows - 1) * charHeight;
            port->update(QRect(0, top, port->width(), port->height() - top));
        }
    } else if (CBytaraDoc* doc = GetDocument()) {
        doc->UpdateAllViews(nullptr, HINT_REPAINT);
    }
    UpdateCaret();
}

void CBytaraView::OnHScroll(int code, int position) {
    prevScrollX = scrollX;
    const std::optional<std::int32_t> x =
        HScrollX(code, position, HScrollState{scrollX, charWidth, lineWidth, clientWidth});
    if (!x) return;
    scrollX = *x;
    if (scrollX != prevScrollX) {
        horizontalScrollBar()->setValue(scrollX);
        if (CBytaraDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, HINT_REPAINT);
    }
    UpdateCaret();
}

void CBytaraView::OnNavigate(NavKey key) {
    ClearSelection();
    const std::int32_t old = caretPos;
    caretPos = NavigateCaret(key, caretPos, DocSize(), visibleRows);
    const int step = NavScrollCode(key, old, caretPos, topRow, visibleRows);
    if (step >= 0) OnVScroll(step, 0);
    lowNibble = false;
    MoveCaretTo(caretPos, pane);
}

void CBytaraView::scrollContentsBy(int, int) {}

void CBytaraView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Turning the wheel away from the person moves towards the start.
    const int down = TakeNotches(m_nWheelRemainder, delta.y());
    for (int i = 0; i < std::abs(down) * kWheelLines; ++i)
        OnVScroll(down > 0 ? SB_LINE_UP : SB_LINE_DOWN, 0);
    const int right = TakeNotches(m_nWheelRemainderX, delta.x());
    for (int i = 0; i < std::abs(right) * kWheelLines; ++i)
        OnHScroll(right > 0 ? SB_LINE_UP : SB_LINE_DOWN, 0);
    event->accept();
}

}  // namespace corvane
