/*
 * Slides a node in local space from a start to an end position over a clip. The mixer factory
 * settles which node each clip asset moves, and CreateBehaviour copies that binding and the
 * positions into the playable's behaviour, so the factory has to run first. The behaviour then
 * sets the start on play, interpolates on prepared frames and sets the end on pause. The JSON
 * reader supplies the positions and the optional node reference.
 */
#include "sequences/events/TransformTrack.h"

#include <cmath>

#include "platform/json/CheckedJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn {

namespace {

// Gives null for a node that is gone or no longer alive, so callers need a single test; the
// returned pointer keeps the object held while they use it.
std::shared_ptr<engine::Node> Bound(const std::weak_ptr<engine::Node>& binding) {
    auto node = binding.lock();
    return engine::IsAlive(node) ? node : nullptr;
}

Vector3 ReadPosition(const nlohmann::json& fields, const char* key, std::string_view path) {
    // A missing key reads as the origin, whereas a list of any other length than three is an
    // error.
    const auto values = json::Get<std::vector<float>>(fields, key, std::vector<float>{0.0f, 0.0f, 0.0f}, path);
    if (values.size() != 3) json::Fail(json::Key(path, key), "expected [x, y, z]");
    for (float v : values)
        if (std::abs(v) > 1.0e6f) json::Fail(json::Key(path, key), "a coordinate beyond 1e6");
    return {values[0], values[1], values[2]};
}

std::shared_ptr<engine::PlayableAsset> ReadTransformClip(const nlohmann::json& fields, std::string_view path) {
    if (!fields.is_object()) json::Fail(path, "expected an object");
    // Keys are checked before anything is read, so a misspelt "endPosition" fails instead of
    // quietly becoming the origin.
    for (const auto& item : fields.items())
        if (item.key() != "sceneNode" && item.key() != "sceneNodePath" && item.key() != "startPosition" &&
            item.key() != "endPosition")
            json::Fail(json::Key(path, item.key().substr(0, 256)), "unknown key");
    auto asset = std::make_shared<TransformPlayableAsset>();
    asset->sceneNode.exposedName = json::Get<std::string>(fields, "sceneNode", std::string(), path);
    asset->sceneNode.defaultPath = json::Get<std::string>(fields, "sceneNodePath", std::string(), path);
    if (asset->sceneNode.exposedName.size() > 256 || asset->sceneNode.defaultPath.size() > 256)
        json::Fail(path, "a reference longer than 256 characters");
    asset->startPosition = ReadPosition(fields, "startPosition", path);
    asset->endPosition = ReadPosition(fields, "endPosition", path);
    return asset;
}

}  // namespace

std::shared_ptr<engine::PlayableBehaviour> TransformPlayableAsset::CreateBehaviour(engine::PlayableDirector&,
                                                                                   engine::Node* owner) {
    auto behaviour = std::make_shared<TransformPlayableBehaviour>();
    // Without a live owner carrying this component the pointer stays empty, and PrepareFrame then
    // skips the slide; the jumps to the start on play and to the end on pause still happen.
    if (engine::IsAlive(owner)) behaviour->timeLineEventBehaviour = owner->GetComponent<TimeLineEventBehaviour>();
    behaviour->binding = binding;
    behaviour->displayName = displayName;
    behaviour->startPosition = startPosition;
    behaviour->endPosition = endPosition;
    return behaviour;
}

void TransformPlayableBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    if (auto node = Bound(binding)) node->setLocalPosition(startPosition);
}

void TransformPlayableBehaviour::PrepareFrame(engine::Playable playable, const engine::FrameData&) {
    if (!engine::IsAlive(timeLineEventBehaviour.lock())) return;
    const auto node = Bound(binding);
    if (!node || !playable.IsValid()) return;
    const double duration = playable.graph->GetDuration(playable);
    // A clip of no length has no way between its ends; it is placed at its stop.
    if (!(duration > 0.0)) return;
    // At time 1 of a 4 second clip progress is 0.25, so a way from x = 0 to x = 8 puts the node at
    // x = 2.
    const float progress = static_cast<float>(playable.graph->GetTime(playable) / duration);
    node->setLocalPosition(startPosition + (endPosition - startPosition) * progress);
}

void TransformPlayableBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    // The last prepared frame may fall short of the full duration, so the end is set here
    // explicitly.
    if (auto node = Bound(binding)) node->setLocalPosition(endPosition);
}

std::shared_ptr<engine::PlayableBehaviour> TransformTrackAsset::CreateTrackMixer(engine::PlayableDirector& director,
                                                                                 const engine::TrackAsset& track) {
    const auto trackNode = std::dynamic_pointer_cast<engine::Node>(director.GetGenericBinding(&track));
    for (const auto& clip : track.clips) {
        auto* asset = dynamic_cast<TransformPlayableAsset*>(clip.asset.get());
        if (asset == nullptr) continue;
        asset->displayName = clip.displayName;
        auto resolved = std::dynamic_pointer_cast<engine::Node>(asset->sceneNode.Resolve(director));
        // The clip's own scene reference wins over the track's node. The binding is written even
        // when both are null, so an asset used again does not keep a node from an earlier
        // director.
        asset->binding = resolved ? resolved : trackNode;
    }
    return std::make_shared<TransformMixer>();
}

void TransformTrackAsset::RegisterTrack() {
    engine::TrackType track;
    track.name = "TransformTrackAsset";
    // The track binds a node, which is what lets CreateTrackMixer cast the generic binding to one
    // as its fallback.
    track.bindingOn = &engine::TrackTypes::NodeBinding;
    track.readClip = &ReadTransformClip;
    track.makeMixer = &TransformTrackAsset::CreateTrackMixer;
    engine::TrackTypes::Register(std::move(track));
}

}  // namespace stalwyn
