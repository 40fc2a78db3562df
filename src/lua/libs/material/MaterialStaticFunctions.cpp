/*
 * Reads, copies and edits the materials of scene nodes for the scripts. Operations on a node first
 * go through RequireNode, which throws for a null or destroyed one. The copying family replaces
 * each renderer's shared material with a fresh copy and returns the copies, so a script can go on
 * editing them without touching the original. The colour, liquid and texture writers instead ask
 * the renderer for its own instance, and the texture writer does so only once an asynchronous load
 * has finished.
 */
#include "lua/libs/material/MaterialStaticFunctions.h"

#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "platform/engine/Texture2D.h"
#include "platform/eventsystem/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "lua/libs/effect/EffectTime.h"

namespace stalwyn {

namespace {

constexpr const char* kMainTex = "_MainTex";
// ChangeMaterialColor tries each of these names on each material; a further colour slot only needs
// adding here.
constexpr const char* kColorSlots[] = {"_MainColor", "_EmissionColor", "_EmissiveColor", "_Tint"};

void RequireNode(const MaterialStaticFunctions::NodePtr& node, const char* operation) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument(std::string(operation) + ": node is null or destroyed");
}

// For operations that make no sense without a renderer. The operation name goes into the message
// so that a script error shows which call failed.
std::shared_ptr<render::Renderer> RequireRenderer(const MaterialStaticFunctions::NodePtr& node,
                                                  const char* operation) {
    RequireNode(node, operation);
    auto renderer = node->GetComponent<render::Renderer>();
    if (!renderer) throw std::invalid_argument(std::string(operation) + ": node has no renderer");
    return renderer;
}

/// The renderer's only material becomes a copy of its shared one; null without a shared one.
MaterialStaticFunctions::MaterialPtr UseCopy(render::Renderer& renderer) {
    auto shared = renderer.sharedMaterial();
    if (!shared) {
        renderer.setSharedMaterial(nullptr);
        return nullptr;
    }
    // Renderers that shared one material each get a separate copy here, so a later write to one
    // copy does not show on the others.
    auto copy = render::Material::Copy(*shared);
    renderer.setSharedMaterial(copy);
    return copy;
}

// Shared body for renderer types that carry one material; R selects which renderers are collected.
template <class R>
std::optional<MaterialStaticFunctions::Materials> CopyAndUse(
    const MaterialStaticFunctions::NodePtr& node, bool includeInactive, const char* operation) {
    RequireNode(node, operation);
    auto renderers = node->GetComponentsInChildren<R>(includeInactive);
    // No renderer gives an empty optional, which a caller can tell apart from a list of materials.
    if (renderers.empty()) return std::nullopt;
    MaterialStaticFunctions::Materials copies;
    // A renderer without a shared material still adds a null entry, so positions match the
    // renderers: three of them with the second bare give copy, null, copy.
    for (const auto& renderer : renderers) copies.push_back(UseCopy(*renderer));
    return copies;
}

}  // namespace

int MaterialStaticFunctions::ScaleRuleNum() {
    // The id is looked up on the first call and kept for later ones.
    static const int id = render::Shader::PropertyToID("_scaleRuleNum");
    return id;
}

MaterialStaticFunctions::MaterialPtr MaterialStaticFunctions::GetImageMaterial(
    const std::shared_ptr<eventsystem::Image>& image) {
    return image ? image->material() : nullptr;
}

MaterialStaticFunctions::MaterialPtr MaterialStaticFunctions::Get(const NodePtr& node) {
    // This is the shared material itself and not a copy, so a write to it shows on every renderer
    // that uses it.
    return RequireRenderer(node, "Get")->sharedMaterial();
}

MaterialStaticFunctions::Materials MaterialStaticFunctions::GetMaterialsInChildren(
    const NodePtr& node, bool includeInactive) {
    RequireNode(node, "GetMaterialsInChildren");
    Materials out;
    // Renderers without a material leave null entries in the list.
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(includeInactive))
        out.push_back(renderer->sharedMaterial());
    return out;
}

std::optional<MaterialStaticFunctions::Materials>
MaterialStaticFunctions::CopyAndUseMaterialsInChildren(const NodePtr& node, bool includeInactive) {
    return CopyAndUse<render::Renderer>(node, includeInactive, "CopyAndUseMaterialsInChildren");
}

