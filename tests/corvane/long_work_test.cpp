#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/document_job.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/dialog_controls.h"
#include "support/sparse_test_file.h"
#include "support/view_fixture.h"
#include "support/when_modal.h"

using namespace corvane;

namespace {

const QString kNotFound = QStringLiteral("Search String not found");

// Every document job's work held back until the test lets it go (or it is
// cancelled), so that a search of a few bytes takes as long as one of a
// file larger than memory.
// The flag is shared with the gate: a job that began under it (the editor's
// own too) may outlive the object, and is let go with it.
struct HeldWork {
    HeldWork() {
        CDocumentJob::SetGateForTesting([flag = m_released](CDocumentJob::Context& c) {
            while (!*flag && !c.Cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ~HeldWork() {
        released = true;
        CDocumentJob::SetGateForTesting({});
    }
    // Ends the work shown in the progress window: by its Cancel, or by
    // letting it go on.
    void CancelOrRelease(QProgressDialog* progress, bool cancel) {
        if (cancel)
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        else
            released = true;
    }
    std::shared_ptr<std::atomic<bool>> m_released = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool>& released = *m_released;
};

// The rows of a test that ends its work both ways.
void CancelledOrNot() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("ended") << false;
    QTest::newRow("cancelled") << true;
}

// What a person enters in the Find (no replaceWith) or Replace dialog; Hex
// chosen first when asked.
std::function<int(QDialog&)> Enter(const QString& findWhat, const QString& replaceWith = QString(),
                                   const char* button = "1", bool hex = false) {
    return LiveModal([=](QDialog* dialog) {
        if (hex) QVERIFY(Choose(dialog, "1018"));
        Retype(Control<QComboBox>(dialog, "1006")->lineEdit(), findWhat);
        if (!replaceWith.isNull()) Retype(Control<QLineEdit>(dialog, "1046"), replaceWith);
        QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
    });
}

QProgressDialog* Progress(EditorFixture& ed) {
    return ed.Frame().findChild<QProgressDialog*>("jobProgress");
}

// Presses a key of a command in the frame.
void Press(ViewFixture& ed, CBytaraView* view, Qt::Key key,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (QApplication::activeWindow() != &ed.Frame()) ed.Activate();
    QTest::keyClick(view, key, mods);
}

using Sel = QPair<std::int64_t, std::int64_t>;
Sel SelOf(const CBytaraView* view) { return {view->CaretPos(), view->SelLength()}; }

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT
  private slots:
    // A search that takes long shows its progress after a while; meanwhile
    // the document refuses edits and the search commands wait; Cancel ends
    // it with nothing found and nothing said.
    void aLongSearchShowsProgressHoldsEditsAndCancelSaysNothing() {
        HeldWork held;
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("0123456789"));
        QVERIFY(view);
        view->MoveCaretTo(2, Column::Hex);
        ed.desk.onModal = Enter("zz");
        QElapsedTimer clock;
        clock.start();
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QTRY_VERIFY(Progress(ed) && Progress(ed)->isVisible());
        QVERIFY(clock.elapsed() >= CDocumentJob::kShowAfterMs - 50);
        QVERIFY(ed.Document("a.bin")->EditsHeld());

        ViewFixture::Type(view, "41");
        QCOMPARE(ed.Bytes(), QByteArray("0123456789"));
        QVERIFY(ed.desk.questions.back().text.contains("still running"));
        const std::size_t asked = ed.desk.questions.size();
        Press(ed, view, Qt::Key_F3);  // waits: no second dialog, no second scan
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});

        QTest::mouseClick(Progress(ed)->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY(!ed.Document("a.bin")->EditsHeld());
        QTRY_VERIFY(!Progress(ed));
        QTest::qWait(50);
        QCOMPARE(ed.desk.questions.size(), asked);  // no "not found"
        QCOMPARE(SelOf(view), Sel(2, 0));
        // Nothing found to go on from: F3 asks again.
        ed.desk.onModal = Enter("45");
        held.released = true;
        Press(ed, view, Qt::Key_F3);
        QCOMPARE(ed.desk.modals.size(), std::size_t{2});
        QCOMPARE(SelOf(view), Sel(4, 2));
    }

