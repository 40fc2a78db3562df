#pragma once
// The hook table through which skill clips, markers and mixers ask the skill or story editor for
// what only the editor knows: preview units, attach nodes, effect instances, editor update ticks.
// The editor host fills it; nothing in the client sets a hook, so while the game runs every step
// that needs one is skipped. A caller calls a hook only when it is set and otherwise goes on with
// the stated fallback (none, false, a zero vector or an empty result). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/RoleUnitControl.h"

namespace stalwyn {

namespace engine {
class Node;
class Object;
}  // namespace engine
namespace pkg {
class TemplateAsset;
}

class SkillEditorAgent {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// An effect template: the package asset its instances are made from.
    using TemplatePtr = std::shared_ptr<pkg::TemplateAsset>;
    using GetTemplateInstanceDelegate = std::function<NodePtr(int64_t localID, TemplatePtr sceneNodeTemplate)>;
    using GetParentNodeDelegate =
        std::function<NodePtr(const std::string& parentPath, const std::string& grandParentName, int32_t index)>;
    using GetUnitsNodeDelegate = std::function<std::vector<NodePtr>(int32_t camp)>;
    /// The root transform of a scene (a node carries its transform).
    using GetBattleSceneRootDelegate = std::function<NodePtr()>;
    using OnNotifyReceiverDelegate =
        std::function<void(engine::Playable origin, const engine::Notification& notification, engine::Object* context)>;
    using EditorUpdate = std::function<void(double time)>;

    /// Attach node paths offered for selection.
    static inline std::function<std::vector<std::string>()> GetPathNodeHandle;
    /// Plays the preview instance registered under the id for the given seconds.
    static inline std::function<void(int64_t localId, float duration)> PlayHitEffectHandle;
    static inline GetTemplateInstanceDelegate GetParticleByIDHandle;
    static inline std::function<void(NodePtr instance, NodePtr parent, const ParticleParams& params)>
        ApplyParticleParamsHandle;
    static inline std::function<void(int64_t localId)> RemoveParticleByIDHandle;
    /// The attach node at parentPath below the group grandParentName (empty: the own side).
    static inline GetParentNodeDelegate GetParentNodeHandle;
    /// Runs the action once, later in the editor's update loop.
    static inline std::function<void(std::function<void()>)> DelayCall;
    static inline std::function<void()> RebuildGraph;
    static inline std::function<Vector3()> GetEnemyPos;
    static inline std::function<Vector3()> GetOwnPos;
    static inline std::function<void()> OnGUIHandlers;
    static inline std::function<std::shared_ptr<DisplacementImpact>()> GetVirtDisplacement;
    static inline std::function<bool()> IsMirrorPreview;
    static inline GetUnitsNodeDelegate GetUnitsNode;
    static inline std::function<std::shared_ptr<RoleUnitControl>()> GetEnemyControl;
    static inline std::function<void(bool)> ApplyHDModel;
    static inline GetBattleSceneRootDelegate GetBattleSceneRootHandle;
    static inline GetBattleSceneRootDelegate GetEditorSceneRootHandle;
    static inline OnNotifyReceiverDelegate OnNotifyReceiverHandle;
    static inline std::function<void()> OnPlayAllSkillHandler;
    /// Registers or removes a callback the editor calls on every editor update with its time.
    /// The editor tells callbacks apart by the owner key the caller passes.
    static inline std::function<void(const void* owner, EditorUpdate)> AddEditorUpdate;
    static inline std::function<void(const void* owner)> RemoveEditorUpdate;
    /// True only while the story editor drives the sequence.
    static inline bool IsStoryEditor = false;
    static inline std::function<void(int32_t op, const std::string& id)> CallDialogueInterface;

    /// Sets every hook to none and IsStoryEditor to false.
    static void Reset();

    // Callers' forms of the hooks that return something: the hook's answer, or the fallback
    // when it is unset.
    static std::vector<std::string> PathNodes();
    static NodePtr ParticleByID(int64_t localId, const TemplatePtr& sceneNodeTemplate);
    static NodePtr ParentNode(const std::string& parentPath, const std::string& grandParentName);
    static Vector3 EnemyPos();
    static Vector3 OwnPos();
    static bool MirrorPreview();
    static std::vector<NodePtr> UnitsNode(int32_t camp);
    static std::shared_ptr<RoleUnitControl> EnemyControl();
    static NodePtr BattleSceneRoot();
    // The same for the hooks that only act.
    static void PlayHitEffect(int64_t localId, float duration);
    static void ApplyParticleParams(const NodePtr& instance, const NodePtr& parent, const ParticleParams& params);
    static void RemoveParticleByID(int64_t localId);
    static void Delay(std::function<void()> action);
    static void Rebuild();
    static void HDModel(bool on);
    static void AddUpdate(const void* owner, EditorUpdate update);
    static void RemoveUpdate(const void* owner);
};

}  // namespace stalwyn
