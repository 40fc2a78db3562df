#pragma once
// Layer names: the engine's built-in ones ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4, "UI" 5) and those a project adds.
#include <string>

namespace stalwyn::engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    /// -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    /// Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    /// Names a layer from 6 up (the built-in ones stay); false when out of range.
    static bool SetLayerName(int layer, const std::string& name);
    static int GetMask(const std::string& name) {
        const int l = NameToLayer(name);
        return l < 0 ? 0 : (1 << l);
    }
};

}  // namespace stalwyn::engine
