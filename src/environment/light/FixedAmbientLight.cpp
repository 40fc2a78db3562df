/*
 * Keeps a list of the renderers it has switched to custom probe data, each with its former probe
 * usage, and a parallel flag list that is rebuilt on every update. An update flags the renderers
 * still found under the roots, writes the ambient into the property block of each material slot,
 * then restores and drops the entries left unflagged. The two lists must keep the same length and
 * order, since an index into one is used in the other. Disabling restores everything and empties
 * both.
 */
#include "environment/light/FixedAmbientLight.h"

#include <algorithm>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/LightProbes.h"

namespace stalwyn::environment {

// Without roots the first take-over is left to Update, which then works on the component's own
// node.
void FixedAmbientLight::OnEnable() {
    if (!m_TargetRoots.empty()) UpdateRenderersSHValue();
}

void FixedAmbientLight::Update() { UpdateRenderersSHValue(); }

void FixedAmbientLight::OnDisable() { ClearRenderersSHValue(); }

// A node added twice is stored twice; RemoveTarget then drops one entry and the other still covers
// the node.
void FixedAmbientLight::AddTarget(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    m_TargetRoots.push_back(node);
    if (Running()) UpdateRenderersSHValue();
}

void FixedAmbientLight::RemoveTarget(const std::shared_ptr<engine::Node>& node) {
    auto it = std::find(m_TargetRoots.begin(), m_TargetRoots.end(), node);
    if (it == m_TargetRoots.end()) return;
    m_TargetRoots.erase(it);
    if (Running()) UpdateRenderersSHValue();
}

// The update that follows falls back to the component's own node, so renderers outside it are
// restored and those under it are taken over.
void FixedAmbientLight::ClearTargets() {
    if (m_TargetRoots.empty()) return;
    m_TargetRoots.clear();
    if (Running()) UpdateRenderersSHValue();
}

void FixedAmbientLight::UpdateRenderersSHValue() {
    // One false flag per known renderer; SetRenderersSHValue appends a true one for each new
    // renderer, which keeps both lists equally long.
    m_RendersFlagBuffer.assign(m_RestoreRendersBuffer.size(), false);
    if (m_TargetRoots.empty()) {
        if (auto* own = node()) SetRenderersSHValue(own->shared());
    } else {
        // A root's scene code may edit the list; walk a copy.
        const auto roots = m_TargetRoots;
        for (const auto& root : roots)
            if (engine::IsAlive(root)) SetRenderersSHValue(root);
    }
    // Walking from the back lets an entry be erased without moving those still to be visited: with
    // entries 1 and 3 unflagged, 3 goes first and 1 keeps its index.
    for (size_t i = m_RestoreRendersBuffer.size(); i-- > 0;) {
        if (m_RendersFlagBuffer[i]) continue;
        const auto [renderer, usage] = m_RestoreRendersBuffer[i];
        ClearRendererSHValue(renderer, usage);
        m_RestoreRendersBuffer.erase(m_RestoreRendersBuffer.begin() + static_cast<std::ptrdiff_t>(i));
        m_RendersFlagBuffer.erase(m_RendersFlagBuffer.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FixedAmbientLight::SetRenderersSHValue(const std::shared_ptr<engine::Node>& root) {
    if (!engine::IsAlive(root)) return;
    for (const auto& renderer : root->GetComponentsInChildren<render::Renderer>(false)) {
        const int known = GetRestoreRenderIdx(renderer.get());
        // Flagged before the enabled check, so a known renderer that is switched off is not
        // restored; it just gets no new values until it is on again. An unknown one that is off is
        // not taken over.
        if (known >= 0) m_RendersFlagBuffer[static_cast<size_t>(known)] = true;
        if (!renderer->enabled()) continue;
        if (known < 0) {
            // The usage has to be stored before it is overwritten below, or there would be nothing
            // to give back.
            m_RestoreRendersBuffer.emplace_back(renderer, renderer->lightProbeUsage);
            m_RendersFlagBuffer.push_back(true);
            if (renderer->lightProbeUsage == render::LightProbeUsage::CustomProvided)
                engine::Console::LogWarning(renderer->node()->name() + " lightProbeUsage already in CustomProvided mode!");
            renderer->lightProbeUsage = render::LightProbeUsage::CustomProvided;
        }
        for (int slot = static_cast<int>(renderer->sharedMaterials.size()) - 1; slot >= 0; --slot) {
            // The buffer is shared by all slots, so it is emptied before each read. Only the
            // harmonics and the occlusion are then replaced; the slot's other properties are
            // written back as read.
            m_PropBlockBuffer.Clear();
            renderer->GetPropertyBlock(m_PropBlockBuffer, slot);
            m_PropBlockBuffer.CopySHCoefficientArraysFrom(m_SH);
            m_PropBlockBuffer.CopyProbeOcclusionArrayFrom(m_Occlusion);
            renderer->SetPropertyBlock(m_PropBlockBuffer, slot);
        }
    }
    m_PropBlockBuffer.Clear();
}

void FixedAmbientLight::ClearRenderersSHValue() {
    for (size_t i = m_RestoreRendersBuffer.size(); i-- > 0;) {
        const auto [renderer, usage] = m_RestoreRendersBuffer[i];
        ClearRendererSHValue(renderer, usage);
    }
    m_RestoreRendersBuffer.clear();
    m_RendersFlagBuffer.clear();
}

// The probe usage is given back in any case, the blocks are emptied only with the switch on.
// Emptying drops every property of a slot, including those other code has set.
void FixedAmbientLight::ClearRendererSHValue(const std::shared_ptr<render::Renderer>& renderer,
                                             render::LightProbeUsage usage) {
    if (!engine::IsAlive(renderer)) return;
    renderer->lightProbeUsage = usage;
    if (!m_ClearAllPropertiesOnRemove || !renderer->HasPropertyBlock()) return;
    const render::MaterialPropertyBlock empty;
    for (int slot = 0; slot < static_cast<int>(renderer->sharedMaterials.size()); ++slot)
        renderer->SetPropertyBlock(empty, slot);
}

// Linear search by address, run once per renderer found and update, so the cost grows with the
// number of renderers squared.
int FixedAmbientLight::GetRestoreRenderIdx(const render::Renderer* renderer) const {
    for (size_t i = 0; i < m_RestoreRendersBuffer.size(); ++i)
        if (m_RestoreRendersBuffer[i].first.get() == renderer) return static_cast<int>(i);
    return -1;
}

render::SphericalHarmonicsL2 FixedAmbientLight::GetShByCurrentScene() {
    return render::LightProbes::GetInterpolatedProbe(Vector3{0.0f});
}

void FixedAmbientLight::LogTargets(const std::string& prefix) const {
    for (const auto& root : m_TargetRoots)
        if (engine::IsAlive(root)) engine::Console::LogError(prefix + root->name());
}

void RegisterFixedAmbientLightType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<FixedAmbientLight>("FixedAmbientLight")
            .Base<engine::Component>()
            .Field("m_SetShByCurrentScene", &FixedAmbientLight::m_SetShByCurrentScene)
            .Field("m_ClearAllPropertiesOnRemove", &FixedAmbientLight::m_ClearAllPropertiesOnRemove)
            .Field("m_TargetRoots", &FixedAmbientLight::m_TargetRoots)
            // Content gives the ambient as 27 numbers: the nine coefficients of red, then green, then blue.
            .Property(
                "m_SH",
                [](FixedAmbientLight& f) {
                    std::vector<float> out;
                    for (const auto& channel : f.m_SH[0].c) out.insert(out.end(), channel.begin(), channel.end());
                    return out;
                },
                [](FixedAmbientLight& f, std::vector<float> values) {
                    // Value i goes to channel i / 9, coefficient i % 9: value 13 is green's
                    // coefficient 4. Clearing first means a short list leaves the rest cleared;
                    // values past the 27th are ignored.
                    f.m_SH[0].Clear();
                    const size_t n = std::min<size_t>(values.size(), 27);
                    for (size_t i = 0; i < n; ++i) f.m_SH[0].c[i / 9][i % 9] = values[i];
                });
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
