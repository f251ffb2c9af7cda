#include "corvane/document/mapped_file_watch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include "core/read_lease.h"
#include "ui/native_path.h"

namespace corvane {
namespace {

// The one notifier of the program's lease notices, which every watch hears:
// each looks at its own lease. It drains the notices before anyone hears.
QSocketNotifier* LeaseNotices() {
    static QPointer<QSocketNotifier> notices;
    if (!notices && LeaseNoticeFd() >= 0) {
        notices = new QSocketNotifier(LeaseNoticeFd(), QSocketNotifier::Read,
                                      QCoreApplication::instance());
        QObject::connect(notices, &QSocketNotifier::activated, [] { DrainLeaseNotices(); });
    }
    return notices;
}

}  // namespace

CMappedFileWatch::CMappedFileWatch(const std::string& path, int fd, const FileStamp& stamp,
                                   QObject* parent)
    : QObject(parent), m_fd(fd), m_stamp(stamp) {
    if (QSocketNotifier* notices = LeaseNotices()) {
        connect(notices, &QSocketNotifier::activated, this, &CMappedFileWatch::OnLeaseNotice);
        m_leased = TakeReadLease(m_fd);
    }
    // The system watches the file the name leads to now: the mapped one,
    // unless another has just taken its name (then the lease and Check
    // still see the mapped one).
    m_watcher.addPath(PathFromNative(path));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CMappedFileWatch::Check);
    // A change between the mapping and the watch, told once whoever made
    // the watch listens.
    QMetaObject::invokeMethod(this, &CMappedFileWatch::Check, Qt::QueuedConnection);
}

CMappedFileWatch::~CMappedFileWatch() { LetGo(); }

void CMappedFileWatch::Check() {
    if (m_changed) return;
    const std::optional<FileStamp> now = StampOfFile(m_fd);
    if (now && now->size == m_stamp.size && now->modifiedNs == m_stamp.modifiedNs) {
        // A writer that held the file open when the lease was first asked
        // for may have gone since.
        if (!m_leased && LeaseNotices()) m_leased = TakeReadLease(m_fd);
        return;
    }
    Changed();
}

void CMappedFileWatch::OnLeaseNotice() {
    if (m_leased && LeaseBroken(m_fd)) Changed();
}

void CMappedFileWatch::Changed() {
    m_changed = true;
    // Everyone stops reading the mapping within the signal; only then may
    // the waiting program go on.
    const QPointer<CMappedFileWatch> self(this);
    emit changed();
    if (self) LetGo();
}

void CMappedFileWatch::LetGo() {
    if (m_leased) ReleaseLease(m_fd);
    m_leased = false;
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
}

}  // namespace corvane
