// Scrolling a hex view: both bars, the wheel, and the navigation keys.

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"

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
        horizontalScrollBar()->setValue(m_layout.scrollX);
    });
    connect(hbar, &QScrollBar::sliderReleased, this, [this] {
        OnHScroll(SB_THUMB_POSITION, horizontalScrollBar()->sliderPosition());
        horizontalScrollBar()->setValue(m_layout.scrollX);
    });
}

void CBytaraView::UpdateScrollBars() {
    // A thumb that is being dragged stays under the mouse until released.
    if (!verticalScrollBar()->isSliderDown())
        verticalScrollBar()->setValue(
            ThumbFromRow(m_layout.topRow, totalRows, m_layout.visibleRows));
    if (m_layout.scrollX != prevScrollX) {
        prevScrollX = m_layout.scrollX;
        if (!horizontalScrollBar()->isSliderDown())
            horizontalScrollBar()->setValue(m_layout.scrollX);
    }
    if (m_layout.topRow != m_toldTopRow) {
        m_toldTopRow = m_layout.topRow;
        emit topRowChanged(m_layout.topRow);
    }
}

void CBytaraView::ScrollToRow(std::int64_t row) {
    prevTopRow = m_layout.topRow;
    m_layout.topRow = std::clamp<std::int64_t>(
        row, 0, std::max<std::int64_t>(0, totalRows - m_layout.visibleRows));
    if (m_layout.topRow == prevTopRow) return;
    UpdateScrollBars();
    ScrollRows();
}

QMetaObject::Connection CBytaraView::WhenScrolled(QObject* context,
                                                  std::function<void(std::int64_t)> heard) {
    return connect(this, &CBytaraView::topRowChanged, context, std::move(heard));
}

void CBytaraView::OnVScroll(int code, int position) {
    prevTopRow = m_layout.topRow;
    m_layout.topRow =
        VScrollRow(code, position, VScrollState{m_layout.topRow, m_layout.visibleRows, totalRows});
    if (m_layout.topRow != prevTopRow) {
        UpdateScrollBars();
        ScrollRows();
    }
}

void CBytaraView::ScrollRows() {
    const std::int64_t delta = static_cast<std::int64_t>(prevTopRow) - m_layout.topRow;
    QWidget* port = viewport();
    if (std::llabs(delta) < m_layout.visibleRows) {
        const int dy = static_cast<int>(delta) * m_layout.charHeight;
        port->scroll(0, dy);
        // The caret's pixels moved with the rows: wherever they went is
        // painted again.
        port->update(m_caretRect.translated(0, dy));
        m_caretRect = QRect();
        if (delta < 0) {
            // The last whole row and the partial row below it are drawn
            // again.
            const int top = (m_layout.visibleRows - 1) * m_layout.charHeight;
            port->update(QRect(0, top, port->width(), port->height() - top));
        }
    } else {
        RepaintWindow();
    }
    UpdateCaret();
}

void CBytaraView::OnHScroll(int code, int position) {
    prevScrollX = m_layout.scrollX;
    const std::optional<std::int32_t> x = HScrollX(
        code, position, HScrollState{m_layout.scrollX, m_layout.charWidth, lineWidth, clientWidth});
    if (!x) return;
    m_layout.scrollX = *x;
    if (m_layout.scrollX != prevScrollX) {
        horizontalScrollBar()->setValue(m_layout.scrollX);
        RepaintWindow();
    }
    UpdateCaret();
}

void CBytaraView::OnNavigate(NavKey key) {
    ClearSelection();
    const std::int64_t old = m_sel.caretPos;
    m_sel.caretPos = NavigateCaret(key, m_sel.caretPos, DocSize(), m_layout.visibleRows);
    const int step = NavScrollCode(key, old, m_sel.caretPos, m_layout.topRow, m_layout.visibleRows);
    if (step >= 0) OnVScroll(step, 0);
    lowNibble = false;
    MoveCaretTo(m_sel.caretPos, pane);
}

void CBytaraView::OnShiftNavigate(NavKey key) {
    lowNibble = false;
    const std::int64_t end = m_sel.caretPos + m_sel.selLength;
    const std::int64_t next = NavigateSelectionEnd(key, end, DocSize(), m_layout.visibleRows);
    // The end scrolls as the caret would; the caret stays where it is, in
    // view or not, as it does while the mouse drags.
    const int step = NavScrollCode(key, end, next, m_layout.topRow, m_layout.visibleRows);
    if (step >= 0) OnVScroll(step, 0);
    ExtendSelection(next - end);
    ScrollIntoView(next, pane);
    UpdateCaret();
    UpdateScrollBars();
}

void CBytaraView::scrollContentsBy(int, int) {}

void CBytaraView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Turning the wheel away from the person moves towards the start.
    const int down = TakeNotches(m_wheelRemainder, delta.y());
    for (int i = 0; i < std::abs(down) * kWheelLines; ++i)
        OnVScroll(down > 0 ? SB_LINE_UP : SB_LINE_DOWN, 0);
    const int right = TakeNotches(m_wheelRemainderX, delta.x());
    for (int i = 0; i < std::abs(right) * kWheelLines; ++i)
        OnHScroll(right > 0 ? SB_LINE_UP : SB_LINE_DOWN, 0);
    event->accept();
}

}  // namespace corvane
