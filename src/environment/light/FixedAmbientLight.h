#pragma once
// Gives every renderer under a set of root nodes (its own node without any) a fixed ambient
// light: the renderer stops sampling the scene's light probes and its property blocks carry the
// spherical harmonics of m_SH instead. A renderer that leaves the roots, or every renderer when
// the component is disabled, gets back the probe usage it had. Re-applied every frame.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/render/lighting/SphericalHarmonicsL2.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::environment {

class FixedAmbientLight : public engine::Component {
public:
    FixedAmbientLight() : Component("FixedAmbientLight") {}

    /// An authoring switch of the tools that fill m_SH; not read at run time.
    bool m_SetShByCurrentScene = false;
    /// A restored renderer's per-material property blocks are cleared.
    bool m_ClearAllPropertiesOnRemove = true;
    /// The roots whose renderers take the fixed ambient; empty means the component's own node.
    std::vector<std::shared_ptr<engine::Node>> m_TargetRoots;
    /// The ambient to apply.
    std::array<render::SphericalHarmonicsL2, 1> m_SH{};
    /// The probe occlusion applied with it.
    static inline std::array<Vector4, 1> m_Occlusion{Vector4{1.0f, 1.0f, 1.0f, 1.0f}};

    /// Null nodes are ignored; runs an update at once while the component is active and enabled.
    void AddTarget(const std::shared_ptr<engine::Node>& node);
    /// Removes the first entry of `node`; a removal runs an update at once while enabled.
    void RemoveTarget(const std::shared_ptr<engine::Node>& node);
    /// Empties a non-empty root list and runs an update at once while enabled.
    void ClearTargets();

    /// Takes over the renderers now under the roots and restores those no longer under any.
    void UpdateRenderersSHValue();
    /// Restores every renderer taken over.
    void ClearRenderersSHValue();
    void SetRenderersSHValue(const std::shared_ptr<engine::Node>& root);
    /// Gives the renderer back `usage`; a missing renderer is ignored.
    void ClearRendererSHValue(const std::shared_ptr<render::Renderer>& renderer, render::LightProbeUsage usage);
    /// The renderer's entry in the restore list, or -1.
    int GetRestoreRenderIdx(const render::Renderer* renderer) const;
    /// The light of the installed probes at the world origin (what authoring puts in m_SH).
    static render::SphericalHarmonicsL2 GetShByCurrentScene();
    /// One engine error line per existing root: prefix + its name.
    void LogTargets(const std::string& prefix) const;

    /// The renderers taken over, with the probe usage each had before.
    const std::vector<std::pair<std::shared_ptr<render::Renderer>, render::LightProbeUsage>>& takenOver() const {
        return m_RestoreRendersBuffer;
    }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Running() const { return isActiveAndEnabled(); }

    render::MaterialPropertyBlock m_PropBlockBuffer;
    std::vector<std::pair<std::shared_ptr<render::Renderer>, render::LightProbeUsage>> m_RestoreRendersBuffer;
    std::vector<bool> m_RendersFlagBuffer;
};

void RegisterFixedAmbientLightType();

}  // namespace stalwyn::environment
