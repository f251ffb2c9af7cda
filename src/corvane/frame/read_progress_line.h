#pragma once

#include <QWidget>

class QProgressBar;
class QStatusBar;

namespace corvane {

class CBytaraDoc;

// How far the reading of a large file has come, in the frame's status bar
// beside the panes: "Reading big.bin...", a bar and Cancel. It shows once
// the document says it is time (readProgressShown), so that a quick read
// shows nothing, and goes when the reading has ended or the document has
// closed. Its object name is "readProgress", its button's "cancelRead".
class CReadProgressLine : public QWidget {
    Q_OBJECT
  public:
    CReadProgressLine(CBytaraDoc* doc, QStatusBar* bar);

  private:
    QProgressBar* m_bar;
};

}  // namespace corvane
