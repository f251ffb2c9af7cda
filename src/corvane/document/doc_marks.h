#pragma once

#include <QColor>
#include <QObject>
#include <array>
#include <cstdint>

#include "core/byte_marks.h"

namespace corvane {

// The marked bytes of one document, one set for each role, shown in every
// window of the document in the role's colour (MarkColor) and under the
// selection's inversion.
//
// A feature sets its role's marks and clears them when it is done; every
// window repaints on marksChanged. When bytes change length, the marks from
// the change onwards no longer point at the bytes they marked, so they go
// (and marksChanged tells of it); an overwrite keeps them.
class CDocMarks : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    const ByteMarks& Of(MarkRole role) const { return m_marks[Index(role)]; }
    void Set(MarkRole role, ByteMarks marks);
    void Clear(MarkRole role) { Set(role, {}); }
    // Every role's marks go (the document holds other bytes now).
    void ClearAll();
    // Whether any role has a mark.
    bool Any() const;

    // The document's bytes changed at offset (its bytesChanged).
    void OnBytesChanged(std::int64_t offset, std::int64_t removed, std::int64_t inserted);

  signals:
    void marksChanged(MarkRole role);

  private:
    static std::size_t Index(MarkRole role) { return static_cast<std::size_t>(role); }
    std::array<ByteMarks, kMarkRoleCount> m_marks;
};

// The colour a role's marks are multiplied into the cells with, light enough
// for the text to stay readable.
QColor MarkColor(MarkRole role);

}  // namespace corvane
