/*
 * Paints the tool-bar pictures as shapes in a square of 16 x 16 units and hands them out as icons.
 * MakeToolIcon wraps a Paint function in an icon engine, which calls it with a painter already
 * scaled to the wanted size. Later shapes cover earlier ones, so the order of calls within a
 * picture matters. The helpers leave their pen and brush set in the painter, so a shape drawn
 * after one must set its own.
 */
#include "corvane/frame/tool_pictures.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "corvane/frame/tool_icon_engine.h"
#include "ui/kept_for_the_run.h"

namespace corvane {
namespace {

// One small palette for all pictures, so that the bar reads as one set.
const QColor kInk(0x2b, 0x2b, 0x2b);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kRule(0x9a, 0xa4, 0xae);
const QColor kBlue(0x2f, 0x5f, 0x9e);
const QColor kLightBlue(0xcf, 0xe3, 0xf7);
const QColor kRed(0xb8, 0x32, 0x27);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kFolder(0xf0, 0xc0, 0x50);
const QColor kFolderDark(0x9a, 0x6b, 0x12);
const QColor kGrey(0xb8, 0xbe, 0xc4);
const QColor kSteel(0x6c, 0x76, 0x80);

// Half the width falls on each side of a line, which is why so many coordinates end in .5: at 16 x
// 16 a one-unit line at 1.5 fills exactly the pixel from 1 to 2. The round caps also reach half
// the width past each end point.
QPen Pen(const QColor& c, qreal width = 1.0) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void Box(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge) {
    p.setPen(Pen(edge));
    p.setBrush(fill);
    p.drawRect(r);
}

// Horizontal text lines on a page.
void Lines(QPainter& p, qreal x0, qreal x1, qreal y0, int count, qreal step = 2.0) {
    p.setPen(Pen(kRule));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x0, y0 + i * step), QPointF(x1, y0 + i * step));
}

void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& c, int pixelSize,
          bool bold = true) {
    // The pixel size counts in picture units and grows with the painter's scale: 10 here is 20
    // pixels in a 32 x 32 icon. The style hint picks another sans serif where the named font is
    // absent.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// A filled arrow head with its tip at tip, pointing along (dx, dy) (unit).
void ArrowHead(QPainter& p, QPointF tip, qreal dx, qreal dy, qreal length, qreal half,
               const QColor& c) {
    // base is the middle of the head's back edge, and side is the direction turned a quarter, half
    // long. A tip at (8, 8) pointing along (1, 0) with length 3.5 and half 2.6 gives the corners
    // (4.5, 10.6) and (4.5, 5.4).
    const QPointF base(tip.x() - dx * length, tip.y() - dy * length);
    const QPointF side(-dy * half, dx * half);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip, base + side, base - side}));
}

// The bar of four byte cells under a data-type picture; filled cells are the
// width of the type. rows 2 fills a second row for the 64-bit type.
void Cells(QPainter& p, int filled, const QColor& fill, int rows = 1) {
    for (int row = 0; row < rows; ++row) {
        // The second row goes above the first, at 8 instead of 11.5, so a picture with two rows
        // has less room for its text.
        const qreal y = 11.5 - row * 3.5;
        for (int i = 0; i < 4; ++i) {
            const QRectF cell(1.5 + i * 3.25, y, 2.75, 3.0);
            Box(p, cell, i < filled ? fill : kPaper, kInk);
        }
    }
}

// A calculator body with a display; keys is the key colour.
void Calculator(QPainter& p, const QColor& body, const QColor& keys) {
    p.setPen(Pen(kInk));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
    Box(p, QRectF(4, 2, 8, 3.5), QColor(0xd8, 0xf0, 0xd0), kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(keys);
    // The three columns start at 4, 7 and 10 and end at 12, flush with the display; the last row
    // ends at 14.4, inside the body.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4 + c * 3, 7 + r * 2.75, 2, 1.9));
}

}  // namespace

