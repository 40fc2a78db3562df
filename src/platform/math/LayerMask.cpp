/*
 * Maps layer names to indices and back through one table shared by the whole process, built on
 * first use and changed in place by SetLayerName. An empty string marks an unnamed slot.
 */
#include "platform/math/LayerMask.h"

#include <array>

namespace stalwyn::engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this, an empty name would match the first unnamed slot, such as 3.
    if (name.empty()) return -1;
    const auto& n = Names();
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : std::string();
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 6 || layer >= kLayerCount) return false;
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

}  // namespace stalwyn::engine
