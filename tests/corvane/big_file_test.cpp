#include <QApplication>
#include <QtTest>
#include <cstdint>

#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/sparse_test_file.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
// Larger than any document held in memory, and past 4 GiB nowhere.
constexpr std::int64_t kSize = 3 * kGiB;
// Data at the start, across the 2 GiB line and at the very end.
const QList<SparseIsland> kIslands = {
    {0, QByteArray("head of the file")},
    {2 * kGiB - 8, QByteArray("across 2 GiB....")},
    {kSize - 4, QByteArray("tail")},
};

}  // namespace

class BigFileTest : public QObject {
    Q_OBJECT
  private slots:
    void aFileTooLargeForMemoryIsMappedAndEdited() {
        SparseTestFile file(QStringLiteral("big-open"), kSize, kIslands);
        if (!file.WhyNot().isEmpty()) QSKIP(qPrintable(file.WhyNot()));
        ViewFixture ed;
        CBytaraView* view = ed.OpenPathView(file.Path());
        QVERIFY(view);
        CBytaraDoc* doc = view->GetDocument();
        // Mapped at once: no progress window, no message.
        QVERIFY(doc->IsMapped());
        QVERIFY(ed.desk.questions.empty());
        QVERIFY(ed.desk.modals.empty());
        QCOMPARE(doc->GetSize(), kSize);
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("3221225472 bytes"));
        QCOMPARE(doc->ByteAt(2 * kGiB - 1), std::uint8_t{'2'});
        QCOMPARE(doc->ByteAt(kGiB), std::uint8_t{0});  // a hole

        // Ctrl+End: the last byte, past every 32-bit offset.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->CaretPos(), kSize - 1);
        QCOMPARE(view->TopRow() + view->VisibleRows(), doc->RowCount());
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: BFFFFFFF"));
        ed.Frame().GetCommandAction(ID_OFFSET_DECIMAL)->trigger();
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 3221225471"));

        // Overwriting the last byte, then inserting before it.
        ViewFixture::Type(view, QStringLiteral("4a"));
        QCOMPARE(doc->ByteAt(kSize - 1), std::uint8_t{0x4A});
        QCOMPARE(view->CaretPos(), kSize - 1);
        ed.Settings().ChangeGeneral([](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Insert);
        ViewFixture::Type(view, QStringLiteral("21"));
        QCOMPARE(doc->GetSize(), kSize + 1);
        QCOMPARE(doc->ByteAt(kSize - 1), std::uint8_t{0x21});
        QCOMPARE(doc->ByteAt(kSize), std::uint8_t{0x4A});
        QVERIFY(doc->IsModified());
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("3221225473 bytes"));

        // A selection over the 2 GiB line counts in 64 bits.
        view->SelectRange(kGiB, kGiB + 3);
        QCOMPARE(view->GetSelection().Length(), kGiB + 3);
        ed.Frame().GetCommandAction(ID_OFFSET_DECIMAL)->trigger();
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Sel: 1073741827 bytes"));

        // Undo takes every edit back.
        for (int i = 0; i < 4 && doc->CanUndo(); ++i)
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->GetSize(), kSize);
        QCOMPARE(doc->ByteAt(kSize - 1), std::uint8_t{'l'});
    }
};

QTEST_MAIN(BigFileTest)
#include "big_file_test.moc"