    // Once the long scan ends, the hit is selected, or "not found" said, just
    // as after a short one; the wrap question comes between the two legs of
    // the scan, asked when the first has ended.
    void aLongSearchEndsAsAShortOneDoes_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("wrapAsked");
        QTest::addColumn<int>("hit");  // -1: not found
        QTest::newRow("hit") << "67" << 2 << false << 6;
        QTest::newRow("after the wrap") << "12" << 5 << true << 1;
        QTest::newRow("not found") << "zz" << 0 << true << -1;
    }
    void aLongSearchEndsAsAShortOneDoes() {
        QFETCH(QString, pattern);
        QFETCH(int, caret);
        QFETCH(bool, wrapAsked);
        QFETCH(int, hit);
        HeldWork held;
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("0123456789"));
        QVERIFY(view);
        view->MoveCaretTo(caret, Column::Hex);
        ed.desk.onModal = Enter(pattern);
        ed.desk.notifyAnswers.push_back({true, false});
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QTRY_VERIFY(Progress(ed) && Progress(ed)->isVisible());
        QVERIFY(ed.desk.questions.empty());
        held.released = true;
        QTRY_VERIFY(!ed.Document("a.bin")->EditsHeld());
        QTest::qWait(50);
        QStringList texts;
        for (const auto& q : ed.desk.questions) texts << q.text;
        QStringList expected;
        if (wrapAsked) expected << "Would you like to continue at the beginning of the document?";
        if (hit < 0) expected << kNotFound;
        QCOMPARE(texts, expected);
        QCOMPARE(SelOf(view), hit < 0 ? Sel(caret, 0) : Sel(hit, 2));
    }

    // Replace All from the Replace dialog that takes long: the dialog ends,
    // the hits are counted under the progress, then replaced in one edit and
    // counted in the message; cancelled, nothing changes and nothing is said.
    void aLongReplaceAllReplacesOnceTheCountEnds_data() { CancelledOrNot(); }
    void aLongReplaceAllReplacesOnceTheCountEnds() {
        QFETCH(bool, cancel);
        HeldWork held;
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abXabYab"));
        QVERIFY(view);
        ed.desk.onModal = Enter("ab", "Q", "3");
        ed.Frame().GetCommandAction(57641)->trigger();  // Replace...
        QTRY_VERIFY(Progress(ed) && Progress(ed)->isVisible());
        QCOMPARE(ed.Bytes(), QByteArray("abXabYab"));
        QVERIFY(ed.desk.questions.empty());
        held.CancelOrRelease(Progress(ed), cancel);
        QTRY_VERIFY(!ed.Document("a.bin")->EditsHeld());
        QTest::qWait(50);
        if (cancel) {
            QCOMPARE(ed.Bytes(), QByteArray("abXabYab"));
            QVERIFY(ed.desk.questions.empty());
            return;
        }
        QCOMPARE(ed.Bytes(), QByteArray("QXQYQ"));
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        QCOMPARE(ed.desk.questions[0].caption, QString("Replace Results"));
        QCOMPARE(ed.desk.questions[0].text, QString("3 occurence(s) replaced."));
        QCOMPARE(ed.UndoRecords().size(), std::size_t{1});
    }

    // A 3 GiB file, mapped: a search finds a hit across the end of a data
    // island into the hole after it. Another program that cuts the file
    // short while a search runs ends that search without a hit and without
    // "not found", never with a crash: where the editor holds a read lease,
    // the other program waits until the search has stopped and the change
    // is told; without one, the search that reads the lost bytes is a read
    // error, told as such.
    void aMappedFileCutShortInMidSearchIsAReadError() {
        constexpr std::int64_t kGiB = std::int64_t{1} << 30;
        constexpr std::int64_t kSize = 3 * kGiB;
        SparseTestFile file(QStringLiteral("big-search"), kSize,
                            {{0, QByteArray("head")},
                             {2 * kGiB - 2, QByteArray("ED")},
                             {kSize - 4, QByteArray("tail")}});
        if (!file.WhyNot().isEmpty()) QSKIP(qPrintable(file.WhyNot()));
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(file.Path());
        QVERIFY(view);
        QVERIFY(view->GetDocument()->IsMapped());
        ed.desk.onModal = Enter("45440000", QString(), "1", true);
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QTRY_COMPARE(SelOf(view), Sel(2 * kGiB - 2, 4));
        QVERIFY(ed.desk.questions.empty());

        HeldWork held;
        view->ClearSelection();
        view->MoveCaretTo(0, Column::Hex);
        ed.desk.onModal = Enter("not here");
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QTRY_VERIFY(Progress(ed) && Progress(ed)->isVisible());
        // truncate opens without waiting: refused while the lease is being
        // given back, it is tried again.
        QTRY_COMPARE(QProcess::execute("truncate", {"-s", "1G", file.Path()}), 0);
        QCOMPARE(QFileInfo(file.Path()).size(), kGiB);
        held.released = true;
        QTRY_VERIFY(!ed.Document(QFileInfo(file.Path()).fileName())->EditsHeld());
        QTRY_COMPARE(ed.desk.questions.size(), std::size_t{1});
        const ScriptedDesktop::Question& told = ed.desk.questions[0];
        if (told.caption == QString("Find"))
            QCOMPARE(told.text, QString("The document's bytes could not be read."));
        else
            QVERIFY2(told.text.contains("changed by another program"), qPrintable(told.text));
        QTest::qWait(50);
        for (const auto& q : ed.desk.questions) QVERIFY(q.text != kNotFound);
        QCOMPARE(SelOf(view), Sel(0, 0));
    }

    // A comparison that takes long: the carets go to the difference once it
    // has ended; cancelled, they stay and nothing is said.
    void aLongCompareShowsTheDifferenceOnceItEnds_data() { CancelledOrNot(); }
    void aLongCompareShowsTheDifferenceOnceItEnds() {
        QFETCH(bool, cancel);
        HeldWork held;
        ViewFixture ed;
        const QByteArray other = QByteArray("0123X56789");
        ed.Start({ed.Write("a.bin", "0123456789"), ed.Write("b.bin", other)});
        ed.Activate();
        ed.desk.onModal = LiveModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
        ed.Frame().GetCommandAction(ID_TOOLS_COMPARE)->trigger();
        QTRY_VERIFY(Progress(ed) && Progress(ed)->isVisible());
        QVERIFY(ed.Document("a.bin")->EditsHeld());
        QVERIFY(ed.Document("b.bin")->EditsHeld());
        held.CancelOrRelease(Progress(ed), cancel);
        QTRY_VERIFY(!ed.Document("a.bin")->EditsHeld());
        QTest::qWait(50);
        QVERIFY(ed.desk.questions.empty());
        const std::int64_t at = cancel ? 0 : 4;
        QCOMPARE(ed.FirstView("a.bin")->CaretPos(), at);
        QCOMPARE(ed.FirstView("b.bin")->CaretPos(), at);
    }
};

QTEST_MAIN(LongWorkTest)
#include "long_work_test.moc"
