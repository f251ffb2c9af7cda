#include "corvane/bytara_view.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "corvane/bytara_doc.h"
#include "corvane/command_ids.h"

namespace corvane {
namespace {

// Period of the line steps while a drag holds the mouse outside the window.
constexpr int kDragScrollMs = 50;

QColor ToQColor(ColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// PixelRect's right and bottom lie just outside the area, while a QRect built from two points
// includes both corners. Left 10 and right 18 therefore become columns 10 to 17, a width of 8.
QRect ToQRect(const PixelRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Shows selected cells, and the caret bar, inverted.
void InvertRect(QPainter& painter, const QRect& rect) {
    painter.save();
    // This mode flips the pixels already there, so the black of the fill does not matter and a
    // second call over the same place undoes the first. The save and restore around it keep the
    // mode from reaching later drawing.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(rect, Qt::black);
    painter.restore();
}

// The family a font resolved to, without a foundry in brackets.
QString MatchedFamily(const QFont& font) {
    QString family = QFontInfo(font).family();
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    if (bracket >= 0) family.truncate(bracket);
    return family;
}

// The size of the options: a negative height asks for that character height
// in pixels, a positive one for that cell height (character plus internal
// leading); without a height the point size decides.
void ApplyOptionSize(QFont& font) {
    const int height = theOptions.fontHeight;
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        font.setPixelSize(height);
        const int cell = QFontMetrics(font).height();
        if (cell > height) font.setPixelSize(std::max(1, height * height / cell));
    } else if (theOptions.fontSize > 0) {
        font.setPointSize(theOptions.fontSize);
    }
}

// A row is drawn cell by cell in steps of the average character width. A
// fixed-pitch font whose advance is fractional (9.625 pixels, say) would
// drift off the cells over a row, so the difference is made up as letter
// spacing. Returns whether the font now advances exactly one cell per
// character; when it does not (a font that is not fixed-pitch after all),
// text must be placed character by character.
bool FitFontToCells(QFont& font, int cellWidth) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    if (advance != cellWidth) font.setLetterSpacing(QFont::AbsoluteSpacing, cellWidth - advance);
    const QFontMetricsF fitted(font);
    for (const char* probe : {"00000000", "WWWWWWWW", "........", "iiiiiiii"}) {
        if (fitted.horizontalAdvance(QLatin1String(probe)) != 8.0 * cellWidth) return false;
    }
    return true;
}

// The desktop's fixed-pitch font; when the font system does not count that
// one as fixed-pitch (a "monospace" alias may lead to a face with some
// double-width glyphs), the first face that is.
QFont FixedPitchFallback() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(system).fixedPitch()) return system;
    QStringList families{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                         QStringLiteral("Noto Mono")};
    families += QFontDatabase::families();
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family) || !QFontDatabase::isFixedPitch(family)) continue;
        QFont font = system;
        font.setFamilies({family});
        return font;
    }
    return system;
}

}  // namespace

CBytaraView::CBytaraView(CBytaraDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pDocument(doc) {
    // A view may stand without a document; the methods below then work with a size and row count
    // of 0.
    if (m_pDocument) {
        m_pDocument->AddView(this);
        connect(m_pDocument, &CBytaraDoc::bytesChanged, this, &CBytaraView::OnBytesChanged);
        connect(m_pDocument, &CBytaraDoc::viewsHinted, this, [this](int hint) { OnUpdate(hint); });
    }
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setRange(0, VSCROLL_RANGE);

    ConnectScrollBars();
    // Without tracking, the viewport would get mouse moves only while a button is held.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_dragScroll.setInterval(kDragScrollMs);
    connect(&m_dragScroll, &QTimer::timeout, this, [this] { OnTimer(scrollTimer); });
    // The flash time covers a whole cycle of on and off, so the timer runs at half of it: 1000 ms
    // gives a switch every 500 ms. Zero or less means no blinking, and the timer is then left
    // unconnected.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        m_caretBlink.setInterval(flash / 2);
        connect(&m_caretBlink, &QTimer::timeout, this, [this] {
            m_caretBlinkOn = !m_caretBlinkOn;
            viewport()->update(m_caretRect);
        });
    }

    // Has to come before HexColumnX, which reckons with the character width set here.
    CreateScreenFont();
    caretPoint = QPoint(HexColumnX(), 0);
    m_sel.caretPos = 0;
    pane = Column::Hex;
}

