#pragma once

#include <QWidget>

#include "core/display_settings.h"

namespace corvane {

// The colour sample of the Display Options dialog (control 1021): one view
// row as blocks in the offset, hex group and ASCII colours of the settings,
// with the groups of the entry that the group list shows. No text.
class CColorSample : public QWidget {
    Q_OBJECT
  public:
    CColorSample(const DisplaySettings& display, QWidget* parent = nullptr);

    // The group list's entry (0 "1 (byte)" to 4 "16"; -1 none); repaints.
    void SetGroupIndex(int index);
    int GroupIndex() const { return m_groupIndex; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const DisplaySettings& m_display;
    int m_groupIndex = -1;
};

}  // namespace corvane
