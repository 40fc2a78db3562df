#pragma once
// The sky-box component of a camera's node: the material the sky draws with (null: the render
// settings' sky box).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace stalwyn::render {

class Skybox : public engine::Component {
public:
    Skybox() : Component("Skybox") {}
    std::shared_ptr<Material> material;
};

}  // namespace stalwyn::render

namespace stalwyn::render {

/// The render settings' sky box: the material every camera without its own sky-box component
/// draws the sky with. The client drops it when it stops.
class SkyboxSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void setSkybox(std::shared_ptr<Material> material);
};

}  // namespace stalwyn::render