CBytaraView::~CBytaraView() {
    // If this was the last view, the document emits closed from within this call.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CBytaraView::CreateScreenFont() {
    const QString name = QString::fromStdString(theOptions.fontName);
    // Start from the window's own font so that its other attributes stay.
    QFont wanted = font();
    wanted.setFamilies({name});
    wanted.setWeight(QFont::Normal);
    wanted.setStyleHint(QFont::TypeWriter);
    wanted.setFixedPitch(true);
    ApplyOptionSize(wanted);

    // A face that is not there (or that the font system only aliases to
    // another) gives way to the desktop's fixed-pitch font at the same size.
    const QFontInfo info(wanted);
    if (name.isEmpty() || !info.fixedPitch() ||
        MatchedFamily(wanted).compare(name, Qt::CaseInsensitive) != 0) {
        QFont fixed = FixedPitchFallback();
        fixed.setItalic(wanted.italic());
        fixed.setWeight(QFont::Normal);
        ApplyOptionSize(fixed);
        wanted = fixed;
    }

    const QFontMetrics metrics(wanted, viewport());
    m_layout.charWidth = std::max(1, metrics.averageCharWidth());
    m_layout.charHeight = std::max(1, metrics.height());
    m_drawByCell = !FitFontToCells(wanted, m_layout.charWidth);
    screenFont = wanted;
    viewport()->setFont(screenFont);
}

void CBytaraView::OnInitialUpdate() {
    CBytaraDoc* doc = GetDocument();
    totalRows = doc ? doc->RowCount() : 0;
    // The scroll position is cleared before LineEndX is asked, since that result depends on
    // scrollX; at 0 it is the full width of a row.
    m_layout.topRow = prevTopRow = 0;
    m_layout.scrollX = prevScrollX = 0;
    lineWidth = LineEndX();
    scrollTimer = 0;
    RecalcLayout();
    lowNibble = false;
    // The undo list belongs to the document, so views of the same document set one shared budget.
    if (doc) doc->SetUndoLimitK(theOptions.undoBufferK);
    gotoParams = GotoParams{};
}

void CBytaraView::OnUpdate(int hint) {
    switch (hint) {
        case HINT_DISPLAY_OPTIONS:
            // The order counts: the layout needs the new cell size, and the caret's place needs
            // the new layout.
            CreateScreenFont();
            // The caret is made again at the new height when it is next
            // shown.
            caretHidden = true;
            RecalcLayout();
            MoveCaretTo(m_sel.caretPos, pane);
            viewport()->update();
            break;
        case HINT_UNDO_BUDGET:
            if (CBytaraDoc* doc = GetDocument()) doc->SetUndoLimitK(theOptions.undoBufferK);
            break;
        // HINT_REPAINT comes here, and so does a hint this view does not know.
        default:
            FitToDocument();
            viewport()->update();
            break;
    }
}

void CBytaraView::OnBytesChanged(std::int32_t offset, std::int32_t removed, std::int32_t inserted) {
    // Equal counts mean that no later byte has moved. Overwriting one byte at offset 35 marks only
    // that byte, while inserting one there shifts all that follows and repaints everything, as
    // does an equal exchange longer than a row.
    if (removed == inserted && removed <= ROW_BYTES) {
        // Bytes overwritten in place change only their own cells.
        for (std::int32_t i = 0; i < removed; ++i) InvalidateByte(offset + i);
        return;
    }
    FitToDocument();
    viewport()->update();
}

void CBytaraView::FitToDocument() {
    // An edit here or in another window may have made the document shorter
    // or longer.
    const std::int32_t oldCaret = m_sel.caretPos;
    // FittedTo gives a new selection, so the old caret position had to be kept above to see
    // whether it moved.
    m_sel = m_sel.FittedTo(DocSize());
    // The thumb stands for the same row in a new number of rows; the next
    // paint's layout pass does the rest.
    if (const CBytaraDoc* doc = GetDocument()) totalRows = doc->RowCount();
    UpdateScrollBars();
    if (m_sel.caretPos != oldCaret) UpdateCaret();
}

