#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace corvane {

// A fixed-pitch font measured on one device, for text that is laid out in
// character cells: the screen's rows and the printer's.
struct CellFont {
    QFont font;
    int charWidth = 1;   // the cell width: the average character width
    int charHeight = 1;  // the cell height: the character height
    int ascent = 0;      // from a cell's top to the baseline
    // Whether text must be placed cell by cell, because the font's advance
    // differs from the cell width in a way letter spacing cannot mend.
    bool drawByCell = false;
};

// The face `name` with the other attributes of base (a face that is not
// there, or that the font system only aliases to another, gives way to the
// desktop's fixed-pitch font), normal weight, measured on device. height
// as the settings keep it: negative asks for that character height in
// pixels of device, positive for that cell height; 0 leaves the size to
// points (when above 0).
CellFont MakeCellFont(const QFont& base, const QString& name, int height, int points,
                      QPaintDevice* device);

// The family a font resolved to, without a foundry in brackets.
QString MatchedFamily(const QFont& font);

// A family name without the foundry that the font system may append in
// brackets ("DejaVu Sans Mono [PfEd]").
QString FamilyWithoutFoundry(QString family);

}  // namespace corvane
