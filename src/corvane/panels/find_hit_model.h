#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/find_all.h"
#include "core/hex_format.h"

namespace corvane {

// A Find All's hits as a table: the offset (in the window's offset base),
// the length, and the first kContextBytes bytes from the hit on in hex and
// as characters. It reads the hits where they are kept and their bytes only
// for the rows shown; Reset says that they changed.
class CFindHitModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kContextBytes = 8;
    // Copies up to n bytes from offset into to; the count copied.
    using Reader = std::function<int(std::int64_t offset, std::uint8_t* to, int n)>;
    enum Column { OffsetColumn, LengthColumn, HexColumn, TextColumn, ColumnCount };

    explicit CFindHitModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // hits stay where they are until the next Reset; null for none.
    void Reset(const std::vector<FoundHit>* hits, Reader read);
    void SetOffsetBase(OffsetBase base);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<FoundHit>* m_hits = nullptr;
    Reader m_read;
    OffsetBase m_base = OffsetBase::Hex;
};

// An offset as the offset column writes it: eight hex digits or more, or
// decimal.
QString HitOffsetText(std::int64_t offset, OffsetBase base);

}  // namespace corvane
