// The material-animation player of CharacterEffect: one animation at a time per character, its
// curves written into the bound material instances each frame, every animated value put back
// when it ends, is stopped or the component is disabled.
#include <algorithm>

#include "assets/pools/DataAssetPool.h"
#include "character/effects/CharacterEffect.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn {
namespace {

std::string WithoutInstanceSuffix(std::string name) {
    // Removes every occurrence, so "Skin (Instance) (Instance)" becomes "Skin". The search
    // restarts from the front after each erase.
    static const std::string suffix = " (Instance)";
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

}  // namespace

void CharacterEffect::PlayMaterialAnimationByPath(const std::string& assetPath, float time) {
    auto instance = DataAssetPool::Get(assetPath);
    auto data = std::dynamic_pointer_cast<MaterialAnimationData>(instance);
    if (!data) {
        engine::Console::LogError("[CharacterEffect] PlayMaterialAnimation: failed to get MaterialAnimationData from path: " +
                                  assetPath);
        // An asset of another type was still taken from the pool, so it has to go back before
        // leaving.
        if (instance) DataAssetPool::Release(instance);
        return;
    }
    // This call can refuse the data and leave an earlier animation running, so the playing flag
    // alone does not prove that this data started. That is why the check below also compares
    // _matAniData. When it did start, the stop inside the call has already released the previous
    // pooled copy, and _matAniPooled is free to take the new one.
    PlayMaterialAnimation(data, time);
    // The copy stays held while the animation plays from its records; it goes back on stop.
    if (_matAniPlaying && _matAniData == data)
        _matAniPooled = instance;
    else
        DataAssetPool::Release(instance);
}

void CharacterEffect::PlayMaterialAnimation(const std::shared_ptr<MaterialAnimationData>& aniData, float time) {
    const auto* groups = aniData ? aniData->Groups() : nullptr;
    // Tested before the stop below, so null or empty data leaves a running animation untouched.
    if (groups == nullptr || groups->empty()) {
        engine::Console::LogWarning("[CharacterEffect] PlayMaterialAnimation: aniData is null or empty.");
        return;
    }
    // Stopping first puts the animated values back, so the bindings capture the material's resting
    // values as defaults and not a half-played frame.
    StopMaterialAnimation();
    BuildRuntimeBindings(*aniData);
    if (_matAniGroups.empty()) {
        engine::Console::LogWarning("[CharacterEffect] PlayMaterialAnimation: no valid bindings found.");
        return;
    }
    _matAniData = aniData;
    // Zero, negative and NaN times all fail the comparison and fall back to 1.
    _matAniDuration = time > 0 ? time : 1.0f;
    _matAniElapsed = 0;
    _matAniPlaying = true;
}

void CharacterEffect::StopMaterialAnimation() {
    if (!_matAniPlaying && _matAniGroups.empty()) return;
    // The defaults live inside the groups, so they must be applied before the groups are cleared.
    RecoverMatAniDefaults();
    _matAniGroups.clear();
    _matAniPlaying = false;
    _matAniDuration = 1;
    _matAniElapsed = 0;
    _matAniData.reset();
    // The move empties the member before the release, so a copy is handed back once only. It is
    // null when the animation was started directly from data.
    if (auto pooled = std::move(_matAniPooled)) DataAssetPool::Release(pooled);
}

void CharacterEffect::BuildRuntimeBindings(const MaterialAnimationData& aniData) {
    _matAniGroups.clear();
    engine::Node* self = node();
    if (self == nullptr) return;
    const auto renderers = self->GetComponentsInChildren<render::SkinnedMeshRenderer>(true);
    for (const auto& group : *aniData.Groups()) {
        if (!group) continue;
        std::shared_ptr<render::SkinnedMeshRenderer> renderer;
        for (const auto& candidate : renderers) {
            // An empty target name takes the first renderer found; otherwise the first renderer
            // whose node has exactly that name wins.
            if (group->TargetRendererName.empty() ||
                (candidate->node() && candidate->node()->name() == group->TargetRendererName)) {
                renderer = candidate;
                break;
            }
        }
        if (!renderer) continue;
        const auto materials = renderer->materials();
        if (materials.empty()) continue;
        std::shared_ptr<render::Material> material;
        if (group->TargetMaterialName.empty()) {
            material = materials.front();
        } else {
            // Matches by prefix once the suffix is gone: "Skin_Body (Instance)" fits the target
            // "Skin". With several candidates the lowest slot wins, so short target names depend
            // on slot order.
            for (const auto& candidate : materials)
                if (candidate && WithoutInstanceSuffix(candidate->name()).starts_with(group->TargetMaterialName)) {
                    material = candidate;
                    break;
                }
        }
        if (!material) continue;
        _MatAniRuntimeGroup bound;
        bound.Group = group;
        bound.Renderer = renderer;
        bound.Material = material;
        for (const auto& slot : group->Properties) {
            if (!slot.Asset || slot.Asset->PropertyName.empty()) continue;
            const std::string& name = slot.Asset->PropertyName;
            // A property listed twice keeps its first captured default. Properties the material
            // lacks get none, and the step skips them as well.
            if (!material->HasProperty(name) || bound.Defaults.count(name)) continue;
            bound.Defaults.emplace(name, MaterialDefaultValue::Capture(material.get(), name, slot.Asset->ValueType));
        }
        _matAniGroups.push_back(std::move(bound));
    }
}

void CharacterEffect::MaterialAnimationStep() {
    if (!_matAniPlaying) return;
    _matAniElapsed += engine::Time::deltaTime();
    // With a duration of 2, an elapsed 0.5 gives 0.25, and 2.1 is clamped to 1, so the last write
    // uses exactly the end of the curve.
    const float n = _matAniDuration <= 0 ? 1.0f : std::clamp(_matAniElapsed / _matAniDuration, 0.0f, 1.0f);
    for (const auto& bound : _matAniGroups) {
        auto material = bound.Material.lock();
        if (!bound.Group || !engine::IsAlive(material)) continue;
        for (const auto& slot : bound.Group->Properties) {
            if (!slot.Asset || slot.Asset->PropertyName.empty()) continue;
            if (material->HasProperty(slot.Asset->PropertyName)) slot.Asset->WriteTo(*material, n);
        }
    }
    // Must stay after the loop, since stopping clears the groups being iterated. The end values
    // are therefore restored within the same step and do not persist.
    if (_matAniElapsed >= _matAniDuration) StopMaterialAnimation();
}

// All defaults were captured before the first write, so groups sharing a material restore the same
// values in any order. Materials destroyed in the meantime are skipped.
void CharacterEffect::RecoverMatAniDefaults() {
    for (const auto& bound : _matAniGroups) {
        auto material = bound.Material.lock();
        if (!engine::IsAlive(material)) continue;
        for (const auto& [name, value] : bound.Defaults)
            value.Apply(material.get(), name);
    }
}

}  // namespace stalwyn
