#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;
class QListWidget;

namespace corvane {

class CBitGridView;
class CCalcHistory;

// The calculator's details, beside the keypad when the person opens them:
// the word in every base (each line selectable and copyable), the grid of
// its bits, and the run's history of results.
class CWordPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CWordPanel(QWidget* parent = nullptr);

    void SetWord(std::uint64_t value, int bits);
    void SetHistory(const CCalcHistory& history);
    // Marks the entry recalled last (0 the newest), or none for -1.
    void MarkHistoryEntry(int index);

    // The lines by name: "hex", "unsigned", "signed", "octal", "binary".
    QString LineText(const QString& name) const;
    CBitGridView* BitGrid() const { return m_grid; }
    QListWidget* HistoryList() const { return m_history; }

  signals:
    void bitClicked(int bit);
    // An entry of the history was chosen (double click): 0 the newest.
    void historyChosen(int index);

  private:
    QLabel* AddLine(const QString& name, const QString& caption, int row);

    QLabel* m_hex = nullptr;
    QLabel* m_unsigned = nullptr;
    QLabel* m_signed = nullptr;
    QLabel* m_octal = nullptr;
    QLabel* m_binary = nullptr;
    CBitGridView* m_grid = nullptr;
    QListWidget* m_history = nullptr;
};

}  // namespace corvane
