#pragma once
// Scene-effect switches for the scripts: the scene-effect shader globals back to their defaults,
// and a scene's low-detail models by quality level.
#include <memory>

namespace stalwyn {

namespace engine {
class Node;
}

class SceneEffectControlLua {
public:
    static void ResetGlobal();
    /// Levels 1 to 4: under "StaticModel/Low", child "H" shows above level 1, child "L" at 1.
    static void SetSceneQuality(const std::shared_ptr<engine::Node>& root, int qualityLevel);
};

}  // namespace stalwyn
