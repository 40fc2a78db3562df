/*
 * Ties the sequences into the program through one module record that holds type registration,
 * script bindings, start-up and shutdown. Init fills process-wide slots: the track kinds, the
 * story decoder, the resolver that loads assets by location and the pool maker for timelines.
 * Shutdown empties those slots again and clears the trigger event classes. Type registration
 * stands apart, as it runs once per process and is not undone. A new hook in Init or
 * InstallSequenceContentReaders therefore needs its counterpart in Shutdown.
 */
#include "sequences/SequencesModule.h"

#include <memory>
#include <mutex>
#include <string>

#include "assets/pools/SceneNodePoolManager.h"
#include "character/CharacterModule.h"
#include "assets/package/ResourceLoader.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/AssetLoad.h"
#include "platform/particles/ParticlesLibrary.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineLibrary.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/AsyncTimelinePool.h"
#include "sequences/AudioTrack.h"
#include "sequences/events/TransformEvent.h"
#include "sequences/events/TransformTrack.h"
#include "sequences/events/UIEvent.h"
#include "sequences/SequencesLua.h"
#include "sequences/TimeLineEventBehaviour.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineAdvanced.h"
#include "sequences/skill/playback/PlaybackAnimator.h"
#include "sequences/skill/playback/SkillEditorReceiver.h"
#include "sequences/skill/playback/SplineAlong.h"
#include "sequences/skill/ActionKindSO.h"
#include "sequences/skill/AllRoleCustomPointsSO.h"
#include "sequences/skill/ImpulseSourceTrack.h"
#include "sequences/skill/ParticleEditorSO.h"
#include "sequences/skill/SkillEditorConst.h"
#include "sequences/skill/dialogue/DialogueCameraTemplate.h"
#include "sequences/skill/dialogue/DialogueFormationTemplate.h"
#include "sequences/skill/dialogue/DialogueRef.h"
#include "sequences/skill/dialogue/DialogueRoleDatabase.h"
#include "sequences/skill/dialogue/DialogueTypes.h"
#include "sequences/skill/SkillEditorManager.h"
#include "sequences/skill/units/RoleEditorAniSync.h"
#include "sequences/skill/units/RoleUnitControl.h"
#include "sequences/skill/units/UnitEditorImpulseListener.h"
#include "sequences/story/StoryActorProxies.h"
#include "sequences/story/StoryUIRoot.h"
#include "sequences/scene/SceneActionActivation.h"
#include "sequences/scene/SceneActionAnimator.h"
#include "sequences/scene/SceneActionCloseLight.h"
#include "sequences/scene/SceneActionController.h"
#include "sequences/scene/SceneActionPressBlack.h"
#include "sequences/TriggerEvents.h"
#include "sequences/skill/SkillTracks.h"
#include "sequences/story/StoryPreviewLua.h"
#include "sequences/story/StoryRefJson.h"
#include "sequences/skill/effects/EffectClipDebug.h"

