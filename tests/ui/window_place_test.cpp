/*
 * Checks how a saved window position turns into a place on the screens, first as plain arithmetic
 * through PlaceOnScreens, then with two real companion dialogs. The dialog tests write a position
 * to the companion's settings section, build and show the dialog, close it and read back what it
 * saved. The position must be written before the dialog is made. Each data row starts without a
 * settings file and with a new ScriptedDesktop, so no row sees a place saved by another.
 */
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/profile.h"
#include "flipwise/flipwise_dlg.h"
#include "radixer/converter_dlg.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "ui/window_place.h"

using namespace corvane;

namespace {

using Screens = QList<QRect>;

// A companion program's window and the section that keeps its place.
struct Companion {
    const char* section;
    // A factory and not a dialog, so that a test can open the same companion several times, each
    // time as a new object.
    std::function<std::unique_ptr<QDialog>()> make;
};

const Companion kRadixer{"DATACONV", [] { return std::make_unique<CConverterDlg>(); }};
const Companion kFlipwise{"FLIPWISE", [] { return std::make_unique<CFlipwiseDlg>(); }};

QPoint Saved(const Companion& c) {
    return {GetPrivateProfileInt(c.section, "X POS", -1),
            GetPrivateProfileInt(c.section, "Y POS", -1)};
}

// Takes 64-bit values and writes them as decimal text, so the ends of the 32-bit range reach the
// settings unchanged.
void SavePlace(const Companion& c, std::int64_t x, std::int64_t y) {
    QVERIFY(WritePrivateProfileString(c.section, "X POS", std::to_string(x)));
    QVERIFY(WritePrivateProfileString(c.section, "Y POS", std::to_string(y)));
}

}  // namespace

// QtTest keeps column values in metatype storage, so both column types have to be declared. The
// companion column holds only a pointer; the constants it points to last as long as the program.
Q_DECLARE_METATYPE(Screens)
Q_DECLARE_METATYPE(const Companion*)

class WindowPlaceTest : public QObject {
    Q_OBJECT
  private:
    PrivateSettings configHome_;
    std::unique_ptr<ScriptedDesktop> desk_;

    static void AddCompanionColumn() { QTest::addColumn<const Companion*>("companion"); }

  private slots:
    void init() {
        // QtTest calls init() before each data row. Removing a file that doesn't exist is no error
        // here.
        std::filesystem::remove(SettingsFilePath());
        desk_ = std::make_unique<ScriptedDesktop>();
    }

    // Without this, the assignment in init() would build the next desktop while the old one still
    // existed.
    void cleanup() { desk_.reset(); }

    void placeOnScreens_data() {
        QTest::addColumn<qint64>("x");
        QTest::addColumn<qint64>("y");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QPoint>("expected");
        const Screens one{QRect(0, 0, 1920, 1040)};
        const Screens two{QRect(0, 0, 1920, 1040), QRect(1920, -200, 1280, 1024)};
        const QSize s(300, 200);
        QTest::newRow("on the screen") << qint64(100) << qint64(50) << s << one << QPoint(100, 50);
        // Partly off, but enough of it shows to see and take hold of.
        QTest::newRow("mostly off to the right")
            << qint64(1880) << qint64(50) << s << one << QPoint(1880, 50);
        // Here 200 - 160 = 40 rows still show, and in the row above 1920 - 1880 = 40 columns; both
        // stay put. The sliver below shows only 20 columns and moves to 1920 - 300 = 1620.
        QTest::newRow("mostly above") << qint64(10) << qint64(-160) << s << one << QPoint(10, -160);
        QTest::newRow("on the second screen")
            << qint64(2500) << qint64(-150) << s << two << QPoint(2500, -150);
        // Off every screen: just inside the nearest one.
        QTest::newRow("a sliver on the right")
            << qint64(1900) << qint64(50) << s << one << QPoint(1620, 50);
        QTest::newRow("off to the left")
            << qint64(-5000) << qint64(300) << s << one << QPoint(0, 300);
        // Only the coordinate that is off changes: y becomes 1040 - 200 = 840, x stays 100.
        QTest::newRow("off below") << qint64(100) << qint64(5000) << s << one << QPoint(100, 840);
        QTest::newRow("off a corner") << qint64(-900) << qint64(-900) << s << one << QPoint(0, 0);
        QTest::newRow("past the second screen")
            << qint64(4000) << qint64(-600) << s << two << QPoint(2900, -200);
        // Fitting the first screen takes 80 left and 360 up; the second, whose lowest y is 824 -
        // 200 = 624, takes 220 right and 576 up.
        QTest::newRow("below the second, nearer the first")
            << qint64(1700) << qint64(1200) << s << two << QPoint(1620, 840);
        QTest::newRow("the end of the range")
            << qint64(2147483647) << qint64(2147483647) << s << one << QPoint(1620, 840);
        QTest::newRow("the start of the range")
            << qint64(-2147483648LL) << qint64(-2147483648LL) << s << two << QPoint(0, 0);
        // x is 2 to the power 40, whose low 32 bits are all zero. Cut to an int it would pass for
        // 0, on the first screen, and not end at 3200 - 300 = 2900.
        QTest::newRow("beyond 32 bits")
            << qint64(1) * (qint64(1) << 40) << qint64(10) << s << two << QPoint(2900, 10);
        // 1920 - 2500 is negative, so the far edges can't be met and the screen's top left corner
        // wins.
        QTest::newRow("larger than the screen")
            << qint64(5000) << qint64(5000) << QSize(2500, 1500) << one << QPoint(0, 0);
        // With no screen to bring it to, it stays, but far from the end of
        // the range.
        QTest::newRow("no screens, on")
            << qint64(100) << qint64(-100) << s << Screens{} << QPoint(100, -100);
        // Each coordinate is limited to 16777216 either way.
        QTest::newRow("no screens, far") << qint64(2147483647) << qint64(-2147483648LL) << s
                                         << Screens{} << QPoint(1 << 24, -(1 << 24));
    }

