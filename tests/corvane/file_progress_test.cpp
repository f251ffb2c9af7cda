#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "core/progress_meter.h"
#include "core/recent_files.h"
#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/document_job.h"
#include "corvane/document/file_progress_dlg.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/gated_posix.h"
#include "support/paint_spy.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// Large enough for the progress window, and more than one piece of the work.
constexpr qsizetype kLarge = kProgressFromBytes + (1 << 20);

// Where a file to open comes from, besides the commands.
constexpr int kCommandLine = 0;
constexpr int kDropped = 1;

QByteArray Pattern(qsizetype n, int seed) {
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * seed + i / 4093) & 0xFF);
    return bytes;
}

QStringList Folder(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What a test sees of the progress window while the work is held.
struct Seen {
    bool progress = false;  // the progress window, modal over the whole program
    QString text;
    bool painted = false;  // a window asked to repaint did so
    bool over = false;     // the work has ended
    std::unique_ptr<QTimer> poll;
};

// Once the progress window is up and the work is held at the gate: notes
// what shows, has watched() (a window of the program) repaint, types a key
// into the frame as the window system would, then presses Cancel when asked
// to, lets the work go on and waits for its end.
void WhenHeld(GatedPosix& gate, Seen& seen, EditorFixture& ed,
              const std::function<QWidget*()>& watched, bool cancel) {
    seen.poll = std::make_unique<QTimer>();
    seen.poll->setInterval(5);
    QObject::connect(seen.poll.get(), &QTimer::timeout, [&gate, &seen, &ed, watched, cancel] {
        auto* progress = qobject_cast<CFileProgressDlg*>(QApplication::activeModalWidget());
        if (!progress || !progress->isVisible()) return;
        seen.poll->stop();
        seen.progress = progress->windowModality() == Qt::ApplicationModal;
        if (!gate.WaitUntilHeld()) return gate.Release();
        seen.text = progress->findChild<QLabel*>()->text();
        QWidget* window = watched();
        PaintSpy spy(window);
        window->update();
        seen.painted = QTest::qWaitFor([&spy] { return !spy.painted.isEmpty(); });
        // Overwrites the byte at the caret, were it let through.
        QTest::keyClick(ed.Frame().windowHandle(), Qt::Key_F);
        QCoreApplication::processEvents();
        if (cancel) QTest::mouseClick(progress->findChild<QPushButton*>("2"), Qt::LeftButton);
        gate.Release();
        // The window stays until the work has ended.
        seen.over = QTest::qWaitFor([progress] { return !progress->isVisible(); });
    });
    seen.poll->start();
}

// Drops the file onto the frame as a file manager would.
void Drop(CMainFrame& frame, const QString& path) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = frame.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
}

// Records whether each question was asked on the program's own thread.
class ThreadNotingDesktop : public ScriptedDesktop {
  public:
    QList<bool> onProgramThread;

  protected:
    MsgAnswer DoMessage(QWidget* owner, const QString& caption, const QString& text,
                        MsgButtons buttons, MsgIcon icon) override {
        onProgramThread << (QThread::currentThread() == qApp->thread());
        return ScriptedDesktop::DoMessage(owner, caption, text, buttons, icon);
    }
};

}  // namespace

