/*
 * Drives a running editor for hex view tests. OpenView writes a file and hands its path to
 * OpenPathView, which gives out the view only once the document is read and the view has the
 * focus. The other calls that need a window or document take the active one, and return false or
 * an empty result when there is none.
 */
#include "support/view_fixture.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>

#include "core/row_layout.h"
#include "core/view_scrolling.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"

namespace corvane {

CBytaraView* ViewFixture::OpenView(const QByteArray& bytes, const QString& name) {
    return OpenPathView(Write(name, bytes));
}

CBytaraView* ViewFixture::OpenPathView(const QString& path) {
    Start({path});
    Activate();
    CChildFrame* child = ActiveChild();
    if (!child) return nullptr;
    CBytaraView* view = child->GetView();
    // A large file is read behind its first rows: the tests take it whole.
    if (!QTest::qWaitFor([doc = view->GetDocument()] { return !doc->IsBeingRead(); }))
        return nullptr;
    view->setFocus();
    if (!QTest::qWaitFor([view] { return view->hasFocus(); })) return nullptr;
    return view;
}

bool ViewFixture::SizeToRows(CBytaraView* view, int rows, int cells) {
    CChildFrame* child = ActiveChild();
    if (!child) return false;
    const int cw = view->CharWidth();
    const int rowCells =
        GetRowGeometry(Settings().Display().groupBy, view->Layout().offsetChars).rowCells;
    // Without a given width this is a whole row and two cells more: a row of 75 cells at 8 pixels
    // each makes (75 + 2) * 8 = 616 pixels.
    const int width = (cells > 0 ? cells : rowCells + 2) * cw;
    const int height = rows * view->CharHeight();
    // Grow the window by what the frame and the bars take from it, until
    // the client area is as asked.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QSize port = view->viewport()->size();
        const QSize want(width, height);
        if (port == want) break;
        // Only the difference is added: a client area of 580 pixels where 600 are wanted makes the
        // window 20 wider. A new size can change what the bars take, so the result is measured
        // again.
        child->resize(child->size() + want - port);
        QCoreApplication::processEvents();
    }
    return view->viewport()->size() == QSize(width, height) && view->VisibleRows() == rows;
}

QByteArray ViewFixture::Bytes() {
    CBytaraDoc* doc = ActiveDocument();
    if (!doc) return {};
    const auto bytes = doc->Bytes();
    // This constructor copies, so the result outlives later edits of the document.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

std::vector<CUndoRecord> ViewFixture::UndoRecords() {
    const CBytaraDoc* doc = ActiveDocument();
    if (!doc) return {};
    std::vector<CUndoRecord> seen;
    for (const CUndoRecord& r : doc->Edits().UndoList().Records()) {
        // The pieces are left out of the copy; their bytes are put after those already in saved.
        CUndoRecord copy;
        copy.kind = r.kind;
        copy.length = r.length;
        copy.newLength = r.newLength;
        copy.offset = r.offset;
        copy.saved = r.saved;
        // The bytes of the pieces the record holds.
        r.pieces.ForEachPiece(0, r.pieces.Size(), [&](const Piece& p) {
            // With 3 bytes saved and a piece of 5, saved grows to 8 and the piece lands at index
            // 3.
            const std::size_t at = copy.saved.size();
            copy.saved.resize(at + static_cast<std::size_t>(p.length));
            return p.source->CopyOut(p.start, p.length, copy.saved.data() + at);
        });
        seen.push_back(std::move(copy));
    }
    return seen;
}

QString ViewFixture::Pane(int id) {
    QLabel* pane = Frame().GetPane(id);
    return pane ? pane->text() : QString();
}

void ViewFixture::Type(CBytaraView* view, const QString& text) {
    // The text must be Latin-1, as other characters become 0 here.
    for (QChar c : text) QTest::keyClick(view, c.toLatin1());
}

void ViewFixture::ScrollToRow(CBytaraView* view, int row) {
    view->OnVScroll(SB_TOP, 0);
    for (int i = 0; i < row; ++i) view->OnVScroll(SB_LINE_DOWN, 0);
}

QByteArray ViewFixture::Counting(int n) {
    QByteArray bytes(n, '\0');
    // The cast keeps the low eight bits, so index 300 holds 44.
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

}  // namespace corvane
