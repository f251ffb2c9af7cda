#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "core/file_stamp.h"
#include "core/unique_fd.h"
#include "corvane/document/mapped_file_watch.h"
#include "support/other_program.h"
#include "support/test_folder.h"
#include "ui/native_path.h"

using namespace corvane;

namespace {

// A file of 6 bytes, open for reading as a mapped document's is, and
// programs run beside the test that write to it.
struct WatchedFile {
    WatchedFile() : path(folder.Write("watched.bin", "abcdef")) {
        fd = UniqueFd(::open(Native().c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.valid()) qFatal("cannot open the watched file");
    }
    std::string Native() const { return NativeFromPath(path); }
    std::unique_ptr<CMappedFileWatch> Watch() const {
        return std::make_unique<CMappedFileWatch>(Native(), fd.get(), *StampOfFile(fd.get()));
    }
    qint64 Size() const { return QFileInfo(path).size(); }
    // Another program changes the file meanwhile: a shell command in which
    // $FILE names it.
    OtherProgram& Run(const QString& command) {
        return *programs.emplace_back(std::make_unique<OtherProgram>(command, path));
    }

    TestFolder folder;
    QString path;
    UniqueFd fd;
    std::vector<std::unique_ptr<OtherProgram>> programs;
};

}  // namespace

class MappedFileWatchTest : public QObject {
    Q_OBJECT
  private slots:
    // With a lease, a program that writes to the file waits until the
    // change has been heard; the change is told once, however much it writes.
    void aWriterWaitsUntilTheChangeIsHeard() {
        WatchedFile file;
        const auto watch = file.Watch();
        if (!watch->Leased()) QSKIP("the file system here grants no leases");
        qint64 sizeWhenHeard = -1;
        int heard = 0;
        connect(watch.get(), &CMappedFileWatch::changed, [&] {
            sizeWhenHeard = file.Size();
            ++heard;
        });
        OtherProgram& writer =
            file.Run(QStringLiteral("printf ghij >> \"$FILE\"; printf kl >> \"$FILE\""));
        QTRY_COMPARE(heard, 1);
        QCOMPARE(sizeWhenHeard, 6);
        QTRY_VERIFY(writer.EndedWell());
        QCOMPARE(file.Size(), 12);
        QVERIFY(!watch->Leased());
        QVERIFY(watch->HasChanged());
        QTest::qWait(200);
        QCOMPARE(heard, 1);
    }

    // Where no lease is granted (here: the file is open for writing), the
    // file system's notice tells of the change after it.
    void withoutALeaseTheFileSystemTellsOfAWrite() {
        WatchedFile file;
        const UniqueFd writer(::open(file.Native().c_str(), O_WRONLY | O_CLOEXEC));
        QVERIFY(writer.valid());
        const auto watch = file.Watch();
        QVERIFY(!watch->Leased());
        QSignalSpy changed(watch.get(), &CMappedFileWatch::changed);
        QTest::qWait(100);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(::pwrite(writer.get(), "X", 1, 0), 1);
        QTRY_COMPARE(changed.count(), 1);
    }

    // Another file renamed over the name, a second name (a backup's) and a
    // new mode leave the mapped bytes as they were; a write through the
    // second name afterwards is a change.
    void namesLinksAndModesAreNoChange() {
        WatchedFile file;
        const auto watch = file.Watch();
        QSignalSpy changed(watch.get(), &CMappedFileWatch::changed);
        OtherProgram& renamer = file.Run(QStringLiteral(
            "ln \"$FILE\" \"$FILE.BAK\" && chmod 600 \"$FILE\" && printf new > \"$FILE.new\" && "
            "mv \"$FILE.new\" \"$FILE\""));
        QTRY_VERIFY(renamer.EndedWell());
        QTest::qWait(300);
        watch->Check();
        QCOMPARE(changed.count(), 0);
        file.Run(QStringLiteral("printf more >> \"$FILE.BAK\""));
        QTRY_COMPARE(changed.count(), 1);
    }

    // A watch that is gone holds no writer back, though the mapped file
    // stays open.
    void aWatchGoneLetsWritersGoAtOnce() {
        WatchedFile file;
        auto watch = file.Watch();
        const bool leased = watch->Leased();
        watch.reset();
        const UniqueFd writer(::open(file.Native().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        QVERIFY(writer.valid());
        if (!leased) QSKIP("the file system here grants no leases");
    }
};

QTEST_MAIN(MappedFileWatchTest)
#include "mapped_file_watch_test.moc"
