#pragma once

#include <QAbstractScrollArea>

#include "corvane/cmd_target.h"

namespace corvane {

class CBytaraDoc;

// One window onto a document: rows of offset, hex groups and characters.
class CBytaraView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
  public:
    // Registers itself with the document; the destructor unregisters.
    explicit CBytaraView(CBytaraDoc* doc, QWidget* parent = nullptr);
    ~CBytaraView() override;

    CBytaraDoc* GetDocument() const { return m_pDocument; }

    // Called once after the view is created and attached to its window.
    virtual void OnInitialUpdate();
    // The document (or the options) changed; hint is an UpdateHint.
    virtual void OnUpdate(CBytaraView* sender, int hint);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& ui) override;

  private:
    CBytaraDoc* m_pDocument;
};

}  // namespace corvane