std::optional<MaterialStaticFunctions::Materials>
MaterialStaticFunctions::CopyAndUseMeshRendererMaterialsInChildren(const NodePtr& node,
                                                                   bool includeInactive) {
    return CopyAndUse<render::MeshRenderer>(node, includeInactive,
                                            "CopyAndUseMeshRendererMaterialsInChildren");
}

std::optional<MaterialStaticFunctions::Materials>
MaterialStaticFunctions::CopyAndUseParticleSystemRendererMaterialsInChildren(
    const NodePtr& node, bool includeInactive) {
    // CopyAndUse is not used here because it yields one entry per renderer, while a particle
    // renderer can yield two.
    RequireNode(node, "CopyAndUseParticleSystemRendererMaterialsInChildren");
    auto renderers = node->GetComponentsInChildren<render::ParticleSystemRenderer>(includeInactive);
    if (renderers.empty()) return std::nullopt;
    Materials copies;
    for (const auto& renderer : renderers) {
        copies.push_back(UseCopy(*renderer));
        // With a trail the list no longer lines up with the renderers: the first having a trail
        // and the second none gives first copy, first trail copy, second copy. Callers cannot
        // index it by renderer.
        if (renderer->trailMaterial) {
            renderer->trailMaterial = render::Material::Copy(*renderer->trailMaterial);
            copies.push_back(renderer->trailMaterial);
        }
    }
    return copies;
}

void MaterialStaticFunctions::SetScaleRuleNum(const MaterialPtr& material, int scaleRuleNum) {
    if (material) material->SetInt(ScaleRuleNum(), scaleRuleNum);
}

// The flag is static and so affects the one global clock. The clock is derived from the current
// game time, so it jumps on resuming: frozen at 10 s and released at 15 s, it continues from 15.
void MaterialStaticFunctions::SetEffectTimeUpdate(bool isUpdate) { EffectTime::needUpdate = isUpdate; }

void MaterialStaticFunctions::ChangeLiquidProgressValue(const NodePtr& go, float liquidHeight,
                                                        float backGroundHeight) {
    auto renderer = RequireRenderer(go, "ChangeLiquidProgressValue");
    auto material = renderer->material();
    if (!material) return;
    // Only exactly -1 means "keep", so (0.5, -1) writes the liquid height alone, while -0.5 would
    // be written like any other value.
    if (liquidHeight != -1.0f) material->SetFloat("_LiquidHeight", liquidHeight);
    if (backGroundHeight != -1.0f) material->SetFloat("_BackGroundHeight", backGroundHeight);
}

void MaterialStaticFunctions::ChangeMaterialColor(const NodePtr& go, Color color) {
    RequireNode(go, "ChangeMaterialColor");
    // The false leaves out inactive descendants, which keep their colours.
    for (const auto& renderer : go->GetComponentsInChildren<render::Renderer>(false)) {
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            // There is no stop at the first match: a material with both "_MainColor" and "_Tint"
            // gets the colour in both.
            for (const char* slot : kColorSlots)
                if (material->HasProperty(slot)) material->SetColor(slot, color);
        }
    }
}

void MaterialStaticFunctions::ChangeMainTexture(const NodePtr& go, const std::string& assetPath,
                                                std::function<void()> cb) {
    RequireNode(go, "ChangeMainTexture");
    // Weak references keep a pending load from extending the life of the node or its renderer. A
    // node without a renderer raises no error here; it ends in the release branch below.
    std::weak_ptr<engine::Node> node = go;
    std::weak_ptr<render::Renderer> weakRenderer = go->GetComponent<render::Renderer>();
    ResourceLoader::LoadAssetAsync<engine::Texture2D>(
        assetPath, [node, weakRenderer, cb = std::move(cb)](
                       std::shared_ptr<engine::Texture2D> texture,
                       ResourceLoader::AssetHandlePtr handle) {
            auto target = node.lock();
            auto renderer = weakRenderer.lock();
            // The lock alone is not enough, since a destroyed object may still be referenced
            // elsewhere; hence the IsAlive checks. The texture will not be shown, so its handle is
            // given back, and the callback is not run.
            if (!engine::IsAlive(target) || !engine::IsAlive(renderer)) {
                if (handle) handle->Release();
                return;
            }
            // The handle stays held while the texture is shown.
            if (auto material = renderer->material()) material->SetTexture(kMainTex, texture);
            // The callback is optional and runs after the material has been updated. A script must
            // not wait on it unconditionally, as it never comes if the node is destroyed during
            // the load.
            if (cb) cb();
        });
}

}  // namespace stalwyn
