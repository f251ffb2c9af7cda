#pragma once

namespace corvane {

class CFilterEdit;

// An entry field of offsets or counts for a document larger than 2147483647
// bytes (OffsetsNeed64Bits): its decimal text reads as a 64-bit number, and
// it is wide enough to show 16 hexadecimal digits.
void WidenTo64Bits(CFilterEdit* field);

}  // namespace corvane
