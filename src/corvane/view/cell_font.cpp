#include "corvane/view/cell_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>

#include "ui/kept_for_the_run.h"

namespace corvane {
namespace {

// The size of the settings: a negative height asks for that character height
// in pixels, a positive one for that cell height (character plus internal
// leading); without a height the point size decides.
void ApplySize(QFont& font, int height, int points, QPaintDevice* device) {
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        font.setPixelSize(height);
        const int cell = QFontMetrics(font, device).height();
        if (cell > height) font.setPixelSize(std::max(1, height * height / cell));
    } else if (points > 0) {
        font.setPointSize(points);
    }
}

// A row is drawn cell by cell in steps of the average character width. A
// fixed-pitch font whose advance is fractional (9.625 pixels, say) would
// drift off the cells over a row, so the difference is made up as letter
// spacing. Returns whether the font now advances exactly one cell per
// character; when it does not (a font that is not fixed-pitch after all),
// text must be placed character by character.
bool FitFontToCells(QFont& font, int cellWidth, QPaintDevice* device) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal advance = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
    if (advance != cellWidth) font.setLetterSpacing(QFont::AbsoluteSpacing, cellWidth - advance);
    const QFontMetricsF fitted(font, device);
    for (const char* probe : {"00000000", "WWWWWWWW", "........", "iiiiiiii"}) {
        if (fitted.horizontalAdvance(QLatin1String(probe)) != 8.0 * cellWidth) return false;
    }
    return true;
}

// The desktop's fixed-pitch font; when the font system does not count that
// one as fixed-pitch (a "monospace" alias may lead to a face with some
// double-width glyphs), the first face that is.
QFont FixedPitchFallback() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(system).fixedPitch()) return system;
    QStringList families{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                         QStringLiteral("Noto Mono")};
    families += QFontDatabase::families();
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family) || !QFontDatabase::isFixedPitch(family)) continue;
        QFont font = system;
        font.setFamilies({family});
        return font;
    }
    return system;
}

CellFont LookUpCellFont(const QFont& base, const QString& name, int height, int points,
                        QPaintDevice* device) {
    QFont wanted = base;
    wanted.setFamilies({name});
    wanted.setWeight(QFont::Normal);
    wanted.setStyleHint(QFont::TypeWriter);
    wanted.setFixedPitch(true);
    ApplySize(wanted, height, points, device);

    const QFontInfo info(wanted);
    if (name.isEmpty() || !info.fixedPitch() ||
        MatchedFamily(wanted).compare(name, Qt::CaseInsensitive) != 0) {
        QFont fixed = FixedPitchFallback();
        fixed.setItalic(wanted.italic());
        fixed.setWeight(QFont::Normal);
        ApplySize(fixed, height, points, device);
        wanted = fixed;
    }

    CellFont cell;
    const QFontMetrics metrics(wanted, device);
    cell.charWidth = std::max(1, metrics.averageCharWidth());
    cell.charHeight = std::max(1, metrics.height());
    cell.ascent = metrics.ascent();
    cell.drawByCell = !FitFontToCells(wanted, cell.charWidth, device);
    cell.font = wanted;
    return cell;
}

}  // namespace

QString FamilyWithoutFoundry(QString family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    if (bracket >= 0) family.truncate(bracket);
    return family;
}

QString MatchedFamily(const QFont& font) { return FamilyWithoutFoundry(QFontInfo(font).family()); }

CellFont MakeCellFont(const QFont& base, const QString& name, int height, int points,
                      QPaintDevice* device) {
    // Every window and every printout asks for the same few: each is looked
    // up and measured once a run, for each resolution it is measured at.
    auto& made = KeptForTheRun<QHash<QString, CellFont>>();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(base.key(), name)
                            .arg(height)
                            .arg(points)
                            .arg(device ? device->logicalDpiX() : 0)
                            .arg(device ? device->logicalDpiY() : 0);
    if (const auto known = made.constFind(key); known != made.constEnd()) return *known;
    return *made.insert(key, LookUpCellFont(base, name, height, points, device));
}

}  // namespace corvane