class FileProgressTest : public QObject {
    Q_OBJECT
  private slots:
    void largeFileShowsItsRowsAtOnceAndIsReadBehindThem_data() {
        QTest::addColumn<int>("from");  // a command, or one of the two below
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Open, cancelled") << int(ID_FILE_OPEN) << true;
        QTest::newRow("recent file, cancelled") << int(ID_FILE_MRU_FILE1) << true;
        QTest::newRow("command line, cancelled") << kCommandLine << true;
        QTest::newRow("dropped, cancelled") << kDropped << true;
        QTest::newRow("Open, to the end") << int(ID_FILE_OPEN) << false;
        QTest::newRow("command line, to the end") << kCommandLine << false;
    }
    void largeFileShowsItsRowsAtOnceAndIsReadBehindThem() {
        QFETCH(int, from);
        QFETCH(bool, cancel);
        EditorFixture ed;
        const QByteArray bytes = Pattern(kLarge, 7);
        const QString path = ed.Write("big.bin", bytes);
        if (from == ID_FILE_OPEN) ed.desk.openAnswers.push_back({path, false});
        if (from == ID_FILE_MRU_FILE1) QVERIFY(AddRecentFile(path.toStdString()));
        const std::string recentBefore = ReadRecentFile(1);
        // The reading is held past its first piece; what a window shows is
        // read at the start and at the end.
        GatedPosix gate([file = path.toStdString()](GatedPosix::Kind kind, const std::string& at,
                                                    off_t offset) {
            return kind == GatedPosix::Kind::Read && at == file &&
                   offset >= ProgressMeter::kPiece && offset < kLarge - ProgressMeter::kPiece;
        });

        if (from == kCommandLine) {
            ed.Start({path});
        } else {
            ed.Start();
            if (from == kDropped)
                Drop(ed.Frame(), path);
            else
                QVERIFY(ed.Run(from));
        }
        QVERIFY(gate.WaitUntilHeld());

        // The window is up with the file's rows, first and last, while the
        // rest is still being read, and nothing modal stands over it.
        CBytaraDoc* doc = ed.ActiveDocument();
        QVERIFY(doc);
        QVERIFY(doc->IsBeingRead());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(doc->GetTitle(), QString("big.bin"));
        QCOMPARE(doc->GetSize(), kLarge);
        for (const qsizetype at : {qsizetype{0}, qsizetype{15}, kLarge / 2, kLarge - 1})
            QCOMPARE(doc->ByteAt(static_cast<std::int32_t>(at)),
                     static_cast<std::uint8_t>(bytes[at]));
        CBytaraView* view = ed.ActiveChild()->GetView();
        PaintSpy spy(view->viewport());
        view->viewport()->update();
        QTRY_VERIFY(spy.Covers(view->viewport()->rect()));
        // The progress line comes after a moment, in the status bar.
        auto* line = ed.Frame().GetStatusBar()->findChild<QWidget*>("readProgress");
        QVERIFY(line);
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->findChild<QLabel*>()->text(), QString("Reading big.bin..."));
        // A key that would overwrite the byte at the caret waits for the
        // whole file: it is refused with a word why.
        QTest::keyClick(ed.Frame().windowHandle(), Qt::Key_F);
        QCOMPARE(ed.desk.QuestionTexts(),
                 QStringList{"This file is still being read. It can be changed once it has been "
                             "read whole."});
        QCOMPARE(doc->ByteAt(0), static_cast<std::uint8_t>(bytes[0]));
        QVERIFY(!doc->IsModified());

