/*
 * Carries settings from components into volume profiles and scene nodes. SetPause acts once per
 * call and changes the grey factor, the time scale and node layers together. The glitch control
 * instead writes its fields out again on enable and on each Update, so while its mode is not
 * _Disable, values set directly on its volumes are overwritten. Volumes and nodes are held weakly,
 * and those that are gone are skipped.
 */
#include "rendering/features/EffectDrivers.h"

#include <algorithm>
#include <string>

#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "platform/render/volume/VolumeProfile.h"
#include "rendering/features/SmallComponents.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

namespace {

// Takes the first match in the manager's own order. It does not look at the profile, so the caller
// can still find no component on the volume returned.
std::shared_ptr<render::Volume> FirstPostProcessVolume() {
    const int layer = engine::LayerMask::NameToLayer("PostProcess");
    for (const auto& volume : render::VolumeManager::instance().volumes())
        if (volume && volume->node() && volume->node()->layer() == layer) return volume;
    return nullptr;
}

// Previous values are not kept, which is why turning the effect off writes zeros and does not
// restore anything.
void WriteStencil(const std::shared_ptr<engine::Node>& node, int ref, int comp, int op) {
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(false))
        for (const auto& material : renderer->materials()) {
            if (!material) continue;
            material->SetInt("_StencilRef", ref);
            material->SetInt("_StencilComp", comp);
            material->SetInt("_StencilOp", op);
        }
}

/// The first active node of that name in the loaded scenes, depth first.
std::shared_ptr<engine::Node> FindActive(const std::string& name) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        auto* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        // Roots and children are pushed in reverse because the stack pops from its end: for
        // children A and B, B is pushed first, so A and all that lies under it are visited before
        // B.
        std::vector<std::shared_ptr<engine::Node>> stack(scene->rootNodes().rbegin(), scene->rootNodes().rend());
        while (!stack.empty()) {
            auto n = stack.back();
            stack.pop_back();
            // Skipping an inactive node also cuts off its subtree, as nothing below it can be
            // active in the hierarchy.
            if (!n || !n->activeInHierarchy()) continue;
            if (n->name() == name) return n;
            for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(*it);
        }
    }
    return nullptr;
}

// The result stays null when the volume, its profile or the component is missing, so callers test
// a single pointer and may pass the result of an expired weak reference.
template <class T>
std::shared_ptr<T> ComponentOf(const std::shared_ptr<render::Volume>& volume) {
    std::shared_ptr<T> c;
    if (volume && volume->profile) volume->profile->TryGet(c);
    return c;
}

}  // namespace

void PauseAndGray::SetPause(bool pause) {
    auto volume = FirstPostProcessVolume();
    auto screen = ComponentOf<ScreenEffectVolume>(volume);
    // Without the screen effect nothing happens at all, not even to the time scale. Without the
    // battle node, further down, the grey and the time scale change but layers and particles do
    // not.
    if (!screen) return;
    screen->GrayFactor.value = pause ? 1.0f : 0.0f;
    engine::Time::setTimeScale(pause ? 0.0f : 1.0f);
    auto battle = FindActive(kBattleStateNode);
    if (!battle) return;
    if (pause) {
        const int layer = engine::LayerMask::NameToLayer("TransparentAfterScreenEffect");
        savedLayers_.clear();
        // Raw pointers suffice for the walk: battle keeps the root alive and the loop changes
        // layers only, not the hierarchy.
        std::vector<engine::Node*> stack{battle.get()};
        while (!stack.empty()) {
            auto* n = stack.back();
            stack.pop_back();
            if (!n->activeInHierarchy()) continue;
            // The layer has to be recorded before setLayer overwrites it. The weak reference lets
            // a node be destroyed during the pause; resume then passes over it.
            savedLayers_.emplace_back(n->shared(), n->layer());
            // A negative index means the project has no such layer, and the nodes then stay where
            // they are.
            if (layer >= 0) n->setLayer(layer);
            for (const auto& child : n->children()) stack.push_back(child.get());
        }
    } else {
        // The nodes get back the layers they had before the pause.
        for (const auto& [weak, layer] : savedLayers_)
            if (auto n = weak.lock()) n->setLayer(layer);
        savedLayers_.clear();
    }
    // These components are enabled only for the pause, while the time scale is 0, and are switched
    // off again on resume.
    for (const auto& p : battle->GetComponentsInChildren<ParticleIgnoreTimeScale>(true)) p->setEnabled(pause);
}