void PaintOpen(QPainter& p) {
    p.setPen(Pen(kFolderDark));
    p.setBrush(kFolder.darker(115));
    p.drawPolygon(
        QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
    // The front flap goes over the darker back and keeps its pen; both share the bottom corners.
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({{4, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
}

void PaintSave(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    Box(p, QRectF(4.5, 1.5, 7, 4.5), kGrey, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(kSteel);
    p.drawRect(QRectF(8.5, 2.5, 2, 2.5));
    // The label's bottom edge falls on the body's at 14.5, so the two outlines become one.
    Box(p, QRectF(3.5, 8.5, 9, 6), kPaper, kInk);
    Lines(p, 5, 11, 10.5, 2, 2.0);
}

void PaintPrint(QPainter& p) {
    Box(p, QRectF(4.5, 1.5, 7, 5), kPaper, kInk);
    p.setPen(Pen(kInk));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 5.5), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(11.5, 8, 1.5, 1.2));
    // Drawn after the body, so that this sheet seems to come out in front of it, while the first
    // one stands behind.
    Box(p, QRectF(4.5, 10.5, 7, 4), kPaper, kInk);
    Lines(p, 6, 10, 12.5, 1);
}

void PaintCut(QPainter& p) {
    p.setPen(Pen(kSteel, 1.3));
    p.drawLine(QPointF(5.5, 9.5), QPointF(11, 1.5));
    p.drawLine(QPointF(10.5, 9.5), QPointF(5, 1.5));
    p.setPen(Pen(kRed, 1.4));
    // Without a brush the finger rings stay open.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12), 2.4, 2.4);
    p.drawEllipse(QPointF(11.5, 12), 2.4, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8, 6.8), 0.8, 0.8);
}

void PaintCopy(QPainter& p) {
    Box(p, QRectF(1.5, 1.5, 8, 10), kPaper, kInk);
    Lines(p, 3, 8, 4, 3);
    // The front sheet hides the lower right of the back one, together with the ends of its text
    // lines.
    Box(p, QRectF(6.5, 4.5, 8, 10), kPaper, kInk);
    Lines(p, 8, 13, 7, 4);
}

void PaintPaste(QPainter& p) {
    p.setPen(Pen(kFolderDark));
    p.setBrush(QColor(0xc8, 0x96, 0x50));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    Box(p, QRectF(4, 1, 5, 3), kGrey, kInk);
    Box(p, QRectF(7.5, 6.5, 7, 8), kPaper, kInk);
    Lines(p, 9, 13, 9, 3);
}

void PaintUndo(QPainter& p) {
    QPainterPath path;
    path.moveTo(13, 13.5);
    path.cubicTo(13.5, 6, 9, 3.5, 4.8, 6.5);
    p.setPen(Pen(kBlue, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The head's back edge lies 4.5 behind the tip, at about (5.1, 6.4), and the curve ends
    // slightly nearer the tip at (4.8, 6.5), so the head covers the end of the stroke.
    ArrowHead(p, QPointF(1.5, 9), -0.81, 0.58, 4.5, 3.0, kBlue);
}

// A magnifying glass: the handle from handleFrom to handleTo, then the lens
// of radius r around centre. Both lie on the diagonal.
void Magnifier(QPainter& p, double handleFrom, double handleTo, double handleWidth, double centre,
               double r, double rimWidth) {
    // The handle goes first so that the lens covers its rounded inner end. On the diagonal the rim
    // lies about 0.71 * r from the centre: 9.9 for centre 6.5 and r 4.8, where PaintFind starts
    // its handle at 10.
    p.setPen(Pen(kInk, handleWidth));
    p.drawLine(QPointF(handleFrom, handleFrom), QPointF(handleTo, handleTo));
    p.setPen(Pen(kInk, rimWidth));
    p.setBrush(kLightBlue);
    p.drawEllipse(QPointF(centre, centre), r, r);
}

void PaintFind(QPainter& p) { Magnifier(p, 10, 14.3, 2.6, 6.5, 4.8, 1.5); }

void PaintFindAgain(QPainter& p) {
    Magnifier(p, 8, 10, 2.2, 5, 3.8, 1.4);
    p.setPen(Pen(kGreen, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{8.5, 10}, {11, 12.5}, {8.5, 15}}));
    p.drawPolyline(QPolygonF({{12, 10}, {14.5, 12.5}, {12, 15}}));
}

void PaintGotoAgain(QPainter& p) {
    Box(p, QRectF(7.5, 1.5, 7, 13), kPaper, kInk);
    Lines(p, 9, 13, 4, 2, 2.0);
    // The marked row spans 8 to 14, just between the inner sides of the page's edges, and its
    // middle at y 8 is where the arrow's tip lands.
    p.setPen(Qt::NoPen);
    p.setBrush(kFolder);
    p.drawRect(QRectF(8, 7, 6, 2));
    Lines(p, 9, 13, 11, 2, 2.0);
    p.setPen(Pen(kRed, 1.8));
    p.drawLine(QPointF(1, 8), QPointF(4.5, 8));
    ArrowHead(p, QPointF(8, 8), 1, 0, 3.5, 2.6, kRed);
}

void PaintOffsetHex(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(QRectF(0.5, 12.5, 15, 3));
    Text(p, QRectF(0, 0, 16, 12.5), QStringLiteral("0x"), kBlue, 10);
}

void PaintOffsetDecimal(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(QRectF(0.5, 12.5, 15, 3));
    Text(p, QRectF(0, 0, 16, 12.5), QStringLiteral("10"), kBlue, 10);
}

void PaintByte(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 10), QStringLiteral("8"), kBlue, 9);
    Cells(p, 1, kLightBlue);
}

// One filled cell stands for one byte, so 16 bits fill two of the four.
void PaintShort(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 10), QStringLiteral("16"), kBlue, 9);
    Cells(p, 2, kLightBlue);
}

