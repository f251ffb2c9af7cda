#pragma once

#include <cstdint>

namespace corvane {

// Which panels beside the document windows are shown.
struct PanelSettings {
    std::uint8_t showInspector = 0;  // the value inspector

    bool operator==(const PanelSettings&) const = default;
};

}  // namespace corvane
