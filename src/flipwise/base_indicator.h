#pragma once

#include <QWidget>

namespace corvane {

// The small plate under the display that tells the number base: "HEX" in
// base 16, "DEC" in base 10.
class CBaseIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit CBaseIndicator(QWidget* parent = nullptr);

    void SetBase(int base);
    int base() const { return base_; }
    QString Text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int base_ = 16;
};

}  // namespace corvane
