#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "corvane/document/bytara_doc.h"
#include "corvane/document/document_job.h"
#include "corvane/document/job_progress.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/editor_fixture.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// An editor with a.bin and b.bin open, its frame active.
struct TwoFiles : EditorFixture {
    TwoFiles() {
        Start({Write("a.bin", QByteArray(64, 'a')), Write("b.bin", QByteArray(64, 'b'))});
        Activate();
    }
    QByteArray Bytes(const QString& title) {
        const std::span<const std::uint8_t> bytes = Document(title)->Bytes();
        return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
    }
    QProgressDialog* Progress() { return Frame().findChild<QProgressDialog*>("jobProgress"); }
};

// Work that goes on until it is cancelled.
void UntilCancelled(CDocumentJob::Context& context) {
    for (std::int64_t i = 0; context.Progress(i % 1000, 1000); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

class DocumentJobTest : public QObject {
    Q_OBJECT
  private slots:
    // While a job reads a.bin, its edits are refused with a message, b.bin
    // takes keys, the progress shows after a while, and its Cancel ends the
    // job and lets a.bin be edited again.
    void editsAreHeldWhileAnotherDocumentTakesKeysAndCancelEnds() {
        TwoFiles ed;
        CDocumentJob job;
        ShowProgressOf(job, QStringLiteral("Reading..."), &ed.Frame());
        QSignalSpy shown(&job, &CDocumentJob::progressShown);
        QSignalSpy finished(&job, &CDocumentJob::finished);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(job.Start({ed.Document("a.bin")}, UntilCancelled));
        QVERIFY(ed.Document("a.bin")->EditsHeld());
        QVERIFY(!job.Start({ed.Document("b.bin")}, UntilCancelled));  // one work at a time

        ViewFixture::Type(ed.FirstView("a.bin"), "41");
        QCOMPARE(ed.Bytes("a.bin"), QByteArray(64, 'a'));
        QVERIFY(!ed.desk.questions.empty());
        QVERIFY(ed.desk.questions.back().text.contains("still running"));

        ViewFixture::Type(ed.FirstView("b.bin"), "41");
        QCOMPARE(ed.Bytes("b.bin").left(2), QByteArray("Ab"));
        QVERIFY(!ed.Document("b.bin")->EditsHeld());

        QVERIFY(shown.wait(2000));
        QVERIFY(clock.elapsed() >= CDocumentJob::kShowAfterMs - 50);
        QTRY_VERIFY(ed.Progress() && ed.Progress()->isVisible());
        QCOMPARE(finished.count(), 0);
        // What finished brings (a question, the results) shows with the
        // progress gone.
        bool progressGone = false;
        connect(&job, &CDocumentJob::finished, this,
                [&] { progressGone = !ed.Progress() || !ed.Progress()->isVisible(); });
        QTest::mouseClick(ed.Progress()->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(finished.wait(2000));
        QCOMPARE(finished.front().front().toBool(), true);
        QVERIFY(progressGone);
        QTRY_VERIFY(!ed.Progress());

        QVERIFY(!ed.Document("a.bin")->EditsHeld());
        ViewFixture::Type(ed.FirstView("a.bin"), "42");
        QCOMPARE(ed.Bytes("a.bin").left(2), QByteArray("Ba"));
    }

    // What the work found is read on the program's thread once finished
    // comes; a short job shows no progress at all.
    void resultsComeBackOnTheProgramsThread() {
        TwoFiles ed;
        CDocumentJob job;
        ShowProgressOf(job, QStringLiteral("Reading..."), &ed.Frame());
        QSignalSpy shown(&job, &CDocumentJob::progressShown);
        std::int64_t sum = 0;
        std::thread::id worker;
        bool onProgramThread = false;
        connect(&job, &CDocumentJob::finished, this, [&](bool cancelled) {
            QVERIFY(!cancelled);
            onProgramThread = QThread::currentThread() == qApp->thread();
        });
        QVERIFY(
            job.Start({ed.Document("a.bin"), ed.Document("b.bin")}, [&](CDocumentJob::Context& c) {
                worker = std::this_thread::get_id();
                for (std::size_t i = 0; i < c.Count(); ++i)
                    for (std::int64_t at = 0; at < c.Bytes(i).Size(); ++at)
                        sum += c.Bytes(i).At(at);
            }));
        QTRY_VERIFY(!job.IsRunning());
        QVERIFY(onProgramThread);
        QVERIFY(worker != std::this_thread::get_id());
        QCOMPARE(sum, std::int64_t{64} * ('a' + 'b'));
        QCOMPARE(shown.count(), 0);
        QVERIFY(!ed.Progress());
        QVERIFY(!ed.Document("a.bin")->EditsHeld());
    }

    // The work reads its own copy of the pieces: the document may close
    // under it; and a job that goes away while its work runs ends it first.
    void aClosedDocumentOrAJobThatGoesAwayLeavesNoWorkBehind() {
        TwoFiles ed;
        std::atomic<std::int64_t> sum{0};
        auto job = std::make_unique<CDocumentJob>();
        QVERIFY(job->Start({ed.Document("a.bin")}, [&](CDocumentJob::Context& c) {
            while (!c.Cancelled()) {
                std::int64_t s = 0;
                for (std::int64_t at = 0; at < c.Bytes(0).Size(); ++at) s += c.Bytes(0).At(at);
                sum = s;
            }
        }));
        ed.Frame().GetChildWindows(ed.Document("a.bin")).front()->close();
        QTRY_VERIFY(!ed.Document("a.bin"));
        QTest::qWait(50);
        QCOMPARE(sum.load(), std::int64_t{64} * 'a');
        job.reset();  // cancels and waits
        QCOMPARE(ed.App().GetDocuments().size(), 1);
    }

    // A short work waited for ends before FinishWithin returns, finished
    // told once, whatever comes after; a long one is waited for no longer
    // than asked and ends later as any job does, even when the next run
    // begins from the end of the first.
    void finishWithinEndsShortWorkAtOnceAndLongWorkLater() {
        TwoFiles ed;
        CDocumentJob job;
        QSignalSpy finished(&job, &CDocumentJob::finished);
        bool chained = false;
        connect(&job, &CDocumentJob::finished, this, [&] {
            if (chained) return;
            chained = true;
            QVERIFY(job.Start({ed.Document("a.bin")}, [](CDocumentJob::Context&) {}));
        });
        QVERIFY(job.Start({ed.Document("a.bin")}, [](CDocumentJob::Context&) {}));
        QVERIFY(job.FinishWithin(2000));
        QCOMPARE(finished.count(), 1);
        QVERIFY(job.FinishWithin(2000));  // the run begun from the first end
        QCOMPARE(finished.count(), 2);
        QVERIFY(!ed.Document("a.bin")->EditsHeld());
        QTest::qWait(50);
        QCOMPARE(finished.count(), 2);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(job.Start({ed.Document("a.bin")}, UntilCancelled));
        QVERIFY(!job.FinishWithin(100));
        QVERIFY(clock.elapsed() >= 90);
        QCOMPARE(finished.count(), 2);
        QVERIFY(ed.Document("a.bin")->EditsHeld());
        job.Cancel();
        QVERIFY(finished.wait(2000));
        QCOMPARE(finished.count(), 3);
        QVERIFY(!ed.Document("a.bin")->EditsHeld());
    }
};

QTEST_MAIN(DocumentJobTest)
#include "document_job_test.moc"
