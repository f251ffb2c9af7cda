#include "corvane/view/bytara_view.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "corvane/document/bytara_doc.h"
#include "corvane/view/row_painter.h"

namespace corvane {
namespace {

// Period of the line steps while a drag holds the mouse outside the window.
constexpr int kDragScrollMs = 50;

QRect ToQRect(const PixelRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Shows selected cells, and the caret bar, inverted.
void InvertRect(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(rect, Qt::black);
    painter.restore();
}

}  // namespace

CBytaraView::CBytaraView(CBytaraDoc* doc, CSettingsStore& settings, QWidget* parent)
    : QAbstractScrollArea(parent), m_pDocument(doc), m_settings(settings) {
    if (m_pDocument) {
        m_documentConnections << connect(m_pDocument, &CBytaraDoc::bytesChanged, this,
                                         &CBytaraView::OnBytesChanged)
                              << connect(m_pDocument, &CBytaraDoc::viewsHinted, this,
                                         [this](int hint) { OnUpdate(hint); })
                              << connect(&m_pDocument->Marks(), &CDocMarks::marksChanged, this,
                                         [this] { viewport()->update(); });
    }
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setRange(0, VSCROLL_RANGE);

    ConnectScrollBars();
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_dragScroll.setInterval(kDragScrollMs);
    connect(&m_dragScroll, &QTimer::timeout, this, [this] { OnTimer(scrollTimer); });
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        m_caretBlink.setInterval(flash / 2);
        connect(&m_caretBlink, &QTimer::timeout, this, [this] {
            m_caretBlinkOn = !m_caretBlinkOn;
            viewport()->update(m_caretRect);
        });
    }