void PaintLong(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 10), QStringLiteral("32"), kBlue, 9);
    Cells(p, 4, kLightBlue);
}

void PaintFloat(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 10), QStringLiteral("F"), kRed, 9);
    Cells(p, 4, QColor(0xf4, 0xc8, 0xc0));
}

// Eight bytes need both rows. The upper one starts at 8, hence the lower text box and smaller
// letter than in the other type pictures.
void PaintDouble(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 7.5), QStringLiteral("D"), kRed, 8);
    Cells(p, 4, QColor(0xf4, 0xc8, 0xc0), 2);
}

void PaintSigned(QPainter& p) {
    p.setPen(Pen(kInk, 1.8));
    p.drawLine(QPointF(8, 2), QPointF(8, 9));
    p.drawLine(QPointF(4.5, 5.5), QPointF(11.5, 5.5));
    p.drawLine(QPointF(4.5, 13), QPointF(11.5, 13));
}

void PaintUnsigned(QPainter& p) {
    p.setPen(Pen(kInk, 1.8));
    p.drawLine(QPointF(8, 3.5), QPointF(8, 12.5));
    p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
}

void PaintRadixer(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 8), QStringLiteral("FF"), kBlue, 8);
    // Three digits have to fit the width that two letters have above, so they are a size smaller.
    Text(p, QRectF(0, 8, 16, 8), QStringLiteral("255"), kInk, 7);
}

void PaintCalquin(QPainter& p) { Calculator(p, kGrey, kSteel); }

void PaintFlipwise(QPainter& p) {
    Calculator(p, QColor(0x7f, 0xb8, 0xb0), kInk);
    // The display shows bits rather than digits.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(5, 3, 1.2, 1.5));
    p.drawRect(QRectF(9.5, 3, 1.2, 1.5));
    // The thin pen keeps this mark hollow: 0.6 of its 1.2 width stays open, where a one-unit pen
    // would leave 0.2.
    p.setPen(Pen(kInk, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7.2, 3, 1.2, 1.5));
}

QIcon MakeToolIcon(ToolPicture picture) {
    // A command without a picture gets a null icon, and nothing is kept for it.
    if (!picture) return QIcon();
    // One icon for each picture in the run: every frame's bar shares it.
    auto& icons = KeptForTheRun<QHash<ToolPicture, QIcon>>();
    auto known = icons.find(picture);
    // The icon owns its engine, and copies of a QIcon share it, so a pixmap drawn for one bar
    // serves the others too.
    if (known == icons.end()) known = icons.insert(picture, QIcon(new CToolIconEngine(picture)));
    return *known;
}

}  // namespace corvane
