#pragma once
// The scripts' volume and light library over the active scene: depth of field, planar and
// realtime shadows, the mirror switch, the colour-copy requirement and the scene's main light
// ("Light/MixedLight/MaInLight" under the active scene's root), including a temporary light
// state built from a text dictionary and undone by the next call.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/MathTypes.h"

namespace stalwyn {

namespace engine {
class Node;
}
namespace render {
class Light;
class Volume;
}  // namespace render
namespace rendering {
class LightAddtiveComponent;
}

class VolumeStaticFunctions {
public:
    static constexpr const char* kMainLightPath = "Light/MixedLight/MaInLight";

    static void SetDepthOfField(const std::shared_ptr<render::Volume>& volume, float start, float end,
                                float maxRadius, bool highQuality);
    static void HideScenePlannarShadow(bool isHide);
    static void HideRealtimeShadows(bool isHide);
    static void CheckDisableRealtimeShadows();
    static void SetVolumeMirro(bool isMirro);
    static std::shared_ptr<engine::Node> GetMainLightCharacterLightDir();
    static void SetMainLightCharacterLightDir(const std::shared_ptr<engine::Node>& transform);
    static void SetMainLightCharacterLightParams(const std::shared_ptr<render::Light>& light);
    using LightParams = std::map<std::string, std::string>;
    static void SetMainLightControl(bool isReset, const std::optional<LightParams>& params);
    static void SetPipelineColorCopyEnable(bool isEnable);

    /// Requirements for the opaque colour texture: each enable adds one, each disable takes one
    /// away, unclamped.
    static int colorCopyRequirements();
    /// "x,y,z" as a vector: exactly three parts that all parse as numbers, else (0, 0, 0).
    static Vector3 ParseVector(const std::string& text);
    /// Forgets the saved rotation and the temporary state's index (client reset).
    static void Reset();

    /// The active scene's root, and the main light below it (null when missing).
    static std::shared_ptr<engine::Node> ActiveRoot();
    static std::shared_ptr<engine::Node> MainLightNode(const std::shared_ptr<engine::Node>& root);
    static std::shared_ptr<rendering::LightAddtiveComponent> MainLightComponent();
};

}  // namespace stalwyn