    CreateScreenFont();
    caretPoint = QPoint(HexColumnX(), 0);
    m_sel.caretPos = 0;
    pane = Column::Hex;
}

CBytaraView::~CBytaraView() {
    emit closing();
    for (const QMetaObject::Connection& c : m_documentConnections) disconnect(c);
}

void CBytaraView::CreateScreenFont() {
    // From the window's own font, so that its other attributes stay.
    const DisplaySettings& display = m_settings.Display();
    screenFont = MakeCellFont(font(), QString::fromStdString(display.fontName), display.fontHeight,
                              display.fontSize, viewport());
    m_layout.charWidth = screenFont.charWidth;
    m_layout.charHeight = screenFont.charHeight;
    viewport()->setFont(screenFont.font);
}

void CBytaraView::OnInitialUpdate() {
    CBytaraDoc* doc = GetDocument();
    totalRows = doc ? doc->RowCount() : 0;
    FitOffsetColumn(true);
    m_layout.topRow = prevTopRow = 0;
    m_layout.scrollX = prevScrollX = 0;
    lineWidth = LineEndX();
    scrollTimer = 0;
    RecalcLayout();
    lowNibble = false;
}

void CBytaraView::OnUpdate(int hint) {
    switch (hint) {
        case HINT_DISPLAY_OPTIONS:
            CreateScreenFont();
            // The caret is made again at the new height when it is next
            // shown.
            caretHidden = true;
            RecalcLayout();
            MoveCaretTo(m_sel.caretPos, pane);
            viewport()->update();
            break;
        default:
            RepaintWindow();
            break;
    }
}

void CBytaraView::OnBytesChanged(std::int64_t offset, std::int64_t removed, std::int64_t inserted) {
    if (removed == inserted && removed <= ROW_BYTES) {
        // Bytes overwritten in place change only their own cells.
        for (std::int64_t i = 0; i < removed; ++i) InvalidateByte(offset + i);
        return;
    }
    FitOffsetColumn(false);
    FitToDocument();
    viewport()->update();
}

void CBytaraView::RepaintWindow() {
    FitToDocument();
    viewport()->update();
}

void CBytaraView::FitToDocument() {
    // An edit here or in another window may have made the document shorter
    // or longer.
    const Selection old = m_sel;
    m_sel = m_sel.FittedTo(DocSize());
    // The thumb stands for the same row in a new number of rows; the next
    // paint's layout pass does the rest.
    if (const CBytaraDoc* doc = GetDocument()) totalRows = doc->RowCount();
    UpdateScrollBars();
    if (m_sel.caretPos != old.caretPos) UpdateCaret();
    if (m_sel != old) emit selectionChanged();
}

void CBytaraView::SetModes(const ValueModes& modes) {
    const bool newBase = modes.offsetBase != m_modes.offsetBase;
    m_modes = modes;
    if (newBase) {
        FitOffsetColumn(true);
        RecalcLayout();
        RepaintWindow();
    }
    emit modesChanged();
}

std::int64_t CBytaraView::DocSize() const { return GetDocument() ? GetDocument()->GetSize() : 0; }

std::int32_t CBytaraView::HexColumnX() const { return corvane::HexColumnX(m_layout); }

std::int32_t CBytaraView::AsciiColumnX() const { return corvane::AsciiColumnX(m_layout); }

std::int32_t CBytaraView::LineEndX() const { return corvane::LineEndX(m_layout); }

void CBytaraView::FitOffsetColumn(bool anew) {
    const int wanted = OffsetColumnChars(DocSize(), m_modes.offsetBase);
    // Only a new start or a new base narrows the column: an edit that
    // shortens the document leaves it as it is, so it never jumps back
    // and forth.
    m_layout.offsetChars = anew ? wanted : std::max(m_layout.offsetChars, wanted);
}

bool CBytaraView::IsPosVisible(std::int64_t offset) const {
    return corvane::IsPosVisible(m_layout, offset);
}

QPoint CBytaraView::PosToPoint(std::int64_t offset, Column column) const {
    const PixelPoint p = corvane::PosToPoint(m_layout, offset, column);
    return QPoint(p.x, p.y);
}

void CBytaraView::InvalidateByte(std::int64_t offset) {
    for (const PixelRect& r : InvalidateByteRects(m_layout, offset)) viewport()->update(ToQRect(r));
}

void CBytaraView::RecalcLayout() {
    // Showing or hiding a bar resizes the viewport, which runs the layout
    // again from resizeEvent; the loop below settles it here instead.
    if (m_inLayout) return;
    m_inLayout = true;
    const std::int64_t oldTopRow = m_layout.topRow;
    const std::int32_t oldScrollX = m_layout.scrollX;
    m_layout.groupBy = SafeGroupSize(m_settings.Display().groupBy);
    for (int pass = 0; pass < 3; ++pass) {
        const QSize size = viewport()->size();
        LayoutInput in;
        in.clientWidth = size.width();
        in.clientHeight = size.height();
        in.charWidth = m_layout.charWidth;
        in.charHeight = m_layout.charHeight;
        in.groupBy = m_settings.Display().groupBy;
        in.totalRows = GetDocument() ? GetDocument()->RowCount() : 0;
        in.topRow = m_layout.topRow;
        in.scrollX = m_layout.scrollX;
        in.offsetChars = m_layout.offsetChars;
        const LayoutResult r = corvane::RecalcLayout(in);

        clientWidth = r.clientWidth;
        totalRows = in.totalRows;
        m_layout.visibleRows = r.visibleRows;
        m_layout.topRow = r.topRow;
        m_layout.scrollX = r.scrollX;
        lineWidth = r.lineWidth;

        QScrollBar* vbar = verticalScrollBar();
        if (r.vScrollShown) {
            vbar->setRange(0, r.vScrollMax);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        QScrollBar* hbar = horizontalScrollBar();
        if (r.hScrollShown) {
            hbar->setRange(0, r.hScrollMax);
            hbar->setSingleStep(m_layout.charWidth);
            hbar->setPageStep(std::max(m_layout.charWidth, clientWidth));
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        if (viewport()->size() == size) break;
    }
    m_inLayout = false;
    if (m_layout.topRow != oldTopRow || m_layout.scrollX != oldScrollX) {
        UpdateScrollBars();
        UpdateCaret();
    }
}

void CBytaraView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout();
}

void CBytaraView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    OnDraw(painter, event->region());
}

void CBytaraView::OnDraw(QPainter& painter, const QRegion& region) {
    RecalcLayout();
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    CRowPainter rows(painter, screenFont, CRowPainter::Style::Screen, m_settings.Display(),
                     palette().color(QPalette::Base));

    const RowLayout& l = m_layout;
    const std::int32_t hx = HexColumnX();
    const std::int32_t ax = AsciiColumnX();
    const RowSpan span = PaintedRows(l, totalRows);
    std::array<std::uint8_t, ROW_BYTES> bytes{};
    for (std::int64_t r = span.first; r <= span.last; ++r) {
        if (!region.intersects(ToQRect(RowRect(l, r)))) continue;
        // Only rows that are drawn are fetched; the cells after the end of
        // the file stay blank.
        const int count = doc->ReadRow(r, bytes.data());
        const int y = (r - m_layout.topRow) * m_layout.charHeight;
        rows.DrawOffset(-m_layout.scrollX, y, r * ROW_BYTES, m_modes.offsetBase,
                        m_layout.offsetChars);
        rows.DrawHexGroups(hx, y, bytes, count, m_layout.groupBy);
        rows.DrawAscii(ax, y, bytes, count);
        DrawMarks(painter, r);
        // The selected cells show inverted, the blank between two groups
        // only where the selection runs on across it.
        for (const PixelRect& sel : RowSelectionRects(l, r, m_sel.Range()))
            InvertRect(painter, ToQRect(sel));
    }
    const QRect caret = CaretRect();
    if (m_caretBlinkOn && !caret.isEmpty() && region.intersects(caret)) InvertRect(painter, caret);
}

}  // namespace corvane
