#pragma once

#include <QIcon>

#include "corvane/commands/command_table.h"

class QPainter;

namespace corvane {

// The tool-bar pictures, each drawn into a 16 x 16 square.
void PaintOpen(QPainter& p);
void PaintSave(QPainter& p);
void PaintPrint(QPainter& p);
void PaintCut(QPainter& p);
void PaintCopy(QPainter& p);
void PaintPaste(QPainter& p);
void PaintUndo(QPainter& p);
void PaintFind(QPainter& p);
void PaintFindAgain(QPainter& p);
void PaintGotoAgain(QPainter& p);
void PaintOffsetHex(QPainter& p);
void PaintOffsetDecimal(QPainter& p);
void PaintByte(QPainter& p);
void PaintShort(QPainter& p);
void PaintLong(QPainter& p);
void PaintFloat(QPainter& p);
void PaintDouble(QPainter& p);
void PaintSigned(QPainter& p);
void PaintUnsigned(QPainter& p);
void PaintRadixer(QPainter& p);
void PaintCalquin(QPainter& p);
void PaintFlipwise(QPainter& p);

// The picture as an icon, drawn at a size only when that size is first
// shown, then kept; one icon per picture for the whole run.
QIcon MakeToolIcon(ToolPicture picture);

}  // namespace corvane
