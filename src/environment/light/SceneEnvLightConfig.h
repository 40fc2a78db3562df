#pragma once
// The environment-light presets of a scene, each known by its id: the main-light rig to put
// under "Light/MixedLight", which camera layers to hide and the floor materials.
//
// Packages carry them as kind envlight (docs/CONTENT.md): the reader takes untrusted bytes, bounds
// the size, nesting and counts, refuses unknown keys, and reports every fault as a
// std::runtime_error that starts with the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn::pkg {
class TemplateAsset;
}
namespace stalwyn::render {
class Material;
}

namespace stalwyn::environment {

class SceneEnvLightConfig : public engine::ScriptableObject {
public:
    struct EnvSetting {
        std::string id{};
        /// The name shown for the preset.
        std::string comment{};
        /// The nodes holding the preset's lights; none leaves the rig empty.
        std::shared_ptr<pkg::TemplateAsset> mainLightTemplate{};
        bool hideGround = false;
        bool hideScene = false;
        std::vector<std::shared_ptr<render::Material>> floorMaterials{};
    };

    explicit SceneEnvLightConfig(std::string name = "SceneEnvLightConfig")
        : ScriptableObject(std::move(name)) {}

    std::vector<EnvSetting> settings;

    static constexpr const char* kFormat = "stalwyn-envlight";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kMaxDepth = 24;
    static constexpr size_t kMaxSettings = 64;
    static constexpr size_t kMaxFloorMaterials = 16;
    static constexpr size_t kMaxTextLength = 128;

    /// Reads a preset list; `file` names it in errors and, without a "name", gives its name.
    static std::shared_ptr<SceneEnvLightConfig> Parse(std::string_view text, const std::string& file);
    /// The asset decoder of the package loader.
    static std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes);
};

}  // namespace stalwyn::environment
