#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "corvane/commands/document_job_command.h"

class QDialog;
class QLabel;

namespace corvane {

class CBytePictureView;
class CCommandBoard;

// Tools > Picture of the File: the entropy of the active window's document
// over its length and the byte histogram of the document (of the selection
// when there is one), computed in one job on a worker thread with progress
// and Cancel, shown in a window of its own. A click on the entropy plot
// puts the active window's caret at the block under it.
class CPictureCommands : public CDocumentJobCommand {
    Q_OBJECT
  public:
    // The number of blocks the entropy is computed for.
    static constexpr int kBlocks = 300;

    explicit CPictureCommands(CCommandBoard& board);

    void OnPicture();
    // The window of the picture; null until the first one was asked for.
    QDialog* Window() const { return m_window; }
    CBytePictureView* View() const { return m_view; }

  private:
    void Finished(bool cancelled) override;
    void GoTo(std::int64_t offset);

    struct Pending;
    std::shared_ptr<Pending> m_pending;
    QPointer<QDialog> m_window;
    CBytePictureView* m_view = nullptr;
    QLabel* m_label = nullptr;
};

}  // namespace corvane
