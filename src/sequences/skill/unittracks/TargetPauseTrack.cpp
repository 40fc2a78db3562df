/*
 * Registers a track whose clips carry no fields of their own, so the reader lists no keys and
 * returns a plain clip with nothing to fill in.
 */
#include "sequences/skill/unittracks/TargetPauseTrack.h"

#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

std::shared_ptr<engine::PlayableAsset> ReadTargetPause(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {});
    return std::make_shared<TargetPauseClip>();
}

}  // namespace

void TargetPauseClip::RegisterTrack() {
    engine::TrackTypes::Register(DTBaseTrackAsset::Kind("TargetPauseTrack", &ReadTargetPause));
}

}  // namespace stalwyn
