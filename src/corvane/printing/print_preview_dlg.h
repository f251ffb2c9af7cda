#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace corvane {

class CPagePrinter;
class CPreviewPane;

// Print preview: the pages of a printout as the printer would print them,
// one or two side by side, three steps of zoom, Next and Prev Page, and
// Print, which ends the dialog with PrintRequested so that the caller prints
// what it showed.
//
// Only the pages on show are drawn, and only when shown: a printout of
// millions of pages opens at once and takes no more memory than one of two.
class CPrintPreviewDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int PrintRequested = 2;

    // sideBySide: pages shown next to each other, 1 or 2 (others read as
    // 1). printer gives the sheet and where its paint area lies on it.
    CPrintPreviewDlg(const CPagePrinter& pages, const QPrinter& printer, int sideBySide,
                     QWidget* owner);

    // Pages shown side by side, 1 or 2.
    int SideBySide() const { return m_sideBySide; }

    // The pages on show begin with page (clipped to the printout).
    void GoToPage(std::int32_t page);
    void NextPage();
    void PrevPage();
    void ToggleSideBySide();
    void ZoomIn();
    void ZoomOut();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The pages on show, the buttons' states and the scale, after a change.
    void Refresh();
    std::int32_t PagesShown() const;

    const CPagePrinter& m_pages;
    std::int32_t m_first = 1;
    int m_sideBySide = 1;
    int m_zoom = 0;  // 0 shows the whole sheets; 1 and 2 zoom in twice as far each
    QScrollArea* m_scroll = nullptr;
    CPreviewPane* m_pane = nullptr;
    QLabel* m_pageText = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_pagesButton = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    int m_wheelRemainder = 0;
};

}  // namespace corvane
