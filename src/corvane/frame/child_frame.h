#pragma once

#include <QMdiSubWindow>
#include <QPointer>

#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"

namespace corvane {

// A document window inside the main frame: one view of one document. Its
// title is the document's title, numbered ":1", ":2" while the document has
// several windows (the frame numbers them).
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
  public:
    // Takes ownership of view.
    explicit CChildFrame(CBytaraView* view, QWidget* parent = nullptr);

    CBytaraView* GetView() const { return m_pView; }
    CBytaraDoc* GetDocument() const { return m_pDocument; }

    // This window's place among the document's windows, from 1; 0 for its
    // only window. Sets the title.
    void SetNumber(int number);
    // Sets the title from the document's title and the window's number.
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
    int m_number = 0;
    bool m_bAsked = false;
};

}  // namespace corvane
