#pragma once

#include <QDialog>
#include <QList>

class QComboBox;

namespace corvane {

class CBytaraDoc;
class CComparePair;
class CFilterEdit;

// The Compare Files dialog (112): two open documents, each with the offset
// to start from, in decimal or hexadecimal. "&Go" compares them through the
// pair and closes; an offset outside its document beeps and keeps the
// dialog open with the focus on that offset. Controls are named by number:
// "1006" File 1, "1007" File 2, "1023" and "1011" their offsets, "1012"
// Dec, "1013" Hex, "1" Go (the default button), "2" Cancel.
class CCompareDlg : public QDialog {
    Q_OBJECT
  public:
    // Both lists hold the documents' base titles, sorted, each entry with
    // its document. The first use shows the first two entries (the first
    // twice for one document); later ones the entries that begin with the
    // names last compared, looked for from the second entry on.
    CCompareDlg(CComparePair& pair, const QList<CBytaraDoc*>& documents, QWidget* parent = nullptr);

    // "&Go".
    void accept() override;

  private:
    void SetDecimal(bool decimal);
    // Beeps and puts the focus on a refused offset.
    void Refuse(CFilterEdit* offset);

    CComparePair& m_pair;
    QComboBox* m_file1;
    QComboBox* m_file2;
    CFilterEdit* m_offset1;
    CFilterEdit* m_offset2;
    // A document larger than memory is listed: the offsets take 64 bits.
    bool m_wide = false;
};

}  // namespace corvane
