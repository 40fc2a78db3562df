/*
 * Switches the skill and story sequence kinds on and off as one set. Registration adds the marker
 * kinds, then the dialogue track, then walks a table of register functions; removal goes through a
 * table of names and then undoes the other two in reverse. The two tables are separate, so they
 * must be kept in step by hand.
 */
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
#include "sequences/skill/effects/ParticleSystemTrack.h"
#include "sequences/skill/unittracks/RoleSubPartActiveTrack.h"
#include "sequences/skill/unittracks/RotateTrack.h"
#include "sequences/skill/unittracks/TargetPauseTrack.h"
#include "sequences/skill/unittracks/UnitImpulseSourceTrack.h"
#include "sequences/skill/unittracks/UnitsHideTrack.h"

namespace stalwyn {

namespace {

/// The skill track kinds of unit motion, unit previews, cameras, materials, scene actions and
/// effects, and their names.
constexpr void (*kSkillTracks[])() = {
    &ApplyHDModelClip::RegisterTrack,     &CharacterZMovementTrack::RegisterTrack,
    &FightLengthTweenClip::RegisterTrack, &CameraRigOffsetPlayableAsset::RegisterTrack,
    &ImpulseSourceClip::RegisterTrack,    &HideLayerClip::RegisterTrack,
    &MaterialAnimationClip::RegisterTrack, &MaterialOverrideClip::RegisterTrack,
    &DisplacementImpactTrack::RegisterTrack, &HookBoneMotionTrack::RegisterTrack,
    &RoleSubPartActiveClip::RegisterTrack, &RotateTrack::RegisterTrack,
    &UnitsHideTrack::RegisterTrack,       &UnitImpulseSourceClip::RegisterTrack,
    &TargetPauseClip::RegisterTrack,      &SceneActionTrack::RegisterTrack,
    &ParticleSystemTrack::RegisterTrack};
// Lists the names in the same order as kSkillTracks, 17 entries in both. Nothing compares the two
// at compile time: a track added only above would stay registered after UnregisterSkillTracks().
constexpr const char* kSkillTrackNames[] = {
    "ApplyHDModelTrack", "CharacterZMovementTrack", "FightLengthTweenTrack", "CameraRigOffsetTrackAsset",
    "ImpulseSourceTrack", "HideLayerTrack", "MaterialAnimationTrack", "MaterialOverrideTrack",
    "DisplacementImpactTrack", "HookBoneMotionTrack", "RoleSubPartActiveTrack", "RotateTrack",
    "UnitsHideTrack", "UnitImpulseSourceTrack", "TargetPauseTrack", "SceneActionTrack", "ParticleSystemTrack"};

}  // namespace

void RegisterSkillTracks() {
    RegisterSkillMarkerKinds();
    // Dialogue stays out of the tables because it has its own UnregisterTrack() to pair with this
    // call.
    DialogueClip::RegisterTrack();
    for (auto* registerTrack : kSkillTracks) registerTrack();
}

void UnregisterSkillTracks() {
    for (const char* name : kSkillTrackNames) engine::TrackTypes::Unregister(name);
    DialogueClip::UnregisterTrack();
    UnregisterSkillMarkerKinds();
}

}  // namespace stalwyn
