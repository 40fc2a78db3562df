#pragma once
// The environment-light presets of a scene, each known by its id: the main-light rig to put
// under "Light/MixedLight", which camera layers to hide and the floor materials.
#include <memory>
#include <string>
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
        std::string id;
        /// The name shown for the preset.
        std::string comment;
        /// The nodes holding the preset's lights; none leaves the rig empty.
        std::shared_ptr<pkg::TemplateAsset> mainLightTemplate;
        bool hideGround = false;
        bool hideScene = false;
        std::vector<std::shared_ptr<render::Material>> floorMaterials;
    };

    explicit SceneEnvLightConfig(std::string name = "SceneEnvLightConfig")
        : ScriptableObject(std::move(name)) {}

    std::vector<EnvSetting> settings;
};

}  // namespace stalwyn::environment
