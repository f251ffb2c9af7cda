#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <set>

#include "core/row_layout.h"
#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "support/test_folder.h"

using namespace corvane;

namespace {

// Records the regions that a widget is asked to paint.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QList<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

QRect ToQRect(const PixelRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

class BytaraViewTest : public QObject {
    Q_OBJECT
  private:
    PrivateSettings m_configHome;
    TestFolder m_files;
    ScriptedDesktop m_desktop;
    CSettingsStore m_settings;
    std::unique_ptr<CBytaraDoc> m_doc;
    std::unique_ptr<CBytaraView> m_view;

    // A document opened from a file of the given bytes.
    CBytaraDoc* Open(const QByteArray& bytes) {
        const QString path = m_files.Write(QStringLiteral("doc%1.bin").arg(bytes.size()), bytes);
        m_doc = std::make_unique<CBytaraDoc>(m_settings.General());
        if (!m_doc->OnOpenDocument(path)) m_doc.reset();
        return m_doc.get();
    }

    static QByteArray Rows(int rows) {
        QByteArray bytes(rows * 16, '\0');
        for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
        return bytes;
    }

    // A shown view of the open document, its viewport w x h pixels when no
    // bar takes room from it.
    CBytaraView* Show(int w, int h) {
        m_view = std::make_unique<CBytaraView>(m_doc.get(), m_settings);
        m_view->resize(w, h);
        m_view->OnInitialUpdate();
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get())) return nullptr;
        return m_view.get();
    }

    QImage Grab() const { return m_view->viewport()->grab().toImage(); }

    QColor Background() const { return m_view->palette().color(QPalette::Base); }

