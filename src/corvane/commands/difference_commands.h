#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/difference_runs.h"
#include "corvane/document/document_job.h"

namespace corvane {

class CBytaraDoc;
class CCommandBoard;
class CCommandView;
class CDifferencesDlg;

// Tools > Differences: every run of differing bytes of two open documents
// from two starting offsets, found on a worker thread (with progress and
// Cancel) and listed in the modeless Differences window; Next and Previous
// Difference step both documents' first windows to a run together; Side by
// Side puts the two windows next to each other and keeps their scrolling in
// step, row for row from the starting offsets. While the window is open, both
// windows show their caret even when the other one has the focus; the list
// goes out of date when either document changes.
class CDifferenceCommands : public QObject {
    Q_OBJECT
  public:
    using Documents = std::function<QList<CBytaraDoc*>()>;
    // The windows of a document, the first one first.
    using Views = std::function<QList<CCommandView*>(CBytaraDoc*)>;
    // Puts the windows of the two views side by side, the first on the left.
    using PlaceSideBySide = std::function<void(CCommandView*, CCommandView*)>;

    CDifferenceCommands(CCommandBoard& board, Documents documents, Views views,
                        PlaceSideBySide placeSideBySide);

    ~CDifferenceCommands() override;

    void OnDifferences();
    void OnNextDifference();
    void OnPreviousDifference();
    void OnSideBySide();

    // What the window shows, for reading.
    CDifferencesDlg* Dialog() const;
    const DifferenceReport& Report() const { return m_report; }
    bool IsOutOfDate() const { return m_outOfDate; }
    bool IsRunning() const { return m_job.IsRunning(); }
    int Current() const { return m_current; }
    bool IsSideBySide() const { return m_sync.on; }

  private:
    // One document of the comparison and its first window.
    struct Side {
        QPointer<CBytaraDoc> doc;
        std::int64_t start = 0;
        QPointer<QWidget> widget;
        CCommandView* view = nullptr;
        CCommandView* View() const { return widget ? view : nullptr; }
    };

    void Find();
    void Found(bool cancelled);
    void StepTo(int index);
    void Closed();
    void ChangedUnder();
    // The first windows of both sides as they stand now, their carets shown
    // unfocused when caretShown is true (and no longer in the windows taken
    // before).
    void TakeWindows(bool caretShown);
    void StartSideBySide();
    void StopSideBySide();
    void Follow(const Side& from, const Side& to, std::int64_t topRow);
    // The rows that the second window's top row lies below the first's.
    std::int64_t RowShift() const;
    // The differing bytes marked in both documents (every window shows
    // them), or no longer marked.
    void ShowMarks();
    void ClearMarks();
    QString Summary() const;
    void UpdateStates();

    CCommandBoard& m_board;
    Documents m_documents;
    Views m_views;
    PlaceSideBySide m_placeSideBySide;
    QPointer<CDifferencesDlg> m_dialog;
    CDocumentJob m_job;
    std::shared_ptr<DifferenceReport> m_pending;
    DifferenceReport m_report;
    bool m_found = false;  // m_report holds a comparison's result
    bool m_outOfDate = false;
    bool m_cancelled = false;
    int m_current = -1;
    Side m_side1, m_side2;
    QList<QMetaObject::Connection> m_watches;  // the two documents' changes
    // The documents whose differing bytes are marked.
    QList<QPointer<CBytaraDoc>> m_marked;
    struct Sync {
        bool on = false;
        bool following = false;  // one window is being scrolled after the other
        QList<QMetaObject::Connection> connections;
    } m_sync;
};

}  // namespace corvane
