#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace corvane {

// Records every region that a widget is asked to paint, from now on.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

    // Whether the paints so far cover all of rect (QRegion::contains only
    // asks whether the two overlap).
    bool Covers(const QRect& rect) const { return QRegion(rect).subtracted(painted).isEmpty(); }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

}  // namespace corvane