    // Rows of text on the screen, told by ink in the offset column.
    std::set<int> InkedRows(const QImage& image) const {
        std::set<int> rows;
        const QRgb bg = Background().rgb();
        const int right = std::min(image.width(), 8 * m_view->CharWidth());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < right; ++x)
                if (image.pixel(x, y) != bg) rows.insert(y / m_view->CharHeight());
        return rows;
    }

    bool HasInk(const QImage& image) const {
        const QRgb bg = Background().rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != bg) return true;
        return false;
    }

    // Whether a pixel in the cells [firstCell, lastCell] of screen row 0 is
    // mostly the given primary colour.
    bool HasColourIn(const QImage& image, int firstCell, int lastCell, QRgb colour) const {
        const int cw = m_view->CharWidth();
        for (int y = 0; y < m_view->CharHeight(); ++y) {
            for (int x = firstCell * cw; x < (lastCell + 1) * cw; ++x) {
                const QColor c = image.pixelColor(x, y);
                const QColor want(colour);
                if (std::abs(c.red() - want.red()) < 60 &&
                    std::abs(c.green() - want.green()) < 60 &&
                    std::abs(c.blue() - want.blue()) < 60)
                    return true;
            }
        }
        return false;
    }

  private slots:
    void init() {
        m_settings.SetDisplay({});
        m_settings.SetGeneral({});
    }

    void cleanup() {
        m_view.reset();
        m_doc.reset();
    }

    void paintsOneRowPerSixteenBytes_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rows");
        QTest::newRow("one byte") << 1 << 1;
        QTest::newRow("sixteen bytes") << 16 << 1;
        QTest::newRow("twenty bytes") << 20 << 2;
        QTest::newRow("five rows") << 80 << 5;
    }
    void paintsOneRowPerSixteenBytes() {
        QFETCH(int, size);
        QFETCH(int, rows);
        QVERIFY(Open(Rows(5).left(size)));
        QVERIFY(Show(900, 400));
        QCOMPARE(m_view->TotalRows(), rows);
        const std::set<int> inked = InkedRows(Grab());
        QCOMPARE(static_cast<int>(inked.size()), rows);
        QCOMPARE(*inked.rbegin(), rows - 1);
        QVERIFY(!m_view->verticalScrollBar()->isVisible());
        QVERIFY(!m_view->horizontalScrollBar()->isVisible());
    }

    void cellsAfterTheEndOfTheFileAreBlank() {
        // 20 bytes of 'M': the second row holds 4 of them.
        m_settings.ChangeDisplay([&](DisplaySettings& d) { d.groupBy = 1; });
        QVERIFY(Open(QByteArray(20, 'M')));
        QVERIFY(Show(1200, 300));
        m_view->clearFocus();  // no caret in the picture
        const QImage image = Grab();
        const int cw = m_view->CharWidth();
        const int ch = m_view->CharHeight();
        auto inked = [&](int firstCell, int lastCell, int row) {
            return HasInk(
                image.copy(firstCell * cw, row * ch, (lastCell - firstCell + 1) * cw, ch));
        };
        // With single bytes the hex digits of byte i start in cell 9 + 3i,
        // the characters in cell 57.
        QVERIFY(inked(9, 9 + 3 * 3 + 1, 1));  // the file's four bytes
        QVERIFY(inked(57, 57 + 3, 1));
        QVERIFY(!inked(9 + 3 * 4, 9 + 3 * 15 + 1, 1));  // no "00" after them
        QVERIFY(!inked(57 + 4, 57 + 15, 1));            // and no '.'
        QVERIFY(inked(9 + 3 * 15, 9 + 3 * 15 + 1, 0));  // the first row is whole
        QVERIFY(inked(57 + 15, 57 + 15, 0));
    }

    void emptyDocumentPaintsOnlyTheCaret() {
        m_doc = std::make_unique<CBytaraDoc>(m_settings.General());
        QVERIFY(m_doc->OnNewDocument());
        QVERIFY(Show(900, 200));
        QCOMPARE(m_view->TotalRows(), 0);
        QCOMPARE(m_view->TopRow(), 0);
        m_view->clearFocus();
        QVERIFY(m_view->CaretRect().isEmpty());
        QVERIFY(!HasInk(Grab()));
        QVERIFY(!m_view->verticalScrollBar()->isVisible());
        QVERIFY(!m_view->horizontalScrollBar()->isVisible());
    }

    void partlyVisibleRowIsPaintedButNotCounted() {
        QVERIFY(Open(Rows(100)));
        CBytaraView probe(m_doc.get(), m_settings);
        const int h = 10 * probe.CharHeight() + probe.CharHeight() / 2;
        QVERIFY(Show(1200, h));
        QCOMPARE(m_view->viewport()->height(), h);
        QCOMPARE(m_view->VisibleRows(), 10);
        QCOMPARE(static_cast<int>(InkedRows(Grab()).size()), 11);
        QVERIFY(m_view->verticalScrollBar()->isVisible());
        QCOMPARE(m_view->verticalScrollBar()->minimum(), 0);
        QCOMPARE(m_view->verticalScrollBar()->maximum(), 32767);

        // At the bottom the window stays filled down to the last row when
        // it grows.
        m_view->OnVScroll(SB_BOTTOM, 0);
        QCOMPARE(m_view->TopRow(), 90);
        m_view->resize(1200, h + 5 * probe.CharHeight());
        QTRY_COMPARE(m_view->VisibleRows(), 15);
        QCOMPARE(m_view->TopRow(), 85);
    }

    void horizontalBarFollowsTheRowWidth() {
        QVERIFY(Open(Rows(3)));
        CBytaraView probe(m_doc.get(), m_settings);
        const int rowWidth = 65 * probe.CharWidth();  // groups of two
        QVERIFY(Show(rowWidth - 5 * probe.CharWidth(), 300));
        QCOMPARE(m_view->LineWidth(), rowWidth);
        QVERIFY(m_view->horizontalScrollBar()->isVisible());
        QCOMPARE(m_view->horizontalScrollBar()->maximum(), rowWidth - m_view->ClientWidth());
        QVERIFY(!m_view->verticalScrollBar()->isVisible());

        m_view->OnHScroll(SB_LINE_DOWN, 0);
        m_view->OnHScroll(SB_LINE_DOWN, 0);
        QCOMPARE(m_view->ScrollX(), 2 * m_view->CharWidth());
        m_view->resize(rowWidth + 40, 300);
        QTRY_VERIFY(!m_view->horizontalScrollBar()->isVisible());
        QCOMPARE(m_view->ScrollX(), 0);
        QCOMPARE(m_view->ClientWidth(), rowWidth + 40);
    }

    void unknownGroupSizeShowsSingleBytes() {
        m_settings.ChangeDisplay([&](DisplaySettings& d) { d.groupBy = 5; });
        QVERIFY(Open(Rows(2)));
        QVERIFY(Show(1200, 300));
        QCOMPARE(m_view->LineWidth(), 73 * m_view->CharWidth());
        QCOMPARE(static_cast<int>(InkedRows(Grab()).size()), 2);
    }

    void fontFallsBackToTheSystemFixedFont_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing face") << "No Such Face Corvane" << false;
        QTest::newRow("empty name") << "" << false;
        QTest::newRow("installed face") << "DejaVu Sans Mono" << true;
    }
    void fontFallsBackToTheSystemFixedFont() {
        QFETCH(QString, face);
        QFETCH(bool, exists);
        if (exists && !QFontDatabase::hasFamily(face)) QSKIP("the face is not installed");
        m_settings.ChangeDisplay([&](DisplaySettings& d) {
            d.fontName = face.toStdString();
            d.fontHeight = -18;
        });
        QVERIFY(Open(Rows(1)));
        CBytaraView view(m_doc.get(), m_settings);
        const QFontInfo info(view.ScreenFont());
        QVERIFY(info.fixedPitch());
        if (exists) {
            QCOMPARE(info.family(), face);
        } else {
            // The desktop's fixed font when it is fixed-pitch, else another
            // face that is.
            const QFontInfo system(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            if (system.fixedPitch()) QCOMPARE(info.family(), system.family());
            QVERIFY(info.family() != face);
        }
        QCOMPARE(view.ScreenFont().pixelSize(), 18);
        QFont plain = view.ScreenFont();
        plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        QCOMPARE(view.CharHeight(), QFontMetrics(plain).height());
        QCOMPARE(view.CharWidth(), QFontMetrics(plain).averageCharWidth());
        // Whatever the font's own advance, text steps exactly one cell a
        // character.
        QCOMPARE(
            QFontMetricsF(view.ScreenFont()).horizontalAdvance(QStringLiteral("0123456789ABCDEF")),
            16.0 * view.CharWidth());
    }

    void displayOptionsHintRemeasures() {
        QVERIFY(Open(Rows(200)));
        QVERIFY(Show(1600, 400));
        m_view->activateWindow();
        m_view->setFocus();
        QTRY_VERIFY(m_view->hasFocus());
        const int before = m_view->CharHeight();
        m_settings.ChangeDisplay([&](DisplaySettings& d) { d.fontHeight = -32; });
        m_view->OnUpdate(HINT_DISPLAY_OPTIONS);
        QVERIFY(m_view->CharHeight() > before);
        QCOMPARE(m_view->ScreenFont().pixelSize(), 32);
        QCOMPARE(m_view->VisibleRows(), m_view->viewport()->height() / m_view->CharHeight());
        QCOMPARE(m_view->LineWidth(), 65 * m_view->CharWidth());
        // The caret is made again, at the new height.
        QVERIFY(!m_view->IsCaretHidden());
        QCOMPARE(m_view->CaretPoint(), QPoint(9 * m_view->CharWidth(), 0));
        QCOMPARE(m_view->CaretRect().height(), m_view->CharHeight());
        const int painted =
            (m_view->viewport()->height() + m_view->CharHeight() - 1) / m_view->CharHeight();
        QCOMPARE(static_cast<int>(InkedRows(Grab()).size()), painted);
    }

    void aDocumentStartsWithTheUndoBudgetAndARepaintHintRepaintsAll() {
        m_settings.ChangeGeneral([&](GeneralSettings& g) { g.undoBufferK = 3; });
        QVERIFY(Open(Rows(4)));
        QVERIFY(Show(900, 300));
        QCOMPARE(m_doc->Edits().UndoList().GetLimit(), 3 * 1024);
        QCOMPARE(m_doc->Edits().RowCount(), 4);  // rows of 16 bytes

        QTest::qWait(20);
        PaintSpy spy(m_view->viewport());
        m_view->OnUpdate(HINT_REPAINT);
        QTRY_COMPARE(spy.regions.size(), 1);
        QCOMPARE(spy.regions[0].boundingRect(), m_view->viewport()->rect());
    }

    void repaintHintReachesEveryView() {
        QVERIFY(Open(Rows(4)));
        QVERIFY(Show(900, 300));
        CBytaraView second(m_doc.get(), m_settings);
        second.resize(900, 300);
        second.OnInitialUpdate();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTest::qWait(20);
        PaintSpy first(m_view->viewport());
        PaintSpy other(second.viewport());
        m_doc->UpdateAllViews(HINT_REPAINT);
        QTRY_VERIFY(!first.regions.isEmpty() && !other.regions.isEmpty());
    }

    void invalidateByteRepaintsOnlyItsCells() {
        m_settings.ChangeDisplay([&](DisplaySettings& d) { d.groupBy = 4; });
        QVERIFY(Open(Rows(4)));
        QVERIFY(Show(900, 300));
        QTest::qWait(20);
        PaintSpy spy(m_view->viewport());
        m_view->InvalidateByte(16 + 3);
        QTRY_COMPARE(spy.regions.size(), 1);
        QRegion expected;
        for (const PixelRect& r : InvalidateByteRects(m_view->Layout(), 16 + 3))
            expected += ToQRect(r);
        QCOMPARE(spy.regions[0], expected);

        // A byte that is not on the screen repaints nothing.
        spy.regions.clear();
        m_view->InvalidateByte(100 * 16);
        QTest::qWait(20);
        QVERIFY(spy.regions.isEmpty());
    }

    void groupsAlternateColoursWithRedInTheLowByte() {
        m_settings.ChangeDisplay([](DisplaySettings& d) {
            d.groupBy = 2;
            d.fontHeight = -24;
            d.offsetColor = 0xFF0000;  // blue
            d.oddColor = 0x0000FF;     // red
            d.evenColor = 0x00FF00;    // green
            d.asciiColor = 0x0000FF;
        });
        QByteArray bytes(16, '\x88');
        QVERIFY(Open(bytes + QByteArray("MMMMMMMMMMMMMMMM")));
        QVERIFY(Show(1600, 300));
        const QImage image = Grab();
        QVERIFY(HasColourIn(image, 0, 7, qRgb(0, 0, 255)));
        QVERIFY(!HasColourIn(image, 0, 7, qRgb(255, 0, 0)));
        // Group 1 in cells 9-12, group 2 in 14-17, group 3 in 19-22.
        QVERIFY(HasColourIn(image, 9, 12, qRgb(255, 0, 0)));
        QVERIFY(!HasColourIn(image, 9, 12, qRgb(0, 255, 0)));
        QVERIFY(HasColourIn(image, 14, 17, qRgb(0, 255, 0)));
        QVERIFY(!HasColourIn(image, 14, 17, qRgb(255, 0, 0)));
        QVERIFY(HasColourIn(image, 19, 22, qRgb(255, 0, 0)));
    }

    void marksShowTheirCellsInTheirColourUntilCleared() {
        QVERIFY(Open(QByteArray(32, ' ')));
        QVERIFY(Show(1600, 300));
        CDocMarks& marks = m_doc->Marks();
        const QRgb hits = MarkColor(MarkRole::FindHits).rgb();
        const QRgb differences = MarkColor(MarkRole::Differences).rgb();
        // Bytes 2 and 3: hex group 2 (cells 14-17) and characters 2-3 of the
        // character column; byte 17 on the second row.
        marks.Set(MarkRole::FindHits, ByteMarks({{2, 4}, {17, 18}}));
        QImage image = Grab();
        QVERIFY(HasColourIn(image, 14, 17, hits));
        QVERIFY(!HasColourIn(image, 9, 12, hits));
        const int chars = m_view->AsciiColumnX() / m_view->CharWidth();
        QVERIFY(HasColourIn(image, chars + 2, chars + 3, hits));
        QVERIFY(!HasColourIn(image, chars + 4, chars + 15, hits));

        // Another feature's marks stand beside them; clearing one set
        // leaves the other.
        marks.Set(MarkRole::Differences, ByteMarks({{0, 1}}));
        marks.Clear(MarkRole::FindHits);
        image = Grab();
        QVERIFY(!HasColourIn(image, 14, 17, hits));
        QVERIFY(HasColourIn(image, 9, 10, differences));
    }

    void selectionIsShownInverted() {
        m_settings.ChangeDisplay([&](DisplaySettings& d) { d.groupBy = 4; });
        QVERIFY(Open(Rows(2)));
        QVERIFY(Show(1200, 300));
        const QRgb bg = Background().rgb();
        const QRgb inverted = bg ^ 0x00FFFFFF;
        const int cw = m_view->CharWidth();
        const int ch = m_view->CharHeight();
        auto at = [&](const QImage& img, int cell, int row) {
            return img.pixel(cell * cw + cw / 2, row * ch + 1);
        };

        QCOMPARE(at(Grab(), 17, 0), bg);  // the blank after the first group

        // Bytes 3 and 4: across the blank between the first two groups.
        m_view->SetSelection({3, 2});
        QImage img = Grab();
        QCOMPARE(at(img, 15, 0), inverted);  // byte 3
        QCOMPARE(at(img, 17, 0), inverted);  // the blank
        QCOMPARE(at(img, 19, 0), inverted);  // byte 4
        QCOMPARE(at(img, 13, 0), bg);        // byte 2
        QCOMPARE(at(img, 20, 0), bg);        // byte 5
        QCOMPARE(at(img, 45 + 3, 0), inverted);
        QCOMPARE(at(img, 45 + 4, 0), inverted);
        QCOMPARE(at(img, 45 + 5, 0), bg);
        QCOMPARE(at(img, 15, 1), bg);  // the next row

        // Byte 3 alone leaves the blank as it is.
        m_view->SetSelection({3, 1});
        img = Grab();
        QCOMPARE(at(img, 15, 0), inverted);
        QCOMPARE(at(img, 17, 0), bg);
    }

    void wheelAndBarScrollTheRows() {
        QVERIFY(Open(Rows(100)));
        CBytaraView probe(m_doc.get(), m_settings);
        QVERIFY(Show(1200, 10 * probe.CharHeight()));
        QCOMPARE(m_view->VisibleRows(), 10);

        auto wheel = [&](int delta) {
            const QPointF at(50, 50);
            QWheelEvent e(at, m_view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_view->viewport(), &e);
        };
        wheel(-120);
        QCOMPARE(m_view->TopRow(), 3);
        QCOMPARE(m_view->verticalScrollBar()->value(), 3 * 32767 / 100);
        wheel(-60);  // half a notch waits for the other half
        QCOMPARE(m_view->TopRow(), 3);
        wheel(-60);
        QCOMPARE(m_view->TopRow(), 6);
        wheel(240);
        QCOMPARE(m_view->TopRow(), 0);
        wheel(120);
        QCOMPARE(m_view->TopRow(), 0);

        QScrollBar* bar = m_view->verticalScrollBar();
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_view->TopRow(), 1);
        QCOMPARE(bar->value(), 327);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(m_view->TopRow(), 90);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(m_view->TopRow(), 90);
        QCOMPARE(bar->value(), 90 * 32767 / 100);

        // A dragged thumb moves the rows only when it is let go.
        bar->setSliderDown(true);
        bar->setSliderPosition(20000);
        m_view->viewport()->repaint();
        QCOMPARE(m_view->TopRow(), 90);
        QCOMPARE(bar->sliderPosition(), 20000);
        bar->setSliderDown(false);
        QCOMPARE(m_view->TopRow(), 20000 * 100 / 32767);
        QCOMPARE(bar->value(), 61 * 32767 / 100);
    }
};

QTEST_MAIN(BytaraViewTest)
#include "bytara_view_test.moc"