        if (cancel) QTest::mouseClick(line->findChild<QPushButton*>("cancelRead"), Qt::LeftButton);
        gate.Release();
        QTRY_VERIFY(!ed.Frame().GetStatusBar()->findChild<QWidget*>("readProgress"));
        QCOMPARE(ed.desk.waitCursorDepth, 0);
        if (cancel) {
            // Nothing of the file stays, not even its name in the list.
            QTRY_VERIFY(ed.App().GetDocuments().isEmpty());
            QVERIFY(ed.Frame().GetMdiArea()->subWindowList().isEmpty());
            QCOMPARE(ReadRecentFile(1), recentBefore);
            QCOMPARE(ed.desk.QuestionTexts().size(), 1);
        } else {
            QCOMPARE(ed.App().GetDocuments().size(), 1);
            QVERIFY(!doc->IsBeingRead());
            QVERIFY(doc->Edits().Table().HeldInMemory());
            QCOMPARE(doc->Edits().Table().MemoryBytes(), kLarge);
            const auto read = doc->Bytes();
            QVERIFY(QByteArray(reinterpret_cast<const char*>(read.data()), read.size()) == bytes);
            QCOMPARE(QString::fromStdString(ReadRecentFile(1)), path);
            // Whole, it takes keys.
            QTest::keyClick(ed.Frame().windowHandle(), Qt::Key_F);
            QCOMPARE(doc->ByteAt(0), static_cast<std::uint8_t>((bytes[0] & 0x0F) | 0xF0));
            QCOMPARE(doc->GetTitle(), QString("big.bin*"));
        }
    }

    void workOverAFileStillBeingReadWaitsUntilItIsWhole_data() {
        QTest::addColumn<bool>("cancelRead");
        QTest::newRow("read whole") << false;
        QTest::newRow("reading cancelled") << true;
    }
    void workOverAFileStillBeingReadWaitsUntilItIsWhole() {
        QFETCH(bool, cancelRead);
        EditorFixture ed;
        const QByteArray bytes = Pattern(kLarge, 5);
        const QString path = ed.Write("big.bin", bytes);
        GatedPosix gate([file = path.toStdString()](GatedPosix::Kind kind, const std::string& at,
                                                    off_t offset) {
            return kind == GatedPosix::Kind::Read && at == file && offset >= ProgressMeter::kPiece;
        });
        ed.Start({path});
        QVERIFY(gate.WaitUntilHeld());
        CBytaraDoc* doc = ed.ActiveDocument();
        QVERIFY(doc && doc->IsBeingRead());

        // What the work saw of the document: its size, its last byte and
        // whether every byte came from memory.
        struct Seen {
            std::atomic<bool> ran{false};
            std::int64_t size = 0;
            std::uint8_t last = 0;
            bool inMemory = true;
        } seen;
        CDocumentJob job;
        QSignalSpy finished(&job, &CDocumentJob::finished);
        QVERIFY(job.Start({doc}, [&seen](CDocumentJob::Context& c) {
            const ByteSpans& spans = c.Bytes(0);
            seen.size = spans.Size();
            spans.ForEachSpan(0, seen.size, [&seen](std::int64_t, const Span& span) {
                seen.inMemory = seen.inMemory && span.kind == SpanKind::Memory;
                return true;
            });
            spans.Read(seen.size - 1, &seen.last, 1);
            seen.ran = true;
        }));
        QVERIFY(job.IsRunning());
        QVERIFY(!job.Start({doc}, [](CDocumentJob::Context&) {}));
        QTest::qWait(CDocumentJob::kShowAfterMs / 3);
        QVERIFY(!seen.ran);

        if (cancelRead) doc->CancelRead();
        gate.Release();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), cancelRead);
        QCOMPARE(seen.ran.load(), !cancelRead);
        QVERIFY(!job.IsRunning());
        if (cancelRead) {
            QTRY_VERIFY(ed.App().GetDocuments().isEmpty());
        } else {
            QCOMPARE(seen.size, kLarge);
            QCOMPARE(seen.last, static_cast<std::uint8_t>(bytes.back()));
            QVERIFY(seen.inMemory);
            QVERIFY(!doc->EditsHeld());
        }
    }

    void aFileCutShortWhileItIsReadIsTheBytesLeft() {
        EditorFixture ed;
        const QByteArray bytes = Pattern(kLarge, 3);
        const QString path = ed.Write("big.bin", bytes);
        GatedPosix gate([file = path.toStdString()](GatedPosix::Kind kind, const std::string& at,
                                                    off_t offset) {
            return kind == GatedPosix::Kind::Read && at == file &&
                   offset >= ProgressMeter::kPiece && offset < kLarge - ProgressMeter::kPiece;
        });
        ed.Start({path});
        QVERIFY(gate.WaitUntilHeld());
        CBytaraDoc* doc = ed.ActiveDocument();
        QVERIFY(doc && doc->IsBeingRead());
        CBytaraView* view = ed.ActiveChild()->GetView();

        // Another program cuts the file short in the middle of the reading:
        // the rows past its new end show zeros until then, never a fault.
        constexpr qsizetype kLeft = ProgressMeter::kPiece + 1000;
        QCOMPARE(::truncate(qPrintable(path), kLeft), 0);
        view->GoToOffset(kLarge - 1);
        PaintSpy spy(view->viewport());
        view->viewport()->update();
        QTRY_VERIFY(spy.Covers(view->viewport()->rect()));
        QCOMPARE(doc->ByteAt(kLarge - 1), std::uint8_t{0});

        QSignalSpy changed(doc, &CBytaraDoc::bytesChanged);
        gate.Release();
        QTRY_VERIFY(!doc->IsBeingRead());
        // The document is what was read, as a read of the shorter file, and
        // whoever follows its bytes hears of the change of length.
        QCOMPARE(doc->GetSize(), kLeft);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][1].toLongLong(), kLarge);
        QCOMPARE(changed[0][2].toLongLong(), kLeft);
        const auto read = doc->Bytes();
        QVERIFY(QByteArray(reinterpret_cast<const char*>(read.data()), read.size()) ==
                bytes.left(kLeft));
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{});
        QCOMPARE(ed.App().GetDocuments().size(), 1);
        QVERIFY(view->CaretPos() <= kLeft);
    }

    void cancelledSaveLeavesTheFileAndTheMark_data() {
        QTest::addColumn<bool>("inPlace");  // the file has a second name
        QTest::newRow("replaced") << false;
        QTest::newRow("written over in place") << true;
    }
    void cancelledSaveLeavesTheFileAndTheMark() {
        QFETCH(bool, inPlace);
        ViewFixture ed;
        const QByteArray old = Pattern(kLarge, 7);
        const QString file = ed.Write("big.bin", old);
        if (inPlace) QCOMPARE(::link(qPrintable(file), qPrintable(ed.PathOf("other"))), 0);
        CBytaraView* view = ed.OpenView(old, "big.bin");
        QVERIFY(view);
        const QString older = ed.Write("big.BAK", "older backup");
        const QStringList entries = Folder(QFileInfo(file).path());
        CBytaraDoc* doc = ed.ActiveDocument();
        ViewFixture::Type(view, "00");
        QCOMPARE(doc->GetTitle(), QString("big.bin*"));
        const QByteArray typed = ed.Bytes();
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.backup = 1; });
        ed.desk.messageAnswers.push_back(MsgAnswer::Yes);

        // Halfway through writing the new bytes: over the file itself in
        // place, else into the new file beside it.
        GatedPosix gate([file = file.toStdString(), inPlace](GatedPosix::Kind kind,
                                                             const std::string& at, off_t offset) {
            return kind == GatedPosix::Kind::Write && (at == file) == inPlace &&
                   offset >= ProgressMeter::kPiece;
        });
        Seen seen;
        WhenHeld(
            gate, seen, ed, [view] { return view->viewport(); }, true);
        QVERIFY(ed.Run(ID_FILE_SAVE));
        QVERIFY(seen.over);

        QVERIFY(gate.WasHeld());
        QVERIFY(seen.progress);
        QCOMPARE(seen.text, QString("Saving big.bin..."));
        QVERIFY(seen.painted);
        // The backup question, and nothing after it.
        QCOMPARE(ed.desk.QuestionTexts(),
                 QStringList{"Would you like to make a backup of big.bin (big.BAK)?"});
        QVERIFY(ReadWholeFile(file) == old);
        QCOMPARE(ReadWholeFile(older), QByteArray("older backup"));
        QCOMPARE(Folder(QFileInfo(file).path()), entries);
        QVERIFY(doc->IsModified());
        QCOMPARE(doc->GetTitle(), QString("big.bin*"));
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("big.bin*"));
        QCOMPARE(ed.Frame().windowTitle(), QString("Corvane - big.bin*"));
        // The key typed while the window stood went nowhere; typed now, it
        // reaches the document.
        QVERIFY(ed.Bytes() == typed);
        QCOMPARE(ed.desk.waitCursorDepth, 0);
        QTest::keyClick(ed.Frame().windowHandle(), Qt::Key_F);
        QCOMPARE(ed.Bytes().at(1), static_cast<char>((typed.at(1) & 0x0F) | 0xF0));
        const QByteArray retyped = ed.Bytes();

        // Saved to the end, the file and its backup change as they should.
        ed.desk.messageAnswers.push_back(MsgAnswer::Yes);
        QVERIFY(ed.Run(ID_FILE_SAVE));
        QVERIFY(ReadWholeFile(file) == retyped);
        QVERIFY(ReadWholeFile(older) == old);
        QCOMPARE(doc->GetTitle(), QString("big.bin"));
    }

    void aLargeSaveAsksItsQuestionsOnTheProgramsThread() {
        ViewFixture ed;
        ThreadNotingDesktop desk;
        const QByteArray old = Pattern(kLarge, 7);
        QVERIFY(ed.OpenView(old, "big.bin"));
        CBytaraDoc* doc = ed.ActiveDocument();
        doc->Overwrite(0, 'N');
        // Another file takes the document's place.
        const QString file = ed.PathOf("big.bin");
        const QString other = ed.Write("other", "not yours");
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(other, file));
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.backup = 0; });
        desk.messageAnswers.push_back(MsgAnswer::No);

        QVERIFY(ed.Run(ID_FILE_SAVE));

        QCOMPARE(desk.questions.size(), size_t{1});
        QVERIFY(desk.questions[0].text.contains("is no longer the file that was opened"));
        QCOMPARE(desk.onProgramThread, QList<bool>{true});
        QCOMPARE(ReadWholeFile(file), QByteArray("not yours"));
        QVERIFY(doc->IsModified());
    }
};

QTEST_MAIN(FileProgressTest)
#include "file_progress_test.moc"