namespace stalwyn {

namespace {

using Pools = SceneNodePoolManager;

/// Sequences name their timeline and animation clips by package location; the handle that
/// loaded one stays with the director or clip that holds it.
std::shared_ptr<engine::Object> LoadByLocation(const std::string& location, std::shared_ptr<void>& keep) {
    auto handle = ResourceLoader::LoadAssetSync(location);
    // On this path keep is left as it was, so a failed load does not drop a handle the caller
    // already holds there.
    if (!handle || !handle->IsValid()) return nullptr;
    // Storing the handle as shared_ptr<void> lets the holder keep it without knowing its type; the
    // right destructor still runs when the last copy goes.
    keep = handle;
    return handle->GetAssetObject<engine::Object>();
}

/// Sequence instances pool through the sequence pool, which switches them off through their
/// children and drops their callbacks and bound characters when they come back.
void Init() {
    InstallSequenceContentReaders();
    engine::PlayableDirector::SetAssetResolver(&LoadByLocation);
    // The two makers differ only in how the template is named, by bundle and name or by asset
    // path. Both build an AsyncTimelinePool with the same pool type, collection check and limit,
    // so a change to one usually belongs in the other.
    Pools::SetPoolMaker(
        SceneNodeType::Timeline,
        {.byName = [](const std::string& bundle, const std::string& name,
                      int limit) -> Pools::PoolPtr {
             return std::make_shared<AsyncTimelinePool>(bundle, name, Pools::kPoolType,
                                                        Pools::kCollectionCheck, limit);
         },
         .byPath = [](const std::string& assetPath, int limit) -> Pools::PoolPtr {
             return std::make_shared<AsyncTimelinePool>(assetPath, Pools::kPoolType,
                                                        Pools::kCollectionCheck, limit);
         }});
}

/// The sequence components content places on templates, scene roots and the editors' scenes.
void RegisterTypes() {
    // The flag lives as long as the process and Shutdown does not reset it, so a module started
    // again finds its types already registered and skips the whole list. A new component type has
    // to be added inside this call.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTimelineAdvancedType();
        RegisterTimeLineLuaBehaviourType();
        RegisterTimeLineEventBehaviourType();
        RegisterSplineAlongType();
        RegisterPlaybackAnimatorType();
        RegisterSkillEditorReceiverType();
        RegisterSkillEditorManagerType();
        RegisterRoleUnitControlType();
        RegisterRoleEditorAniSyncType();
        RegisterUnitEditorImpulseListenerType();
        RegisterStoryActorProxyTypes();
        RegisterStoryUIRootType();
        RegisterActionKindSOType();
        RegisterSkillEditorConstType();
        RegisterImpulseSourceSettingType();
        RegisterParticleEditorSOType();
        RegisterAllRoleCustomPointsSOType();
        RegisterDialogueEnumTypes();
        RegisterDialogueEventDataType();
        RegisterDialogueRefType();
        RegisterDialogueFormationTemplateType();
        RegisterDialogueCameraTemplateType();
        RegisterDialogueRoleDatabaseType();
        RegisterSceneActionBehaviourType();
        RegisterSceneActionControllerType();
        RegisterSceneActionActivationType();
        RegisterSceneActionAnimatorType();
        RegisterSceneActionCloseLightType();
        RegisterSceneActionPressBlackType();
    });
}

void Shutdown() {
    // An empty maker replaces both lambdas set by Init.
    Pools::SetPoolMaker(SceneNodeType::Timeline, {});
    engine::PlayableDirector::SetAssetResolver(nullptr);
    pkg::AssetLoad::SetStoryDecoder(nullptr);
    // Kinds are removed by name, so each string must equal the one used at registration, as
    // "Trigger" does in TriggerAsset::RegisterTrack. A track added to
    // InstallSequenceContentReaders needs its removal here too.
    engine::TrackTypes::Unregister("Trigger");
    engine::TrackTypes::Unregister("Audio");
    UnregisterSkillTracks();
    engine::TrackTypes::Unregister("PlayableTrack");
    engine::TrackTypes::Unregister("TransformEventTrack");
    engine::TrackTypes::Unregister("TransformTrackAsset");
    // These are static calls on the event class, not on one component's list, so each class with a
    // shared listener table needs its own.
    TriggerEvent::ClearClass();
    GuideBaseMoveEvent::ClearClass();
}

}  // namespace

void InstallSequenceContentReaders() {
    TriggerAsset::RegisterTrack();
    AudioPlayableAsset::RegisterTrack();
    RegisterSkillTracks();
    EventClip::RegisterTrack();
    TransformEventClip::RegisterTrack();
    TransformTrackAsset::RegisterTrack();
    // The decoder is a single slot holding a function pointer, which Shutdown sets back to null.
    pkg::AssetLoad::SetStoryDecoder(&StoryRefJson::Decode);
}

const Module& SequencesModule() {
    // Built on the first call and kept until the process ends, so its address stays valid for
    // modules that name it in their needs. Building it calls CharacterModule and the two library
    // functions, whose records therefore exist before this one.
    static const Module module{
        .name = "sequences",
        .needs = {&CharacterModule()},
        .libraries = {&engine::TimelineLibrary(), &engine::ParticlesLibrary()},
        .registerTypes = &RegisterTypes,
        .bindings = {&InstallPlayableLua, &InstallSequencesLua, &InstallStoryPreviewLua, &InstallEffectClipDebugLua},
        .init = &Init,
        .ticks = {},
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
