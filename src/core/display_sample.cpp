#include "core/display_sample.h"

namespace corvane {
namespace {

constexpr int kDigits = 32;  // a row's hex digits

}  // namespace

SampleBlocks MakeSampleBlocks(int width, int groupIndex) {
    // With no choice the index reads as -1, which the rule below turns into
    // 32 groups of one digit each; so does anything else outside the list.
    const int s = groupIndex >= 0 && groupIndex <= 4 ? groupIndex : -1;
    const int groups = 1 << (4 - s);
    const int digits = kDigits / groups;
    const int slots = kDigits - 1 + groups;  // the digits and one gap between groups

    SampleBlocks b;
    b.offset = {0, static_cast<int>(width * 0.13)};
    b.ascii = {static_cast<int>(width * 0.75), width};
    const int a = static_cast<int>(width * 0.145);
    const std::int64_t h = static_cast<int>(width * 0.59);
    const int groupWidth = static_cast<int>(h * digits / slots);
    b.groups.reserve(groups);
    for (int i = 0; i < groups; ++i) {
        const int left = a + static_cast<int>(h * (digits + 1) * i / slots);
        b.groups.push_back({left, left + groupWidth});
    }
    return b;
}

}  // namespace corvane
