/*
 * Takes over a scene node for display and gives it up on disposal. The constructor sets the
 * target, collects its renderers and, if asked, swaps their materials for copies while remembering
 * the originals; OnDispose puts those back, then hands the node to the pool hook or destroys it.
 * One hook serves all wrappers.
 */
#include "ui/graph/UiNodeWrapper.h"

#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

namespace {
UiNodeWrapper::PoolRelease& PoolReleaseHook() {
    static UiNodeWrapper::PoolRelease hook;
    return hook;
}
}  // namespace

void UiNodeWrapper::SetPoolRelease(PoolRelease release) { PoolReleaseHook() = std::move(release); }

UiNodeWrapper::UiNodeWrapper(const std::shared_ptr<engine::Node>& node, bool cloneMaterial, bool pooled)
    : usePool(pooled) {
    SetWrapTarget(node, cloneMaterial);
    CacheRenderers();
    if (!cloneMaterial) return;
    for (const auto& weak : renderers_) {
        auto renderer = weak.lock();
        if (!renderer) continue;
        // Saved before the loop overwrites the slots. Empty slots stay empty, so the material
        // indices still match.
        originals_.emplace_back(renderer, renderer->sharedMaterials);
        for (auto& material : renderer->sharedMaterials) {
            if (!material) continue;
            material = render::Material::Copy(*material);
        }
    }
}

void UiNodeWrapper::CacheRenderers() {
    ++cacheCount_;
    renderers_.clear();
    auto node = wrapTarget();
    if (!node || !node->IsAlive()) return;
    for (auto& r : node->GetComponentsInChildren<render::Renderer>(true)) renderers_.push_back(r);
}

void UiNodeWrapper::Update() {
    // Runs over a copy, so a listener may add another without invalidating the loop; the new one
    // first runs at the next Update.
    const auto listeners = onUpdate_;
    for (const auto& listener : listeners) listener();
}

void UiNodeWrapper::OnDispose() {
    // Held in a local because the node is still needed after the base class has disposed.
    auto node = wrapTarget();
    // The materials the node came with go back before it leaves (a pooled node is reused).
    for (auto& [weak, materials] : originals_)
        if (auto renderer = weak.lock(); renderer && renderer->IsAlive()) renderer->sharedMaterials = materials;
    originals_.clear();
    GoWrapper::OnDispose();
    onUpdate_.clear();
    if (!node || !node->IsAlive()) return;
    if (usePool && PoolReleaseHook()) PoolReleaseHook()(node);
    else engine::Object::Destroy(node);
}

}  // namespace stalwyn
