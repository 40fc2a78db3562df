#pragma once
// Material effects of an effect template on the characters registered with it. While enabled it
// writes its effect groups (coat, fresnel, bathing fire, circle colour, dissolve, volume
// dissolve, FX lighting, emission, toon FX, stencil, damaged colour, depth fog) into the
// controllable materials of every registered node each frame. Registering a node backs up its
// materials; removing it, clearing, disabling or destroying the controller puts them back.
// Registration is counted per node, so two users may register the same node.
//
// Groups can be switched off per node by quality keys (in play mode) and per renderer by a name
// blacklist. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "character/effects/EffectPropertyGroups.h"
#include "character/effects/MaterialBackup.h"
#include "character/effects/PropCtrlFlags.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace stalwyn {

class CharacterEffectControl : public engine::Component {
public:
    using PropCtrlFlags = effects::PropCtrlFlags;
    static constexpr uint32_t kAllGroups = effects::kAllGroups;
    static constexpr uint32_t kBlacklistedGroups = effects::kBlacklistedGroups;
    static constexpr const char* _CHARACTERDEPTHFOG_ON_ID = "_CHARACTERDEPTHFOG_ON";

    /// One material slot at registration.
    struct MaterialData {
        bool CtrlAble = false;
        /// Shared with every other registration of the same material; null unless CtrlAble.
        std::shared_ptr<effects::MaterialBackup> backup;
    };

    /// One renderer of a registered node.
    struct RenderData {
        std::shared_ptr<render::Renderer> _render;
        uint32_t propFlags = kAllGroups;  // never 0
        std::vector<MaterialData> MaterialDatas;
        /// The renderer's own instances, as fetched at registration or by the last restore.
        std::vector<std::shared_ptr<render::Material>> materials;

        RenderData(std::shared_ptr<render::Renderer> renderer, uint32_t flags);
        /// Puts the slots back for `flag` (0: every group the renderer allows).
        void RestoreMaterial(uint32_t flag);
    };

    /// One registered node.
    struct MaterialContainer {
        std::vector<RenderData> renderDatas;
        int32_t _count = 1;
        uint32_t propFlags = kAllGroups;

        /// The active renderers of `go` and its descendants, in hierarchy order; those whose
        /// lower-cased node name contains a lower-cased blacklist entry take the reduced set.
        MaterialContainer(const engine::Node& go, const std::vector<std::string>& blackList);
        void RestoreAllMaterial(uint32_t flags);
        /// Clears bits without restoring anything.
        void DisablePropFlag(uint32_t flag) { propFlags &= ~flag; }
    };

    CharacterEffectControl() : Component("CharacterEffectControl") {}
    ~CharacterEffectControl() override;

    // --- the group records, saved with the template and replaced whole by scripts -------------
    effects::FeatureNormalData FeatureNormal;
    effects::FresnelProperyData FresnelProperty;
    effects::BathingFireProperyData BathingFireProperty;
    effects::CircleColorProperyData CircleColorPropery;
    effects::CoatPropertyData CoatProperty;
    effects::DissolvePropertyData DissolveProperty;
    effects::VolumeDissolveData VolumeDissolveProperty;
    effects::ToonFXData toonfxData;
    effects::StencilPropertyData StencilProperty;
    effects::FXLightingPropertyData FXLighting;
    effects::EmissionPropertyData EmissionProperty;
    effects::DamagedData DamagedPropertyData;
    effects::DepthFogPropertyData DepthFogProperty;
    /// Used by OnSceneNodeListChanged only; AddCharacter takes its own list.
    std::vector<std::string> BlackListName;
    /// Nodes an editor lists for OnSceneNodeListChanged.
    std::vector<std::shared_ptr<engine::Node>> _sceneNodes;
    Color refreshBtnColor{1, 0, 0, 1};

    /// Registers `go` or raises its count (the blacklist of a repeat is not used), then runs
    /// the quality filter on its container. A null node registers nothing.
    void AddCharacter(const std::shared_ptr<engine::Node>& go,
                      const std::vector<std::string>& blacklist = {});
    /// Lowers the count or forgets the node; restores its materials in both cases.
    void RemoveCharacter(const engine::Node* go);
    /// Restores every registered node, then forgets all.
    void ClearAllCharacter();
    /// Switches group bits of a registered node on (applied from the next frame) or off (those
    /// groups restored at once).
    void SetPropCtrlEnable(const engine::Node* go, bool state, uint32_t propFlag);
    /// The quality filter: in play mode, each quality key at 0 clears its group bit. A key
    /// missing from the configuration counts as 0 and is reported once.
    static void SetCharacterDisable(MaterialContainer* container);
    /// Restores every registered node and keeps the registrations.
    void RefreshAllCharacterMaterials();
    /// Restores and forgets every node, then registers each node of _sceneNodes with
    /// BlackListName (no quality filter).
    void OnSceneNodeListChanged();
    /// Logs the FX-lighting state of every controllable material to the debug console.
    void DebugCheckAllMaterials() const;
    /// The editor's predicate: the registration differs in size from _sceneNodes.
    bool showRefreshButton() const { return _materialContainers.size() != _sceneNodes.size(); }
    /// The editor's reset: restore and forget all, records at their defaults, no scene nodes.
    void Reset();

    /// The per-frame apply of this controller's groups to one material.
    void UpdateMat(const MaterialData& md, uint32_t flag, render::Material* m);

    /// The shaders this controller knows how to drive.
    static bool IsCtrlAbleMat(const render::Material* material);
    static bool NameInBlackList(const std::string& lowerName, const std::vector<std::string>& blackList);

    /// The registration of `go`, or null.
    MaterialContainer* FindContainer(const engine::Node* go);
    const MaterialContainer* FindContainer(const engine::Node* go) const;
    size_t characterCount() const { return _materialContainers.size(); }

    /// The quality table in its order: key and group bit.
    static const std::vector<std::pair<std::string, uint32_t>>& _propMap();
    /// The client's shutdown: the keys reported missing are forgotten.
    static void Shutdown();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RestoreAll();

    /// In registration order; the node is held so a destroyed character still matches its
    /// entry until it is removed.
    std::vector<std::pair<std::shared_ptr<engine::Node>, MaterialContainer>> _materialContainers;
};

void RegisterCharacterEffectControlType();

}  // namespace stalwyn
