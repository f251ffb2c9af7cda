#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <span>

#include "core/display_settings.h"
#include "core/hex_format.h"
#include "corvane/view/cell_font.h"

class QPainter;

namespace corvane {

// Draws the pieces of one hex row (offset, hex groups, characters) in
// character cells of a CellFont, for the screen and for the printer alike.
//
// On the screen every piece is drawn in its colour of the display settings
// over the window's background; in print only the text is drawn, in the default
// colour. Selection marks are the screen's business and are drawn over the
// row afterwards. Positions are the top left corners of the pieces, in the
// painter's units.
class CRowPainter {
  public:
    enum class Style { Screen, Print };

    // Sets font's font on painter. The colours of display and background
    // are used by the Screen style.
    CRowPainter(QPainter& painter, const CellFont& font, Style style,
                const DisplaySettings& display = {}, QColor background = {});

    // text at (x, y), one cell a character.
    void DrawColoredText(int x, int y, const QString& text, ColorRef color);
    // The offset in 8 characters; returns their width.
    int DrawOffset(int x, int y, std::int64_t offset, OffsetBase base, int width = OFFSET_CHARS);
    // The row's groups, each followed by one blank cell; count bytes are the
    // file's, the cells of the others stay blank. Returns the x after the
    // last group's blank.
    int DrawHexGroups(int x, int y, std::span<const std::uint8_t, ROW_BYTES> bytes, int count,
                      int groupBy);
    // The row's characters, blank after the first count.
    void DrawAscii(int x, int y, std::span<const std::uint8_t, ROW_BYTES> bytes, int count);

  private:
    QPainter& m_painter;
    const CellFont& m_font;
    Style m_style;
    ColorRef m_offsetColor;
    ColorRef m_oddColor;
    ColorRef m_evenColor;
    ColorRef m_asciiColor;
    QColor m_background;
};

// A colour of the settings as Qt's.
QColor ToQColor(ColorRef color);

}  // namespace corvane
