#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "corvane/document/bytara_doc.h"
#include "corvane/document/document_job.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/dialog_controls.h"
#include "support/view_fixture.h"
#include "support/when_modal.h"

using namespace corvane;

namespace {

const QString kNotFound = QStringLiteral("Search String not found");

// Every document job's work held back until the test lets it go (or it is
// cancelled), so that a search of a few bytes takes as long as one of a
// file larger than memory.
struct HeldWork {
    HeldWork() {
        CDocumentJob::SetGateForTesting([this](CDocumentJob::Context& c) {
            while (!released && !c.Cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ~HeldWork() {
        released = true;
        CDocumentJob::SetGateForTesting({});
    }
    std::atomic<bool> released{false};
};

// What a person enters in the Find (no replaceWith) or Replace dialog.
std::function<int(QDialog&)> Enter(const QString& findWhat, const QString& replaceWith = QString(),
                                   const char* button = "1") {
    return LiveModal([=](QDialog* dialog) {
        Retype(Control<QComboBox>(dialog, "1006")->lineEdit(), findWhat);
        if (!replaceWith.isNull()) Retype(Control<QLineEdit>(dialog, "1046"), replaceWith);
        QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
    });
}

QProgressDialog* Progress(ViewFixture& ed) {
    return ed.Frame().findChild<QProgressDialog*>("jobProgress");
}

// Presses a key of a command in the frame.
void Press(ViewFixture& ed, CBytaraView* view, Qt::Key key,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (QApplication::activeWindow() != &ed.Frame()) ed.Activate();
    QTest::keyClick(view, key, mods);
}

using Sel = QPair<int, int>;
Sel SelOf(const CBytaraView* view) { return {view->CaretPos(), view->SelLength()}; }

}  // namespace

class LongSearchTest : public QObject {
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
    void aLongReplaceAllReplacesOnceTheCountEnds_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("counted") << false;
        QTest::newRow("cancelled") << true;
    }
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
        if (cancel)
            QTest::mouseClick(Progress(ed)->findChild<QPushButton*>(), Qt::LeftButton);
        else
            held.released = true;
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
};

QTEST_MAIN(LongSearchTest)
#include "long_search_test.moc"
