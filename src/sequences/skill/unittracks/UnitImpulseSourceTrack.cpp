/*
 * Shakes the enemy preview units by firing one impulse per clip play. CreateBehaviour finds or
 * adds the impulse source on the battle scene's root and binds it; OnBehaviourPlay writes the
 * clip's noise into that source, readies a listener on each enemy unit and fires last. The clips
 * share the one source, so each play overwrites the settings of the play before. OnGraphStop
 * switches the listeners off again.
 */
#include "sequences/skill/unittracks/UnitImpulseSourceTrack.h"

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Node.h"
#include "platform/timeline/TrackTypes.h"
#include "platform/vcam/Impulse.h"
#include "platform/vcam/Noise.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillJson.h"
#include "sequences/skill/units/UnitEditorImpulseListener.h"

namespace stalwyn {

namespace {

std::shared_ptr<engine::PlayableAsset> ReadUnitImpulse(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"amplitude", "frequency", "xConstant", "yConstant", "zConstant"});
    auto clip = std::make_shared<UnitImpulseSourceClip>();
    clip->amplitude = skilljson::Vec3(fields, "amplitude", Vector3(0.0f), path);
    clip->frequency = skilljson::Vec3(fields, "frequency", Vector3(0.0f), path);
    clip->xConstant = skilljson::Bool(fields, "xConstant", false, path);
    clip->yConstant = skilljson::Bool(fields, "yConstant", false, path);
    clip->zConstant = skilljson::Bool(fields, "zConstant", false, path);
    return clip;
}

// Null both for a source that has expired and for one still referenced but no longer alive.
std::shared_ptr<vcam::CameraRigImpulseSource> LiveSource(const std::weak_ptr<vcam::CameraRigImpulseSource>& source) {
    auto locked = source.lock();
    return locked && locked->IsAlive() ? locked : nullptr;
}

}  // namespace

void UnitImpulseSourceBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData&) {
    auto source = LiveSource(m_TrackBinding);
    if (!source || playable.graph == nullptr) return;
    auto squad = SkillEditorAgent::EnemyControl();
    // All checks come before the first write, so a play without a live squad leaves the shared
    // source as it was.
    if (!squad || !squad->IsAlive()) return;
    // A new profile for each play keeps this clip's values out of the profile an earlier clip
    // handed to the source.
    auto noise = std::make_shared<vcam::NoiseSettings>();
    vcam::TransformNoiseParams axes;
    // The order is frequency, amplitude, constant flag. The first two are both floats, so swapping
    // them would still compile.
    axes.X = {frequency.x, amplitude.x, xConstant};
    axes.Y = {frequency.y, amplitude.y, yConstant};
    axes.Z = {frequency.z, amplitude.z, zConstant};
    noise->PositionNoise.push_back(axes);
    auto& definition = source->m_ImpulseDefinition;
    definition.m_RawSignal = std::move(noise);
    // The shake lasts to the clip's end however late the clip was entered.
    sustainTime = static_cast<float>(playable.graph->GetDuration(playable)) -
                  static_cast<float>(playable.graph->GetTime(playable));
    // A 0.2 s clip entered at 0.05 s sustains for 0.15 s.
    definition.m_SustainTime = sustainTime;
    definition.m_Randomize = false;
    definition.m_ImpulseChannel = kChannel;
    // One unit straight down; GenerateImpulse below is given no velocity of its own.
    source->m_DefaultVelocity = Vector3(0.0f, -1.0f, 0.0f);
    squad->ExecuteGoAct([](engine::Node& unit) {
        auto listener = unit.GetComponent<UnitEditorImpulseListener>();
        if (!listener) listener = unit.AddComponent<UnitEditorImpulseListener>();
        // A listener left over from an earlier run was disabled by OnGraphStop, so it has to be
        // enabled again, not just found.
        listener->setEnabled(true);
        listener->m_ChannelMask = kChannel;
        listener->m_Gain = 1.0f;
    });
    // Fires only after the definition is complete and the listeners are on the channel.
    source->GenerateImpulse();
}

void UnitImpulseSourceBehaviour::OnGraphStop(engine::Playable) {
    if (!LiveSource(m_TrackBinding)) return;
    auto squad = SkillEditorAgent::EnemyControl();
    if (!squad || !squad->IsAlive()) return;
    // The listeners are disabled but stay on the units, so the next play reuses them instead of
    // adding more.
    squad->ExecuteGoAct([](engine::Node& unit) {
        if (auto listener = unit.GetComponent<UnitEditorImpulseListener>()) listener->setEnabled(false);
    });
}

std::shared_ptr<engine::PlayableBehaviour> UnitImpulseSourceClip::CreateBehaviour(engine::PlayableDirector&,
                                                                                  engine::Node*) {
    // Starts as a copy of the template. Without a live scene root it is returned with no source
    // bound, which makes both its play and its graph stop do nothing.
    auto behaviour = std::make_shared<UnitImpulseSourceBehaviour>(template_);
    auto root = SkillEditorAgent::BattleSceneRoot();
    if (!root || !root->IsAlive()) return behaviour;
    auto source = root->GetComponent<vcam::CameraRigImpulseSource>();
    if (!source) source = root->AddComponent<vcam::CameraRigImpulseSource>();
    // Set on every build, for a source already on the root as well as for a new one.
    source->m_ImpulseDefinition.m_ImpulseType = vcam::ImpulseTypes::Legacy;
    behaviour->m_TrackBinding = source;
    behaviour->amplitude = amplitude;
    behaviour->frequency = frequency;
    behaviour->xConstant = xConstant;
    behaviour->yConstant = yConstant;
    behaviour->zConstant = zConstant;
    return behaviour;
}

void UnitImpulseSourceClip::RegisterTrack() {
    engine::TrackTypes::Register(DTBaseTrackAsset::Kind("UnitImpulseSourceTrack", &ReadUnitImpulse));
}

}  // namespace stalwyn
