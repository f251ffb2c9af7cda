#pragma once

#include <QString>
#include <cstdint>

namespace corvane {

// A count with its thousands grouped, whatever the locale: 1,000,000.
QString CountText(std::int64_t n);

}  // namespace corvane