void GlitchEffectControl::UpdateProperties() {
    if (m_Mode == EGlitchMode::_Disable) {
        // Only the active flags change here; the other values stay as they were last written.
        for (const auto& weak : m_Volumes) {
            auto volume = weak.lock();
            if (auto block = ComponentOf<GlitchImageBlockVolume>(volume)) block->active = false;
            if (auto noise = ComponentOf<GlitchAnalogNoise>(volume)) noise->active = false;
        }
        return;
    }
    const bool stencil = m_Mode == EGlitchMode::_Stencil;
    // Outside _Stencil zeros are written and not skipped, so a change from _Stencil to
    // _PostProcess clears the values set earlier.
    const int ref = stencil ? PostStencilRef : 0, comp = stencil ? PostStencilComp : 0, op = stencil ? PostStencilPassOp : 0;
    for (const auto& weak : m_Volumes)
        if (auto block = ComponentOf<GlitchImageBlockVolume>(weak.lock())) {
            block->active = m_ActiveGlitchImageBlock;
            block->StencilRef.value = ref;
            block->StencilComp.value = comp;
            block->StencilPassOp.value = op;
            // Limits come from the volume parameter itself: with a maximum of 1, a field of 1.5 is
            // written as 1 while the field keeps 1.5.
            block->Speed.value = std::clamp(m_GlitchImageBlockSpeed, block->Speed.min, block->Speed.max);
            block->Amount.value = std::clamp(m_GlitchImageBlockAmout, block->Amount.min, block->Amount.max);
            block->RGBSplitIndensity.value =
                std::clamp(m_GlitchImageRGBSplitIndensity, block->RGBSplitIndensity.min, block->RGBSplitIndensity.max);
        }
    for (const auto& weak : m_Volumes)
        if (auto noise = ComponentOf<GlitchAnalogNoise>(weak.lock())) {
            noise->active = m_ActiveGlitchAnalogNoise;
            noise->StencilRef.value = ref;
            noise->StencilComp.value = comp;
            noise->StencilPassOp.value = op;
        }
    // Scene nodes have a set of values separate from that of the volumes, and it too falls to 0
    // outside _Stencil.
    const int goRef = stencil ? GoStencilRef : 0, goComp = stencil ? GoStencilComp : 0, goOp = stencil ? GoStencilPassOp : 0;
    for (const auto& weak : m_SceneNodes)
        if (auto node = weak.lock()) WriteStencil(node, goRef, goComp, goOp);
}

// Works whatever the mode is: both effects are switched off on the volumes still alive, and the
// stencil values on the scene nodes return to 0.
void GlitchEffectControl::OnDisable() {
    for (const auto& weak : m_Volumes) {
        auto volume = weak.lock();
        if (auto block = ComponentOf<GlitchImageBlockVolume>(volume)) block->active = false;
        if (auto noise = ComponentOf<GlitchAnalogNoise>(volume)) noise->active = false;
    }
    for (const auto& weak : m_SceneNodes)
        if (auto node = weak.lock()) WriteStencil(node, 0, 0, 0);
}

// PauseAndGray registers no fields, since its saved layers matter only between a pause and its
// resume. The field names are plain strings that the compiler does not check against the members.
void RegisterEffectDriverTypes() {
    reflect::Class<PauseAndGray>("PauseAndGray").Base<engine::Component>();
    reflect::Enum<EGlitchMode>("EGlitchMode")
        .Value("_PostProcess", EGlitchMode::_PostProcess)
        .Value("_Stencil", EGlitchMode::_Stencil)
        .Value("_Disable", EGlitchMode::_Disable);
    using G = GlitchEffectControl;
    reflect::Class<G>("GlitchEffectControl")
        .Base<engine::Component>()
        .Field("m_Mode", &G::m_Mode)
        .Field("m_ActiveGlitchImageBlock", &G::m_ActiveGlitchImageBlock)
        .Field("m_GlitchImageBlockSpeed", &G::m_GlitchImageBlockSpeed)
        .Field("m_GlitchImageBlockAmout", &G::m_GlitchImageBlockAmout)
        .Field("m_GlitchImageRGBSplitIndensity", &G::m_GlitchImageRGBSplitIndensity)
        .Field("m_ActiveGlitchAnalogNoise", &G::m_ActiveGlitchAnalogNoise)
        .Field("PostStencilRef", &G::PostStencilRef)
        .Field("PostStencilComp", &G::PostStencilComp)
        .Field("PostStencilPassOp", &G::PostStencilPassOp)
        .Field("m_Volumes", &G::m_Volumes)
        .Field("GoStencilRef", &G::GoStencilRef)
        .Field("GoStencilComp", &G::GoStencilComp)
        .Field("GoStencilPassOp", &G::GoStencilPassOp)
        .Field("m_SceneNodes", &G::m_SceneNodes);
}

}  // namespace stalwyn::rendering
