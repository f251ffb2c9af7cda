#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/find_all.h"
#include "corvane/commands/document_job_command.h"

class QDockWidget;

namespace corvane {

class CBytaraDoc;
class CFindAllPanel;

// Edit > Find All (Ctrl+Shift+F): the dock where a pattern of any kind is
// looked for in the active window's document, whole or its selection, on a
// worker thread (progress and Cancel in the dock after a moment, the
// document's edits held meanwhile). Every hit is listed (up to kFindAllCap,
// saying when there are more) and marked in every window of the document;
// Enter or a double click on a hit, Next Hit (F9) and Previous Hit
// (Shift+F9) select it in the active window. An edit that moves the hits'
// bytes makes the list out of date (the marks go) and the dock offers to
// search again; an overwrite keeps it.
class CFindAllCommands : public CDocumentJobCommand {
    Q_OBJECT
  public:
    explicit CFindAllCommands(CCommandBoard& board);
    ~CFindAllCommands() override;

    // Shows the dock, the keyboard focus in its pattern field.
    void OnFindAll();
    // The dock's Find: searches the active window's document.
    void Find();
    void OnNextHit();
    void OnPreviousHit();

    QDockWidget* Dock() const;
    CFindAllPanel* Panel() const;
    const std::vector<FoundHit>& Hits() const { return m_hits; }
    bool IsOutOfDate() const { return m_outOfDate; }
    int Current() const { return m_current; }

  private:
    void UpdateStates() override;
    void Finished(bool cancelled) override;
    void StepTo(int index);
    // To the hit by places after the current one (before it when by < 0).
    void Step(int by);
    // The index of the first hit at or after the active window's caret.
    int FirstHitFromCaret() const;
    // The document's changes that may move its hits.
    void Watch(CBytaraDoc* doc);
    void ChangedUnder(std::int64_t offset, std::int64_t removed, std::int64_t inserted);
    void GoOutOfDate();
    // No list, no marks, no document watched.
    void Clear();
    void FollowOffsetBase();
    QString Summary() const;
    // Tells the person in the active window (or the frame).
    void Tell(const QString& text);

    // The frame owns them, and may outlive this controller or not.
    QPointer<QDockWidget> m_dock;
    QPointer<CFindAllPanel> m_panel;
    std::shared_ptr<FindAllResult> m_pending;
    QPointer<CBytaraDoc> m_doc;  // the document searched
    std::vector<FoundHit> m_hits;
    bool m_more = false;
    bool m_cancelled = false;
    bool m_outOfDate = false;
    int m_current = -1;
    QList<QMetaObject::Connection> m_watches;
};

}  // namespace corvane
