#include <QDialog>
#include <QSignalSpy>
#include <QtTest>
#include <random>

#include "corvane/commands/command_ids.h"
#include "corvane/commands/picture_commands.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "corvane/panels/byte_picture_view.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// 64 KiB of zeros, then 64 KiB of random bytes.
QByteArray ZerosThenNoise() {
    QByteArray bytes(1 << 17, '\0');
    std::mt19937 random(4);
    for (int i = 1 << 16; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
    return bytes;
}

bool Draw(ViewFixture& ed) {
    QSignalSpy finished(&ed.App().Picturing().Job(), &CDocumentJob::finished);
    return ed.Run(ID_TOOLS_PICTURE) && finished.wait(30000);
}

}  // namespace

class BytePictureTest : public QObject {
    Q_OBJECT
  private slots:
    void theEntropyShowsWhereTheFileHoldsWhatAndAClickGoesThere() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ZerosThenNoise());
        QVERIFY(view);
        QVERIFY(Draw(ed));
        CPictureCommands& picture = ed.App().Picturing();
        QVERIFY(picture.Window() && picture.Window()->isVisible());
        CBytePictureView* shown = picture.View();
        QVERIFY(shown->Picture());
        const std::vector<double>& entropy = shown->Picture()->entropy;
        QVERIFY(entropy.size() >= 250 && entropy.size() <= CPictureCommands::kBlocks);
        QCOMPARE(entropy.front(), 0.0);
        QVERIFY(entropy.back() > 7.0);
        QVERIFY((*shown->Histogram())[0] >= 1u << 16);
        // A click on the right half of the plot: a block of the noise.
        shown->resize(600, 400);
        const QRect plot = shown->PlotRect();
        const QPoint at(plot.left() + plot.width() * 3 / 4, plot.center().y());
        const std::int64_t offset = *shown->OffsetAt(at.x());
        QVERIFY(offset >= 1 << 16);
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(view->CaretPos(), static_cast<std::int32_t>(offset));
    }

    void theHistogramIsTheSelectionsWhenThereIsOne() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ZerosThenNoise());
        QVERIFY(view);
        view->SelectRange(100, 1000);  // zeros only
        QVERIFY(Draw(ed));
        const CBytePictureView* shown = ed.App().Picturing().View();
        QCOMPARE((*shown->Histogram())[0], std::uint64_t{1000});
        QCOMPARE(shown->Picture()->length, std::int64_t{1} << 17);
    }
};

QTEST_MAIN(BytePictureTest)
#include "byte_picture_test.moc"
