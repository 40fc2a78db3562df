/*
 * Reads effect clips of sequence files into ParticleSystemClip assets and adds new ones for the
 * editor, and registers the track kind that ties these steps together. Loading goes through the
 * reader given to TrackTypes, while CreateClip builds a default asset, appends it and lets
 * OnCreateClip choose its parent. Both paths end the asset's setup with OnEnable. The functions
 * keep no state of their own; RegisterTrack makes the reader reachable, since it is local to this
 * file.
 */
#include "sequences/skill/effects/ParticleSystemTrack.h"

#include <string>

#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillJson.h"
#include "sequences/skill/effects/ParticleSystemClip.h"

namespace stalwyn {

namespace {

namespace sj = skilljson;

/// A text the clip takes under its field's name or under the shorter name earlier files use, not
/// under both.
std::string EitherText(const nlohmann::json& fields, const char* name, const char* shortName, std::string_view path) {
    // The short name serves as the fallback even when neither key is present, so a missing text is
    // handled by the lookup of the short key.
    if (fields.contains(name) && fields.contains(shortName))
        json::Fail(json::Key(path, name), std::string("given together with \"") + shortName + "\"");
    return fields.contains(name) ? sj::Text(fields, name, path) : sj::Text(fields, shortName, path);
}

std::shared_ptr<engine::PlayableAsset> ReadEffectClip(const nlohmann::json& fields, std::string_view path) {
    // This list has to stay in step with the reads below: a new field needs its key here too, with
    // the exact spelling that its read uses.
    sj::OnlyKeys(fields, path,
                 {"parentSceneNode", "parentSceneNodePath", "parent", "parentPath", "template", "offset", "rotOffset", "scale", "fixedPosition", "fixedRotation",
                  "isfullyFollow", "isIgnorePointRot", "isFollowCamera", "isApplyPause", "isNotDestroy",
                  "isNoToLayer", "mirrorView", "updateParticle", "particleRandomSeed", "updateITimeControl",
                  "searchHierarchy", "updateAnimatior", "postPlayback"});
    auto clip = std::make_shared<ParticleSystemClip>();
    clip->parentSceneNode.exposedName = EitherText(fields, "parentSceneNode", "parent", path);
    clip->parentSceneNode.defaultPath = EitherText(fields, "parentSceneNodePath", "parentPath", path);
    clip->templateLocation = sj::Text(fields, "template", path);
    // The three vectors take the values of the freshly made clip as their defaults, so a changed
    // initial value in the clip type also changes what files without these keys load as.
    clip->offset = sj::Vec3(fields, "offset", clip->offset, path);
    clip->rotOffset = sj::Vec3(fields, "rotOffset", clip->rotOffset, path);
    clip->scale = sj::Vec3(fields, "scale", clip->scale, path);
    clip->fixedPosition = sj::Bool(fields, "fixedPosition", false, path);
    clip->fixedRotation = sj::Bool(fields, "fixedRotation", false, path);
    clip->isfullyFollow = sj::Bool(fields, "isfullyFollow", false, path);
    clip->isIgnorePointRot = sj::Bool(fields, "isIgnorePointRot", false, path);
    clip->isFollowCamera = sj::Bool(fields, "isFollowCamera", false, path);
    clip->isApplyPause = sj::Bool(fields, "isApplyPause", false, path);
    // Despite its name this is a number and not a flag; without the key it is 0.
    clip->isNotDestroy = sj::Number(fields, "isNotDestroy", 0.0f, path, -86400.0, 86400.0);
    clip->isNoToLayer = sj::Bool(fields, "isNoToLayer", false, path);
    // The bounds 0 to 2 go with the cast: a new enum value needs a wider range here before files
    // can use it.
    clip->mirrorView = static_cast<MirrorViewEnum>(sj::Int(fields, "mirrorView", 0, path, 0, 2));
    clip->updateParticle = sj::Bool(fields, "updateParticle", true, path);
    // The lower bound 0 keeps the cast to unsigned from wrapping a negative number into a huge
    // seed.
    clip->particleRandomSeed = static_cast<uint32_t>(
        sj::Int(fields, "particleRandomSeed", 0, path, 0, ParticleSystemClip::k_MaxRandInt - 1));
    clip->updateITimeControl = sj::Bool(fields, "updateITimeControl", true, path);
    clip->searchHierarchy = sj::Bool(fields, "searchHierarchy", true, path);
    clip->updateAnimatior = sj::Bool(fields, "updateAnimatior", true, path);
    clip->postPlayback = static_cast<ActivationPostPlayback>(sj::Int(fields, "postPlayback", 2, path, 0, 2));
    // Runs last so that enabling sees the values from the file and not the defaults.
    clip->OnEnable();
    return clip;
}

}  // namespace

std::shared_ptr<engine::PlayableBehaviour> ParticleSystemTrack::CreateTrackMixer(engine::PlayableDirector&,
                                                                                 const engine::TrackAsset&) {
    return std::make_shared<ParticleSystemMixerBehaviour>();
}

// Does nothing for a track that is not directly inside a group. For a track in group "B" that
// itself lies in group "A", the hook is asked with ("B", "A", -1); if "B" is the outermost group,
// with ("B", "B", -1).
void ParticleSystemTrack::OnCreateClip(const engine::TrackAsset& track, engine::TimelineClip& clip) {
    const engine::TrackAsset* group = track.parent();
    if (group == nullptr || !group->isGroup()) return;
    const engine::TrackAsset* top = group;
    while (top->parent() != nullptr && top->parent()->isGroup()) top = top->parent();
    // Without a hook the clip keeps the parent reference it came with.
    if (!SkillEditorAgent::GetParentNodeHandle) return;
    const auto node = SkillEditorAgent::GetParentNodeHandle(group->name(), top->name(), -1);
    if (auto effect = std::dynamic_pointer_cast<ParticleSystemClip>(clip.asset)) {
        // The reset comes before the assignment because it replaces the whole reference: name and
        // path go, and the node from the hook is then its one source.
        effect->parentSceneNode = NodeReference{};
        effect->parentSceneNode.defaultValue = node;
    }
}

engine::TimelineClip& ParticleSystemTrack::CreateClip(engine::TrackAsset& track) {
    auto asset = std::make_shared<ParticleSystemClip>();
    asset->OnEnable();
    engine::TimelineClip clip;
    // The end is taken before the new clip is pushed, so the clip starts where the existing ones
    // stop.
    clip.start = track.end();
    clip.duration = asset->duration();
    clip.displayName = asset->name();
    clip.asset = asset;
    // The local clip is moved from here, so the parent step must work on the stored element,
    // track.clips.back().
    track.clips.push_back(std::move(clip));
    OnCreateClip(track, track.clips.back());
    return track.clips.back();
}

void ParticleSystemTrack::RegisterTrack() {
    engine::TrackType type;
    type.name = kName;
    type.bindingOn = &engine::TrackTypes::NodeBinding;
    type.readClip = &ReadEffectClip;
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

}  // namespace stalwyn