    void placeOnScreens() {
        QFETCH(qint64, x);
        QFETCH(qint64, y);
        QFETCH(QSize, size);
        QFETCH(Screens, screens);
        QFETCH(QPoint, expected);
        QCOMPARE(PlaceOnScreens(x, y, size, screens), expected);
    }

    void companionComesBackWhereItWas_data() {
        AddCompanionColumn();
        QTest::newRow("radixer") << &kRadixer;
        QTest::newRow("flipwise") << &kFlipwise;
    }

    // Closed and opened again, a companion window is where it was, every
    // time, frame and all.
    void companionComesBackWhereItWas() {
        QFETCH(const Companion*, companion);
        const QPoint place(137, 151);
        SavePlace(*companion, place.x(), place.y());
        // The place is written once, before the loop; later rounds start from what the previous
        // close saved, so even a small shift would show.
        for (int round = 0; round < 3; ++round) {
            std::unique_ptr<QDialog> window = companion->make();
            // Its final size before the window system has it: a window that
            // grows or shrinks after that opens with its inner area where its
            // frame should be (and so one frame higher every time).
            const QSize before = window->size();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QCOMPARE(window->size(), before);
            QCOMPARE(window->pos(), place);
            QCOMPARE(window->frameGeometry().topLeft(), place);
            QVERIFY(window->close());
            // Read while the dialog still exists: the place has to be stored by the time close()
            // returns, not in the destructor.
            QCOMPARE(Saved(*companion), place);
        }
    }

    void companionOffEveryScreenComesBack_data() {
        AddCompanionColumn();
        QTest::addColumn<qint64>("x");
        QTest::addColumn<qint64>("y");
        for (const Companion* c : {&kRadixer, &kFlipwise}) {
            const QByteArray name = c == &kRadixer ? "radixer" : "flipwise";
            QTest::newRow(name + ", the end of the range")
                << c << qint64(2147483647) << qint64(2147483647);
            QTest::newRow(name + ", the start of the range")
                << c << qint64(-2147483648LL) << qint64(-2147483648LL);
            // This row and the next are off along one axis, the two above along both.
            QTest::newRow(name + ", left of the screen") << c << qint64(-6000) << qint64(40);
            QTest::newRow(name + ", below the screen") << c << qint64(30) << qint64(9000);
        }
    }

    void companionOffEveryScreenComesBack() {
        QFETCH(const Companion*, companion);
        QFETCH(qint64, x);
        QFETCH(qint64, y);
        SavePlace(*companion, x, y);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        std::unique_ptr<QDialog> window = companion->make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Frame and all, against the edge it was nearest to (up to what a
        // frame may take that is known only once the window is shown).
        const QRect shown = window->frameGeometry();
        QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(shown.x())
                                                        .arg(shown.y())
                                                        .arg(shown.width())
                                                        .arg(shown.height())));
        // contains() has already ruled out an overhang, so only the gap needs a limit. The right
        // and bottom edges depend on the frame's size and get this slack; the left edge doesn't
        // and is compared exactly.
        const int slack = 40;
        if (x > screen.right()) QVERIFY(screen.right() - shown.right() < slack);
        if (x < screen.left()) QCOMPARE(shown.left(), screen.left());
        if (y > screen.bottom()) QVERIFY(screen.bottom() - shown.bottom() < slack);
        QVERIFY(window->close());
        // The corrected position is saved, not the far-off one written at the start.
        QCOMPARE(Saved(*companion), window->pos());
    }
};

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
