#include "corvane/bytara_view.h"

#include "corvane/bytara_doc.h"

namespace corvane {

CBytaraView::CBytaraView(CBytaraDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pDocument(doc) {
    if (m_pDocument) m_pDocument->AddView(this);
}

CBytaraView::~CBytaraView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CBytaraView::OnInitialUpdate() {}

void CBytaraView::OnUpdate(CBytaraView*, int) { viewport()->update(); }

bool CBytaraView::OnCommand(int) { return false; }
bool CBytaraView::OnUpdateCommand(int, CCmdUI&) { return false; }

}  // namespace corvane
