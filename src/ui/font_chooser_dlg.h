#pragma once

#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;

namespace corvane {

// The chooser of the display font: the fixed-pitch families, the upright
// styles of the chosen one and its sizes, with a sample; no effects, which
// the hex view would not draw. It opens on the given font's family (or the
// family that stands in for it) and size, in the upright style nearest its
// weight.
class FontChooserDlg : public QDialog {
    Q_OBJECT
  public:
    explicit FontChooserDlg(const QFont& initial, QWidget* owner = nullptr);

    // The font as chosen so far.
    QFont SelectedFont() const;

  private:
    void FillStyles(int weight);
    void FillSizes(int points);
    void ShowSample();
    QString Family() const;
    QString Style() const;
    int Size() const;

    QListWidget* m_families;
    QListWidget* m_styles;
    QListWidget* m_sizes;
    QLabel* m_sample;
};

}  // namespace corvane
