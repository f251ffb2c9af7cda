#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <cstdint>

namespace corvane {

class CPagePrinter;

// The pages of a print preview: one or two sheets side by side, drawn as
// the printer would print them, scaled. Only the pages on show are ever
// drawn, so a printout of any length previews at once.
class CPreviewPane : public QWidget {
    Q_OBJECT
  public:
    // paper: the sheet in device units; pageOrigin: where the printer's
    // paint area starts on it.
    CPreviewPane(const CPagePrinter& pages, QSize paper, QPoint pageOrigin,
                 QWidget* parent = nullptr);

    // Shows count sheets from page first on.
    void ShowPages(std::int32_t first, int count);
    // Pixels per device unit.
    void SetScale(double scale);
    // The scale at which count sheets fit into area.
    double FitScale(QSize area, int count) const;

    // The pages the last paint drew.
    const QList<std::int32_t>& PaintedPages() const { return m_painted; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The sheets at the current scale, side by side with their gaps.
    QSize ContentSize() const;

    const CPagePrinter& m_pages;
    QSize m_paper;
    QPoint m_pageOrigin;
    std::int32_t m_first = 1;
    int m_count = 1;
    double m_scale = 0.1;
    QList<std::int32_t> m_painted;
};

}  // namespace corvane
