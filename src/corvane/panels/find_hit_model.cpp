/*
 * Serves a caller-owned vector of hits as table rows with offset, length and the bytes found there
 * as hex and as text. The bytes are not stored: data fetches them through the reader given to
 * Reset each time a cell is asked for. Both the vector and whatever the reader uses must therefore
 * stay usable until the next Reset.
 */
#include "corvane/panels/find_hit_model.h"

#include <QFontDatabase>
#include <array>
#include <utility>

namespace corvane {
namespace {

// As the window's character column shows it: printable ASCII, else a dot.
QChar Shown(std::uint8_t b) { return b >= 0x20 && b < 0x7F ? QChar(b) : QLatin1Char('.'); }

}  // namespace

// Hex is padded to eight digits but not cut: 255 gives 000000FF, and an offset of nine digits
// shows all nine. Decimal is not padded.
QString HitOffsetText(std::int64_t offset, OffsetBase base) {
    if (base == OffsetBase::Decimal) return QString::number(offset);
    return QString::number(offset, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

void CFindHitModel::Reset(const std::vector<FoundHit>* hits, Reader read) {
    beginResetModel();
    m_hits = hits;
    m_read = std::move(read);
    endResetModel();
}

void CFindHitModel::SetOffsetBase(OffsetBase base) {
    if (base == m_base) return;
    m_base = base;
    // Only the offset column changes, so a full reset, which would lose the current row, is not
    // needed. With no rows there is no last row to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, OffsetColumn), index(rowCount() - 1, OffsetColumn));
}

int CFindHitModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_hits ? 0 : static_cast<int>(m_hits->size());
}

int CFindHitModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CFindHitModel::data(const QModelIndex& index, int role) const {
    if (!m_hits || !index.isValid() || index.row() >= rowCount()) return {};
    // The test relies on the numeric columns being numbered no higher than LengthColumn.
    if (role == Qt::TextAlignmentRole && index.column() <= LengthColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (role != Qt::DisplayRole) return {};
    const FoundHit& hit = (*m_hits)[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case OffsetColumn:
            return HitOffsetText(hit.offset, m_base);
        case LengthColumn:
            return QString::number(hit.length);
        default:
            break;
    }
    std::array<std::uint8_t, kContextBytes> bytes{};
    // The read starts at the hit and asks for kContextBytes whatever the hit's length. The reader
    // must return no more than that, as the loop indexes the array by its count; fewer gives a
    // shorter text, and none an empty cell.
    const int n = m_read ? m_read(hit.offset, bytes.data(), kContextBytes) : 0;
    QString text;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[static_cast<std::size_t>(i)];
        if (index.column() == TextColumn) {
            text += Shown(b);
        } else {
            // The space goes before every byte but the first: the bytes 41 0A read "41 0A" here
            // and "A." in the text column.
            if (i > 0) text += QLatin1Char(' ');
            text += QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
    }
    return text;
}

QVariant CFindHitModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case OffsetColumn:
            return tr("Offset");
        case LengthColumn:
            return tr("Length");
        case HexColumn:
            return tr("Bytes");
        default:
            return tr("Text");
    }
}

}  // namespace corvane
