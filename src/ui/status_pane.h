#pragma once

#include <QLabel>
#include <QString>

namespace corvane {

// A status-bar pane: a sunken label as wide as its sizing text (the widest
// text it is meant to show), and as much wider as a longer text needs while
// one stands in it, so that no text is ever cut.
class CStatusPane : public QLabel {
  public:
    CStatusPane(const QString& sizingText, QWidget* parent = nullptr);

    // Shows text, the pane's width fitted to it.
    void SetText(const QString& text);

  private:
    int WidthFor(const QString& text) const;

    int m_baseWidth;
};

}  // namespace corvane
