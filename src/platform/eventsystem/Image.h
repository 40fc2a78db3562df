#pragma once
// A UI image on a node: its sprite, tint colour, material, fill amount (0..1, for filled images)
// and whether it is a ray-cast target. The raycaster of a canvas skips nodes whose image is not a
// target.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Sprite;
}
namespace stalwyn::render {
class Material;
}

namespace stalwyn::eventsystem {

class Image : public engine::Component {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

    Image() : engine::Component("Image") {}

    std::shared_ptr<engine::Sprite> sprite;
    Color color{1, 1, 1, 1};
    Type type = Type::Simple;
    bool raycastTarget = true;

    /// Clamped to 0..1; a NaN reads 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    /// The material set on the image; null draws with the default UI material.
    const std::shared_ptr<render::Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<render::Material> material) { material_ = std::move(material); }
    bool hasCustomMaterial() const { return material_ != nullptr; }

    /// Whether ray casts at `node` may stop on it: false only when the node's image is an active,
    /// enabled image that is no ray-cast target.
    static bool IsRaycastTarget(const engine::Node* node);

private:
    float fillAmount_ = 1.0f;
    std::shared_ptr<render::Material> material_;
};

}  // namespace stalwyn::eventsystem
