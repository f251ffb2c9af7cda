/*
 * Supplies the title, version line and icon that tell the three programs apart, each chosen by a
 * switch or test on Program. The icon is painted in code: ProgramIcon calls Draw once per size,
 * and Draw takes its colours from LookOf and lays a sign over a shaded tile. Nothing is cached, so
 * each call for an icon paints the whole set again. QPixmap needs a running QGuiApplication, so
 * the icon cannot be asked for earlier.
 */
#include "ui/program_info.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/string_table.h"

namespace corvane {
namespace {

// The two ends of the tile's gradient, light at the top. The signs on the page and keypad reuse
// them, so that they match the tile.
struct Look {
    QColor light;
    QColor dark;
};

Look LookOf(Program program) {
    switch (program) {
        case Program::Corvane:
            return {QColor(70, 120, 210), QColor(20, 50, 130)};
        case Program::Radixer:
            return {QColor(70, 170, 90), QColor(20, 95, 40)};
        case Program::Flipwise:
            return {QColor(235, 150, 50), QColor(160, 80, 10)};
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new program lacks a case.
    return {Qt::gray, Qt::darkGray};
}

void DrawText(QPainter& p, const QRectF& r, const QString& text, qreal pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    // A pixel size must be above zero, and the floor of 6 ensures it. At the smallest icon, 16,
    // the converter's sign asks for 8, so the floor does not act there.
    f.setPixelSize(qMax(6, qRound(pixelSize)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

// A rounded tile in the program's colour with a sign of what it does: a
// page of hex digits for the editor, "0x" for the converter and a small
// keypad for the calculator.
QPixmap Draw(Program program, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const Look look = LookOf(program);
    const qreal s = size;
    // All measures are fractions of the size, so one drawing serves every size. The margin of 4%
    // leaves room for the outline, half of which falls outside the tile: at 256 the margin is
    // about 10 and the outline reaches out 4.
    const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, look.light);
    g.setColorAt(1, look.dark);
    // At 16 the division gives 0.5, which is raised to 1 so that the outline does not fade; at 256
    // it is 8.
    p.setPen(QPen(look.dark.darker(130), qMax(1.0, s / 32)));
    p.setBrush(g);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    switch (program) {
        case Program::Corvane: {
            const QRectF page(s * 0.22, s * 0.16, s * 0.56, s * 0.68);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 235));
            p.drawRect(page);
            // Three rows of byte cells, alternating colours like the hex view.
            const qreal cell = page.width() / 5;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 2; ++col) {
                    p.setBrush(col == 0 ? look.dark : look.light);
                    // In cells, the columns run from 0.5 to 2.3 and from 2.7 to 4.5, which leaves
                    // half a cell free at both edges of the five-cell page.
                    p.drawRect(QRectF(page.left() + cell * (0.5 + 2.2 * col),
                                      page.top() + page.height() * (0.14 + 0.29 * row), cell * 1.8,
                                      page.height() * 0.16));
                }
            break;
        }
        case Program::Radixer:
            DrawText(p, tile, QStringLiteral("0x"), s * 0.5);
            break;
        case Program::Flipwise: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 235));
            const qreal k = s * 0.22, gap = s * 0.08;
            // Centres the keypad: at size 100 the keys are 22 wide and the gap 8, 52 together, so
            // the first key starts at 24.
            const qreal left = (s - 2 * k - gap) / 2, top = (s - 2 * k - gap) / 2;
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 2; ++col)
                    p.drawRoundedRect(QRectF(left + col * (k + gap), top + row * (k + gap), k, k),
                                      k * 0.2, k * 0.2);
            // At 24 a key is about 5 pixels wide and its sign would be 4 high, so small icons show
            // plain keys.
            if (size >= 32) {
                p.setPen(look.dark);
                const QString labels[] = {QStringLiteral("&"), QStringLiteral("|"),
                                          QStringLiteral("^"), QStringLiteral("~")};
                for (int i = 0; i < 4; ++i) {
                    QFont f;
                    f.setBold(true);
                    f.setPixelSize(qRound(k * 0.8));
                    p.setFont(f);
                    // i % 2 is the column and i / 2 the row, so "^", at index 2, lands on the
                    // lower left key.
                    p.drawText(QRectF(left + (i % 2) * (k + gap), top + (i / 2) * (k + gap), k, k),
                               Qt::AlignCenter, labels[i]);
                }
            }
            break;
        }
    }
    return pm;
}

}  // namespace

QString ProgramTitle(Program program) {
    switch (program) {
        case Program::Corvane:
            return QStringLiteral("Corvane");
        case Program::Radixer:
            return QStringLiteral("Radixer");
        case Program::Flipwise:
            return QStringLiteral("Flipwise");
    }
    return {};
}

QString ProgramVersionLine(Program program) {
    if (program == Program::Corvane) {
        const std::string_view line = LoadStringOr(1, "Corvane Version 1.00");
        return QString::fromLatin1(line);
    }
    return ProgramTitle(program) + QStringLiteral(" Version 1.0");
}

QIcon ProgramIcon(Program program) {
    QIcon icon;
    // Drawing each size afresh, not scaling one picture, lets the outline and the keypad's signs
    // suit the size.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(Draw(program, size));
    return icon;
}

}  // namespace corvane
