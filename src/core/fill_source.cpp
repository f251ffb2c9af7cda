/*
 * Writes the stored value over the requested bytes.
 */
#include "core/fill_source.h"

#include <cstring>

namespace corvane {

bool CFillSource::CopyOut(std::int64_t, std::int64_t n, std::uint8_t* destination) const {
    // A negative n would become a huge size_t.
    if (n > 0) std::memset(destination, m_value, static_cast<std::size_t>(n));
    return true;
}

}  // namespace corvane
