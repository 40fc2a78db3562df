#include "platform/render/Renderer.h"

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