bool CBytaraView::OnCommand(int id) {
    if (id == ID_REPAINT_ALL_VIEWS) {
        if (CBytaraDoc* doc = GetDocument()) doc->UpdateAllViews(HINT_REPAINT);
        // Not handled: routing goes on.
        return false;
    }
    return OnCaretCommand(id) || OnEditCommand(id) || OnModeCommand(id) || OnGotoCommand(id) ||
           OnInsertCommand(id);
}

bool CBytaraView::OnUpdateCommand(int id, CCmdUI& ui) {
    switch (id) {
        case ID_REPAINT_ALL_VIEWS:  // so that routing reaches OnCommand
        case ID_KEY_LEFT:
        case ID_KEY_RIGHT:
        case ID_KEY_UP:
        case ID_KEY_DOWN:
        case ID_KEY_HOME:
        case ID_KEY_END:
        case ID_KEY_PAGE_UP:
        case ID_KEY_PAGE_DOWN:
        case ID_KEY_TAB:
        case ID_TOGGLE_INSERT:
        case ID_EDIT_SELECT_ALL:
            ui.enabled = true;
            return true;
        default:
            return OnUpdateEditCommand(id, ui) || OnUpdatePane(id, ui) ||
                   OnUpdateModeCommand(id, ui) || OnUpdateGotoCommand(id, ui) ||
                   OnUpdateInsertCommand(id, ui);
    }
}

std::int32_t CBytaraView::DocSize() const { return GetDocument() ? GetDocument()->GetSize() : 0; }

std::int32_t CBytaraView::HexColumnX() const {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function of the same name. The same holds for the wrappers below.
    return corvane::HexColumnX(m_layout.charWidth, m_layout.scrollX, m_layout.groupBy);
}

std::int32_t CBytaraView::AsciiColumnX() const {
    return corvane::AsciiColumnX(m_layout.charWidth, m_layout.scrollX, m_layout.groupBy);
}

std::int32_t CBytaraView::LineEndX() const {
    return corvane::LineEndX(m_layout.charWidth, m_layout.scrollX, m_layout.groupBy);
}

bool CBytaraView::IsPosVisible(std::int32_t offset) const {
    return corvane::IsPosVisible(m_layout, offset);
}

QPoint CBytaraView::PosToPoint(std::int32_t offset, Column column) const {
    const PixelPoint p = corvane::PosToPoint(m_layout, offset, column);
    return QPoint(p.x, p.y);
}

void CBytaraView::InvalidateByte(std::int32_t offset) {
    // A byte is drawn in both the hex and the ASCII column, so it can take more than one
    // rectangle.
    for (const PixelRect& r : InvalidateByteRects(m_layout, offset)) viewport()->update(ToQRect(r));
}

void CBytaraView::RecalcLayout() {
    // Showing or hiding a bar resizes the viewport, which runs the layout
    // again from resizeEvent; the loop below settles it here instead.
    if (m_inLayout) return;
    m_inLayout = true;
    // Kept to see at the end whether the passes moved the view, as when the old top row no longer
    // fits the new size.
    const std::int32_t oldTopRow = m_layout.topRow;
    const std::int32_t oldScrollX = m_layout.scrollX;
    m_layout.groupBy = SafeGroupSize(theOptions.groupBy);
    // One bar can call for the other: a vertical bar narrows the viewport, the row no longer fits,
    // and the horizontal bar then takes height. Each pass starts from the position the last one
    // left, and the limit of three ends the loop even if the bars keep changing.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize size = viewport()->size();
        LayoutInput in;
        in.clientWidth = size.width();
        in.clientHeight = size.height();
        in.charWidth = m_layout.charWidth;
        in.charHeight = m_layout.charHeight;
        in.groupBy = theOptions.groupBy;
        in.totalRows = GetDocument() ? GetDocument()->RowCount() : 0;
        in.topRow = m_layout.topRow;
        in.scrollX = m_layout.scrollX;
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
            // A viewport narrower than one character still pages by a whole character, so the step
            // is not lost.
            hbar->setPageStep(std::max(m_layout.charWidth, clientWidth));
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // The size is compared with the one this pass worked from; if the bars left it alone, the
        // result holds.
        if (viewport()->size() == size) break;
    }
    m_inLayout = false;
    if (m_layout.topRow != oldTopRow || m_layout.scrollX != oldScrollX) {
        UpdateScrollBars();
        UpdateCaret();
    }
}

