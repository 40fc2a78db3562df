#include "sequences/skill/SkillTracks.h"

#include "platform/timeline/TrackTypes.h"
#include "sequences/scene/SceneActionTrack.h"
#include "sequences/skill/CameraRigOffsetTrack.h"
#include "sequences/skill/EnemyMotionTracks.h"
#include "sequences/skill/HideLayerTrack.h"
#include "sequences/skill/ImpulseSourceTrack.h"
#include "sequences/skill/MaterialAnimationTrack.h"
#include "sequences/skill/MaterialOverrideTrack.h"
#include "sequences/skill/SkillMarkerKinds.h"
#include "sequences/skill/UnitMotionTracks.h"
#include "sequences/skill/dialogue/DialogueTrack.h"

namespace stalwyn {

namespace {

/// The skill track kinds of unit motion, cameras, materials and scene actions, and their names.
constexpr void (*kSkillTracks[])() = {
    &ApplyHDModelClip::RegisterTrack,     &CharacterZMovementTrack::RegisterTrack,
    &FightLengthTweenClip::RegisterTrack, &CameraRigOffsetPlayableAsset::RegisterTrack,
    &ImpulseSourceClip::RegisterTrack,    &HideLayerClip::RegisterTrack,
    &MaterialAnimationClip::RegisterTrack, &MaterialOverrideClip::RegisterTrack,
    &DisplacementImpactTrack::RegisterTrack, &HookBoneMotionTrack::RegisterTrack,
    &SceneActionTrack::RegisterTrack};
constexpr const char* kSkillTrackNames[] = {
    "ApplyHDModelTrack", "CharacterZMovementTrack", "FightLengthTweenTrack", "CameraRigOffsetTrackAsset",
    "ImpulseSourceTrack", "HideLayerTrack", "MaterialAnimationTrack", "MaterialOverrideTrack",
    "DisplacementImpactTrack", "HookBoneMotionTrack", "SceneActionTrack"};

}  // namespace

void RegisterSkillTracks() {
    RegisterSkillMarkerKinds();
    DialogueClip::RegisterTrack();
    for (auto* registerTrack : kSkillTracks) registerTrack();
}

void UnregisterSkillTracks() {
    for (const char* name : kSkillTrackNames) engine::TrackTypes::Unregister(name);
    DialogueClip::UnregisterTrack();
    UnregisterSkillMarkerKinds();
}

}  // namespace stalwyn
