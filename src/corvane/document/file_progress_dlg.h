#pragma once

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>

#include "core/progress_meter.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane {

// Files of this many bytes and more are read and written with the progress
// window; smaller ones take a moment under the wait cursor.
constexpr std::int64_t kProgressFromBytes = std::int64_t{32} << 20;

// The progress window of a long read or write of a file: what is being
// done, a bar and Cancel.
//
// Run does the work on a thread of its own while this window stands modal
// over the whole program, so that every window keeps painting, and nothing
// can edit, close or save a document (or open another) until the work is
// over. That holds for the whole of the work: the window closes when the
// work has ended, not when Cancel is pressed, which only asks the work to
// stop at its next report (and a save that has begun to write over its
// file first puts the old bytes back).
class CFileProgressDlg : public QDialog {
    Q_OBJECT
  public:
    // text says what is being done ("Reading a.bin...").
    CFileProgressDlg(const QString& caption, const QString& text, QWidget* owner);
    ~CFileProgressDlg() override;

    // The report for the work to give its progress to, from any thread; it
    // answers false once Cancel has been pressed.
    ProgressReport Report();
    // Runs work on its own thread with this window up, and returns when it
    // has ended.
    void Run(const std::function<void()>& work);
    // For the work, on its thread: runs ask on the program's own thread (a
    // question to the person) and returns its answer, the work waiting.
    bool AskFromWork(const std::function<bool()>& ask);
    bool WasCancelled() const { return m_cancelled.load(); }
    // What the Cancel button does: asks the work to stop at its next report.
    void Cancel();

  protected:
    // Escape and the window's close button count as Cancel; the window
    // stays until the work has ended.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ShowProgress();

    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer m_tick;
    bool m_ended = false;
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::int64_t> m_done{0};
    std::atomic<std::int64_t> m_total{0};
};

}  // namespace corvane
