#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <string>

#include "core/file_stamp.h"

namespace corvane {

// Watches the file that a document's bytes are mapped from, for another
// program's change: a read lease (where the system grants one) says so
// before another program may write to the file or cut it short, holding
// that program back until the work over the mapping has been told to stop;
// the file system's notices, and a look at the file itself, say so after a
// change that no lease caught.
//
// `changed` comes once, on the program's thread; the watch then lets go of
// the file. Whoever hears it stops reading the mapping at once, within the
// signal, and asks the person later (the other program waits meanwhile).
//
// A change of the file's name, links or attributes is no change of its
// bytes: another file renamed over the name, or a second name made for a
// backup, leave the mapped file as it was.
class CMappedFileWatch : public QObject {
    Q_OBJECT
  public:
    // fd is the mapped file's own descriptor, opened read-only, which stays
    // open for the life of the watch; stamp is the file as it was mapped.
    CMappedFileWatch(const std::string& path, int fd, const FileStamp& stamp,
                     QObject* parent = nullptr);
    // Lets a lease go, so that no program waits for a document gone.
    ~CMappedFileWatch() override;

    // Looks at the file now, for a change no notice told of (a file system
    // that sends none); `changed` when its bytes have changed.
    void Check();
    // Whether the system holds writers back for this watch just now.
    bool Leased() const { return m_leased; }
    bool HasChanged() const { return m_changed; }

  signals:
    void changed();

  private:
    void OnLeaseNotice();
    void Changed();
    void LetGo();

    int m_fd;
    FileStamp m_stamp;
    QFileSystemWatcher m_watcher;
    bool m_leased = false;
    bool m_changed = false;
};

}  // namespace corvane