void CBytaraView::resizeEvent(QResizeEvent* event) {
    // The base class goes first. When the resize comes from RecalcLayout's own change of a bar,
    // the call below returns at once.
    QAbstractScrollArea::resizeEvent(event);
    RecalcLayout();
}

void CBytaraView::paintEvent(QPaintEvent* event) {
    // The painter must be opened on the viewport, since a scroll area's content is drawn there and
    // not on the widget itself.
    QPainter painter(viewport());
    OnDraw(painter, event->region());
}

void CBytaraView::OnDraw(QPainter& painter, const QRegion& region) {
    RecalcLayout();
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    painter.setFont(screenFont);

    const RowLayout& l = m_layout;
    const std::int32_t hx = HexColumnX();
    const std::int32_t ax = AsciiColumnX();
    const RowSpan rows = PaintedRows(l, totalRows);
    std::array<std::uint8_t, ROW_BYTES> bytes{};
    for (std::int32_t r = rows.first; r <= rows.last; ++r) {
        if (!region.intersects(ToQRect(RowRect(l, r)))) continue;
        // Only rows that are drawn are fetched; the last one comes padded
        // with zero bytes.
        doc->ReadRow(r, bytes.data());
        const int y = (r - m_layout.topRow) * m_layout.charHeight;
        const std::int32_t offset = r * ROW_BYTES;
        DrawOffset(painter, -m_layout.scrollX, y, offset);
        DrawHexGroups(painter, hx, y, bytes, offset);
        DrawAscii(painter, ax, y, bytes, offset);
    }
    const QRect caret = CaretRect();
    if (m_caretBlinkOn && !caret.isEmpty() && region.intersects(caret)) InvertRect(painter, caret);
}

void CBytaraView::DrawColoredText(QPainter& painter, int x, int y, const QString& text,
                                  ColorRef color) {
    const int cell = m_layout.charWidth;
    painter.fillRect(QRect(x, y, cell * static_cast<int>(text.size()), m_layout.charHeight),
                     palette().color(QPalette::Base));
    painter.setPen(ToQColor(color));
    const int baseline = y + painter.fontMetrics().ascent();
    if (!m_drawByCell) {
        painter.drawText(x, baseline, text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        painter.drawText(x + static_cast<int>(i) * cell, baseline, QString(text[i]));
}

int CBytaraView::DrawOffset(QPainter& painter, int x, int y, std::int32_t offset) {
    DrawColoredText(painter, x, y, QString::fromLatin1(OffsetText(offset, m_modes.offsetBase)),
                    theOptions.offsetColor);
    return OFFSET_CHARS * m_layout.charWidth;
}

int CBytaraView::DrawHexGroups(QPainter& painter, int x, int y,
                               const std::array<std::uint8_t, ROW_BYTES>& bytes,
                               std::int32_t offset) {
    const std::vector<std::string> groups = RowHexGroups(bytes, theOptions.groupBy);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        // The first, third, fifth... group of every row is odd.
        DrawColoredText(painter, x, y, QString::fromLatin1(groups[k]),
                        k % 2 == 0 ? theOptions.oddColor : theOptions.evenColor);
        x += (static_cast<int>(groups[k].size()) + 1) * m_layout.charWidth;
    }
    const std::vector<PixelRect> sel =
        RowSelectionRects(m_layout, offset / ROW_BYTES, m_sel.Range());
    if (!sel.empty()) InvertRect(painter, ToQRect(sel[0]));
    return x;
}

void CBytaraView::DrawAscii(QPainter& painter, int x, int y,
                            const std::array<std::uint8_t, ROW_BYTES>& bytes, std::int32_t offset) {
    DrawColoredText(painter, x, y, QString::fromLatin1(RowChars(bytes)), theOptions.asciiColor);
    const std::vector<PixelRect> sel =
        RowSelectionRects(m_layout, offset / ROW_BYTES, m_sel.Range());
    if (sel.size() > 1) InvertRect(painter, ToQRect(sel[1]));
}

}  // namespace corvane
