#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/undo_record.h"
#include "support/editor_fixture.h"

namespace corvane {

class CBytaraView;

// A running editor with one file open in a focused window, for tests that
// type, click and scroll in a hex view.
class ViewFixture : public EditorFixture {
  public:
    // Starts the editor on a file of these bytes, shows the frame, waits
    // until the file is read whole and gives its window the focus; null
    // when that failed.
    CBytaraView* OpenView(const QByteArray& bytes, const QString& name = QStringLiteral("a.bin"));
    // The same for a file that is there already.
    CBytaraView* OpenPathView(const QString& path);
    // Sizes the window so that exactly rows whole rows fit, with the given
    // width of the client area in character cells (enough for a whole row
    // when 0), and waits until the view has laid itself out.
    bool SizeToRows(CBytaraView* view, int rows, int cells = 0);

    // The active document's bytes.
    QByteArray Bytes();
    // The active document's undo records, oldest first, each with the bytes
    // it holds in `saved`.
    std::vector<CUndoRecord> UndoRecords();
    // A status pane's text as it stands.
    QString Pane(int id);
    // Types the text into the view, one key per character.
    static void Type(CBytaraView* view, const QString& text);
    // Scrolls the view line by line from the top until row is its top row.
    static void ScrollToRow(CBytaraView* view, int row);
    // n bytes that count up from 0 (wrapping after 255), so that every
    // byte of a row tells where it stands.
    static QByteArray Counting(int n);
};

}  // namespace corvane
