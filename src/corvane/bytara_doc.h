#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "core/mem_block.h"
#include "core/undo_list.h"
#include "corvane/cmd_target.h"

namespace corvane {

class CBytaraView;

// What a view is told when its document or the options change.
enum UpdateHint : int {
    HINT_REPAINT = 0,          // repaint everything
    HINT_DISPLAY_OPTIONS = 1,  // rebuild the font and re-measure
    HINT_UNDO_BUDGET = 2,      // take the new undo budget
};

// A document: one file's bytes, held whole, with its undo list, its title
// and the views that show it.
class CBytaraDoc : public QObject, public CCmdTarget {
    Q_OBJECT
  public:
    explicit CBytaraDoc(QObject* parent = nullptr);
    ~CBytaraDoc() override;

    // A new untitled document ("Bytara" and a running number), empty.
    bool OnNewDocument();
    // Reads the file whole. On failure the person is told why and false is
    // returned; the document is then to be discarded.
    bool OnOpenDocument(const QString& path);
    // Sets the read-only mark; setting it shows the base title followed by
    // " [Read-Only]" (so call it after SetBaseTitle). Save is refused while
    // the mark is set; Save As is not.
    void SetReadOnly(bool readOnly);

    // Saves to path with the backup question in front; false when the save
    // failed (the person has been told, the old file is whole).
    bool OnSaveDocument(const QString& path);
    // The Save command: the current path, or the Save As dialog when the
    // document has no file yet.
    bool DoFileSave();
    // The Save As command: never asks the backup question.
    bool DoFileSaveAs();
    // Before closing: asks whether to save a modified document. False when
    // the person cancelled (or the save failed), so the close must stop.
    // A read-only document is saved under a new name.
    bool SaveModified();

    QString GetPathName() const { return m_strPathName; }
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    void SetBaseTitle(const QString& title);
    void SetModifiedFlag(bool modified = true);
    bool IsModified() const { return m_bModified; }

    // Tells every view but the sender (which may be null).
    void UpdateAllViews(CBytaraView* sender, int hint);
    void AddView(CBytaraView* view);
    void RemoveView(CBytaraView* view);
    const QList<CBytaraView*>& GetViews() const { return m_views; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& ui) override;

    CMemBlock m_block;
    CUndoList m_undo;
    bool m_bReadOnly = false;
    QString m_szBaseTitle;

  signals:
    void titleChanged(const QString& title);
    // The last view is gone or the document is closing.
    void closed();

  private:
    // Saves to path, or to a name asked for when path is empty; on success
    // the document takes the path and its file name as title and base title.
    bool DoSave(const QString& path, bool askBackup);
    // OnSaveDocument, with or without the backup question.
    bool SaveTo(const QString& path, bool askBackup);
    // The window that owns the document's questions: its first view.
    QWidget* Owner() const;

    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    QList<CBytaraView*> m_views;
};

}  // namespace corvane
