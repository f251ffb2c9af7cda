#pragma once

#include <QMdiSubWindow>
#include <QPointer>

#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"

namespace corvane {

// A document window inside the main frame: one view of one document. Its
// title is the document's title, numbered ":1", ":2" while the document has
// several windows.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
  public:
    // Takes ownership of view.
    explicit CChildFrame(CBytaraView* view, QWidget* parent = nullptr);

    CBytaraView* GetView() const { return m_pView; }
    CBytaraDoc* GetDocument() const { return m_pDocument; }

    // Sets the title from the document's title and this window's place among
    // the document's windows.
    void UpdateTitle();

    // Closes without asking about unsaved changes: whoever calls this has
    // asked already.
    void CloseWithoutAsking();

  protected:
    // Closing the last window of a modified document asks whether to save;
    // Cancel keeps the window.
    void closeEvent(QCloseEvent* event) override;

  private:
    QPointer<CBytaraView> m_pView;
    QPointer<CBytaraDoc> m_pDocument;
    bool m_bAsked = false;
};

}  // namespace corvane
