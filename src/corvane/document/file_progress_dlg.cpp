#include "corvane/document/file_progress_dlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "corvane/dialogs/dialog_buttons.h"
#include "ui/center_on_owner.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The bar counts in thousandths, whatever the size (a save in place does
// more than 2 GiB of work for a file of the largest size).
constexpr int kBarSteps = 1000;
// How often the bar follows the work.
constexpr int kTickMs = 50;

}  // namespace

CFileProgressDlg::CFileProgressDlg(const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr),
      m_label(new QLabel(text, this)),
      m_bar(new QProgressBar(this)),
      m_cancel(NewPushButton(tr("Cancel"), "2", this)) {
    setObjectName(QStringLiteral("FileProgress"));
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    // Nothing to close it with but Cancel, which waits for the work.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &CFileProgressDlg::Cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);

    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &CFileProgressDlg::ShowProgress);
}

CFileProgressDlg::~CFileProgressDlg() = default;

ProgressReport CFileProgressDlg::Report() {
    return [this](std::int64_t done, std::int64_t total) {
        m_done.store(done);
        m_total.store(total);
        return !m_cancelled.load();
    };
}

void CFileProgressDlg::Run(const std::function<void()>& work) {
    // The person may press Cancel: the pointer is the normal one.
    const WaitCursorPause pause;
    m_ended = false;
    std::thread worker([this, &work] {
        work();
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_ended = true;
                done(QDialog::Accepted);
            },
            Qt::QueuedConnection);
    });
    m_tick.start();
    // The loop ends only with the work; should anything else hide the
    // window meanwhile, it comes back.
    while (!m_ended) exec();
    m_tick.stop();
    worker.join();
}

bool CFileProgressDlg::AskFromWork(const std::function<bool()>& ask) {
    bool answer = false;
    QMetaObject::invokeMethod(
        this, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
    return answer;
}

void CFileProgressDlg::Cancel() {
    if (m_cancelled.exchange(true)) return;
    m_cancel->setEnabled(false);
    m_label->setText(tr("Cancelling..."));
}

void CFileProgressDlg::ShowProgress() {
    const std::int64_t total = m_total.load();
    const std::int64_t done = std::min(m_done.load(), total);
    m_bar->setValue(total > 0 ? static_cast<int>(done * kBarSteps / total) : 0);
}

void CFileProgressDlg::reject() {
    if (m_ended)
        QDialog::reject();
    else
        Cancel();
}

void CFileProgressDlg::closeEvent(QCloseEvent* event) {
    if (m_ended) return QDialog::closeEvent(event);
    event->ignore();
    Cancel();
}

void CFileProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QWidget* owner = parentWidget()) CenterOnOwner(*this, *owner);
}

}  // namespace corvane
