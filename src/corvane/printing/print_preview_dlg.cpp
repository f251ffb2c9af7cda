/*
 * Runs the preview dialog around a CPreviewPane in a scroll area. Its state is the first page, the
 * number of sheets side by side and the zoom step; buttons, keys and the wheel change these and
 * end in Refresh, which derives the label, the button states and the pane's pages and scale from
 * them. Page changes go through GoToPage, which keeps the first page in range. The dialog prints
 * nothing itself.
 */
#include "corvane/printing/print_preview_dlg.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "corvane/dialogs/dialog_buttons.h"
#include "corvane/printing/page_printer.h"
#include "corvane/printing/preview_pane.h"

namespace corvane {
namespace {

constexpr int kMaxZoom = 2;
// One notch of a mouse wheel.
constexpr int kWheelStep = 120;

}  // namespace

CPrintPreviewDlg::CPrintPreviewDlg(const CPagePrinter& pages, const QPrinter& printer,
                                   int sideBySide, QWidget* owner)
    : QDialog(owner), m_pages(pages), m_sideBySide(sideBySide == 2 ? 2 : 1) {
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));

    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // The pane has no parent here; setWidget below hands it to the scroll area, which then owns
    // it. The paint area's corner is taken relative to the paper's, as the pane draws each sheet
    // from its own corner.
    m_pane = new CPreviewPane(pages, paper.size(), page.topLeft() - paper.topLeft());
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_pane);
    // Resizes and wheel turns over the pages arrive at the viewport, so eventFilter watches that
    // and not the dialog.
    m_scroll->viewport()->installEventFilter(this);

    QPushButton* print = NewPushButton(QStringLiteral("&Print..."), "print", this);
    m_next = NewPushButton(QStringLiteral("&Next Page"), "next", this);
    m_prev = NewPushButton(QStringLiteral("Pre&v Page"), "prev", this);
    m_pagesButton = NewPushButton(QString(), "pages", this);
    m_zoomIn = NewPushButton(QStringLiteral("Zoom &In"), "zoomIn", this);
    m_zoomOut = NewPushButton(QStringLiteral("Zoom &Out"), "zoomOut", this);
    QPushButton* close = NewPushButton(QStringLiteral("&Close"), "close", this);
    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("pageText"));

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {print, m_next, m_prev, m_pagesButton, m_zoomIn, m_zoomOut, close})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(m_pageText);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    // PrintRequested is 2, apart from QDialog's Accepted (1) and Rejected (0), so the caller can
    // tell it from a plain close.
    connect(print, &QPushButton::clicked, this, [this] { done(PrintRequested); });
    connect(m_next, &QPushButton::clicked, this, &CPrintPreviewDlg::NextPage);
    connect(m_prev, &QPushButton::clicked, this, &CPrintPreviewDlg::PrevPage);
    connect(m_pagesButton, &QPushButton::clicked, this, &CPrintPreviewDlg::ToggleSideBySide);
    connect(m_zoomIn, &QPushButton::clicked, this, &CPrintPreviewDlg::ZoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, &CPrintPreviewDlg::ZoomOut);
    connect(close, &QPushButton::clicked, this, &CPrintPreviewDlg::reject);

    // Most of the screen, so that a sheet is large enough to read.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) resize(screen->availableSize() * 4 / 5);
    Refresh();
}

// Fewer than m_sideBySide when the printout runs out: with one page and two side by side this
// gives 1, and the page is scaled as a single sheet.
std::int32_t CPrintPreviewDlg::PagesShown() const {
    return std::min<std::int32_t>(m_sideBySide, m_pages.Job().pages - m_first + 1);
}

void CPrintPreviewDlg::GoToPage(std::int32_t page) {
    // The last pages fill the view when there are enough of them.
    const std::int32_t last = std::max(1, m_pages.Job().pages - m_sideBySide + 1);
    m_first = std::clamp(page, 1, std::max(last, 1));
    Refresh();
}

// Moves by one page even with two on show: 1-2 is followed by 2-3.
void CPrintPreviewDlg::NextPage() { GoToPage(m_first + 1); }

void CPrintPreviewDlg::PrevPage() { GoToPage(m_first - 1); }

void CPrintPreviewDlg::ToggleSideBySide() {
    m_sideBySide = m_sideBySide == 1 ? 2 : 1;
    // Clamps again for the new count: page 5 of 5 shown alone becomes pages 4-5.
    GoToPage(m_first);
}

void CPrintPreviewDlg::ZoomIn() {
    m_zoom = std::min(m_zoom + 1, kMaxZoom);
    Refresh();
}

void CPrintPreviewDlg::ZoomOut() {
    m_zoom = std::max(m_zoom - 1, 0);
    Refresh();
}

void CPrintPreviewDlg::Refresh() {
    const std::int32_t pages = m_pages.Job().pages;
    const std::int32_t shown = PagesShown();
    m_pageText->setText(
        shown > 1
            ? QStringLiteral("Pages %1-%2 of %3").arg(m_first).arg(m_first + shown - 1).arg(pages)
            : QStringLiteral("Page %1 of %2").arg(m_first).arg(pages));
    m_next->setEnabled(m_first + shown <= pages);
    m_prev->setEnabled(m_first > 1);
    m_pagesButton->setText(m_sideBySide == 1 ? QStringLiteral("&Two Page")
                                             : QStringLiteral("&One Page"));
    // Stays enabled for a single page while two side by side is set, so that the user can switch
    // back.
    m_pagesButton->setEnabled(pages > 1 || m_sideBySide == 2);
    m_zoomIn->setEnabled(m_zoom < kMaxZoom);
    m_zoomOut->setEnabled(m_zoom > 0);
    m_pane->ShowPages(m_first, static_cast<int>(shown));
    // The fit is worked out afresh from the viewport each time and then doubled per zoom step: a
    // fit of 0.1 becomes 0.2 and 0.4. Zoom therefore stays relative to the window's size.
    m_pane->SetScale(m_pane->FitScale(m_scroll->viewport()->size(), static_cast<int>(shown)) *
                     (1 << m_zoom));
}

void CPrintPreviewDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageDown:
            NextPage();
            return;
        case Qt::Key_PageUp:
            PrevPage();
            return;
        case Qt::Key_Home:
            GoToPage(1);
            return;
        case Qt::Key_End:
            // GoToPage pulls this back when two pages are on show, so the last two fill the view.
            GoToPage(m_pages.Job().pages);
            return;
        default:
            // Leaves other keys to QDialog, which closes the dialog on Escape.
            QDialog::keyPressEvent(event);
    }
}

bool CPrintPreviewDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport()) {
        if (event->type() == QEvent::Resize) {
            // The fitted scale depends on the viewport's size. The event is still passed on below.
            Refresh();
        } else if (event->type() == QEvent::Wheel && !m_scroll->verticalScrollBar()->isVisible()) {
            // With the whole sheet in view the wheel turns the pages.
            m_wheelRemainder += static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Fine-grained wheels send parts of a notch, so the rest is carried over: three turns
            // of -50 add up to -150, which shows the next page and leaves -30.
            while (m_wheelRemainder >= kWheelStep) {
                m_wheelRemainder -= kWheelStep;
                PrevPage();
            }
            while (m_wheelRemainder <= -kWheelStep) {
                m_wheelRemainder += kWheelStep;
                NextPage();
            }
            // Consumed, so the scroll area does not act on the same turn. When the vertical bar is
            // visible the event passes through and scrolls the sheet instead.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
