/*
 * Keeps a renderer's material slots and override blocks, and swaps shared materials for private
 * copies on demand. The shared accessors use sharedMaterials as it stands, while materials() puts
 * copies into that same list and notes them weakly in instances_. Those notes tell a copy from a
 * shared asset and decide what is destroyed with the renderer.
 */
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

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    auto it = slotBlocks_.find(materialIndex);
    if (it == slotBlocks_.end()) out.Clear();
    else out = it->second;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) return;
    // An empty block is erased, not stored, so HasPropertyBlock can judge the slots by whether the
    // map is empty.
    if (block.isEmpty()) slotBlocks_.erase(materialIndex);
    else slotBlocks_[materialIndex] = block;
}

bool Renderer::HasPropertyBlock() const { return !propertyBlock_.isEmpty() || !slotBlocks_.empty(); }

Bounds Renderer::EmptyBounds() const {
    return Bounds(node() ? node()->position() : Vector3(0.0f), Vector3(0.0f));
}

}  // namespace stalwyn::render

namespace stalwyn::render {

bool Renderer::OwnsInstance(const Material* material) const {
    // An expired entry locks to null, so without this check a null argument would match it.
    return material != nullptr &&
           std::any_of(instances_.begin(), instances_.end(),
                       [&](const std::weak_ptr<Material>& m) { return m.lock().get() == material; });
}

void Renderer::OnObjectDestroyed() {
    Component::OnObjectDestroyed();
    for (auto& weak : instances_)
        if (auto instance = weak.lock(); engine::IsAlive(instance)) engine::Object::DestroyImmediate(instance);
    instances_.clear();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    // Instances that went (their slot replaced and nothing else holding them) are forgotten.
    std::erase_if(instances_, [](const std::weak_ptr<Material>& m) { return m.expired(); });
    for (auto& slot : sharedMaterials) {
        if (!slot) continue;
        // Repeated calls therefore return the same instances. One asset in two slots gives two
        // copies, since the second slot still holds the asset.
        if (OwnsInstance(slot.get())) continue;
        slot = Material::Copy(*slot);
        slot->setName(slot->name() + " (Instance)");
        instances_.push_back(slot);
    }
    return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    // Every filled slot gets its instance here, not just the first.
    return materials().front();
}

}  // namespace stalwyn::render
