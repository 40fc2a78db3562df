/*
 * Forwards each call to its hook when that is set and otherwise returns a neutral value or does
 * nothing, so callers need no test of their own. The hooks are static and shared by the whole
 * program. Some, such as GetVirtDisplacement and CallDialogueInterface, have no forwarding method;
 * code using those directly must test them first, because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "sequences/skill/SkillEditorAgent.h"

#include <utility>

namespace stalwyn {

// Assigning nullptr destroys the stored callable with everything it captured, so these statics
// keep no editor object alive. The hooks are cleared one by one: a hook added to the class needs
// its own line here or it survives the reset.
void SkillEditorAgent::Reset() {
    GetPathNodeHandle = nullptr;
    PlayHitEffectHandle = nullptr;
    GetParticleByIDHandle = nullptr;
    ApplyParticleParamsHandle = nullptr;
    RemoveParticleByIDHandle = nullptr;
    GetParentNodeHandle = nullptr;
    DelayCall = nullptr;
    RebuildGraph = nullptr;
    GetEnemyPos = nullptr;
    GetOwnPos = nullptr;
    OnGUIHandlers = nullptr;
    GetVirtDisplacement = nullptr;
    IsMirrorPreview = nullptr;
    GetUnitsNode = nullptr;
    GetEnemyControl = nullptr;
    ApplyHDModel = nullptr;
    GetBattleSceneRootHandle = nullptr;
    GetEditorSceneRootHandle = nullptr;
    OnNotifyReceiverHandle = nullptr;
    OnPlayAllSkillHandler = nullptr;
    AddEditorUpdate = nullptr;
    RemoveEditorUpdate = nullptr;
    IsStoryEditor = false;
    CallDialogueInterface = nullptr;
}

std::vector<std::string> SkillEditorAgent::PathNodes() {
    return GetPathNodeHandle ? GetPathNodeHandle() : std::vector<std::string>{};
}

SkillEditorAgent::NodePtr SkillEditorAgent::ParticleByID(int64_t localId, const TemplatePtr& sceneNodeTemplate) {
    return GetParticleByIDHandle ? GetParticleByIDHandle(localId, sceneNodeTemplate) : nullptr;
}

SkillEditorAgent::NodePtr SkillEditorAgent::ParentNode(const std::string& parentPath,
                                                       const std::string& grandParentName) {
    // The hook's third argument, the index, is fixed at -1 here; a caller that needs another index
    // has to call the hook itself.
    return GetParentNodeHandle ? GetParentNodeHandle(parentPath, grandParentName, -1) : nullptr;
}

// The zero vector of an unset hook looks the same as a real position at the origin; where that
// matters, test the hook.
Vector3 SkillEditorAgent::EnemyPos() { return GetEnemyPos ? GetEnemyPos() : Vector3(0.0f); }
Vector3 SkillEditorAgent::OwnPos() { return GetOwnPos ? GetOwnPos() : Vector3(0.0f); }
bool SkillEditorAgent::MirrorPreview() { return IsMirrorPreview ? IsMirrorPreview() : false; }

std::vector<SkillEditorAgent::NodePtr> SkillEditorAgent::UnitsNode(int32_t camp) {
    return GetUnitsNode ? GetUnitsNode(camp) : std::vector<NodePtr>{};
}

std::shared_ptr<RoleUnitControl> SkillEditorAgent::EnemyControl() {
    return GetEnemyControl ? GetEnemyControl() : nullptr;
}

SkillEditorAgent::NodePtr SkillEditorAgent::BattleSceneRoot() {
    return GetBattleSceneRootHandle ? GetBattleSceneRootHandle() : nullptr;
}

void SkillEditorAgent::PlayHitEffect(int64_t localId, float duration) {
    if (PlayHitEffectHandle) PlayHitEffectHandle(localId, duration);
}

void SkillEditorAgent::ApplyParticleParams(const NodePtr& instance, const NodePtr& parent,
                                           const ParticleParams& params) {
    if (ApplyParticleParamsHandle) ApplyParticleParamsHandle(instance, parent, params);
}

void SkillEditorAgent::RemoveParticleByID(int64_t localId) {
    if (RemoveParticleByIDHandle) RemoveParticleByIDHandle(localId);
}

void SkillEditorAgent::Delay(std::function<void()> action) {
    // Without the hook the action is dropped, not run at once, so nothing may depend on it having
    // happened.
    if (DelayCall) DelayCall(std::move(action));
}

void SkillEditorAgent::Rebuild() {
    if (RebuildGraph) RebuildGraph();
}

void SkillEditorAgent::HDModel(bool on) {
    if (ApplyHDModel) ApplyHDModel(on);
}

void SkillEditorAgent::AddUpdate(const void* owner, EditorUpdate update) {
    if (AddEditorUpdate) AddEditorUpdate(owner, std::move(update));
}

void SkillEditorAgent::RemoveUpdate(const void* owner) {
    // `owner` must be the same pointer that was given to AddUpdate, as it is the only key passed
    // to find the callback.
    if (RemoveEditorUpdate) RemoveEditorUpdate(owner);
}

}  // namespace stalwyn
