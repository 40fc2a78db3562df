#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace stalwyn::render {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterials.clear();
    if (material) sharedMaterials.push_back(std::move(material));
}

Bounds Renderer::EmptyBounds() const {
    return Bounds(node() ? node()->position() : Vector3(0.0f), Vector3(0.0f));
}

}  // namespace stalwyn::render

namespace stalwyn::render {

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (auto& slot : sharedMaterials) {
        if (!slot) continue;
        const bool own = std::any_of(instances_.begin(), instances_.end(),
                                     [&](const std::weak_ptr<Material>& m) {
                                         return m.lock() == slot;
                                     });
        if (own) continue;
        slot = Material::Copy(*slot);
        slot->setName(slot->name() + " (Instance)");
        instances_.push_back(slot);
    }
    return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    return materials().front();
}

}  // namespace stalwyn::render
