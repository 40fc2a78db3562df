/*
 * Plays audio clips on a timeline track. RegisterTrack gives the engine two functions: one finds
 * the AudioSource on a node, the other turns a clip's JSON fields into a checked
 * AudioPlayableAsset. That asset creates the behaviour that starts the source on a playing frame,
 * sets its volume on each processed frame and stops it on pause.
 */
#include "sequences/AudioTrack.h"

#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/media/AudioSource.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn {

namespace {

class AudioClipBehaviour : public engine::PlayableBehaviour {
public:
    explicit AudioClipBehaviour(AudioPlayableAsset& asset) : asset_(asset) {}

    void ProcessFrame(engine::Playable, const engine::FrameData& frame, engine::Object* playerData) override {
        auto* source = dynamic_cast<media::AudioSource*>(playerData);
        if (source == nullptr) return;
        // source_ is empty until the first playing frame and again after a pause, so Play runs
        // once per start and later frames only adjust the volume.
        if (!source_.lock() && frame.effectivePlayState == engine::PlayState::Playing) {
            // The resolved clip is kept across pauses; one that did not resolve is tried again at
            // the next start.
            if (!clip_) clip_ = std::dynamic_pointer_cast<media::AudioClip>(
                            engine::PlayableDirector::ResolveAsset(asset_.clipLocation, keep_));
            source_ = std::static_pointer_cast<media::AudioSource>(source->shared_from_this());
            if (clip_) source->setClip(clip_);
            source->loop = asset_.loop;
            source->Play();
        }
        // The clip's volume is scaled by its blend weight: 0.5 at weight 0.5 gives 0.25.
        source->setVolume(asset_.volume * frame.weight);
    }
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override {
        if (auto source = source_.lock(); engine::IsAlive(source)) source->Stop();
        source_.reset();
    }

private:
    // Held by reference, so the asset must outlive the behaviour.
    AudioPlayableAsset& asset_;
    std::shared_ptr<media::AudioClip> clip_;
    std::shared_ptr<void> keep_;
    std::weak_ptr<media::AudioSource> source_;
};

std::shared_ptr<engine::Object> SourceOn(engine::Node& node) { return node.GetComponent<media::AudioSource>(); }

std::shared_ptr<engine::PlayableAsset> ReadAudio(const nlohmann::json& fields, std::string_view path) {
    if (!fields.is_object()) json::Fail(path, "expected an object");
    // Unknown keys fail, so a misspelt "volume" is reported instead of silently leaving the
    // default.
    for (const auto& item : fields.items())
        if (item.key() != "clip" && item.key() != "volume" && item.key() != "loop")
            json::Fail(json::Key(path, item.key().substr(0, 256)), "unknown key");
    auto asset = std::make_shared<AudioPlayableAsset>();
    asset->clipLocation = json::Get<std::string>(fields, "clip", std::string(), path);
    if (asset->clipLocation.size() > 256) json::Fail(json::Key(path, "clip"), "longer than 256 characters");
    asset->volume = json::Get<float>(fields, "volume", 1.0f, path);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(asset->volume >= 0.0f && asset->volume <= 1.0f)) json::Fail(json::Key(path, "volume"), "expected 0 to 1");
    asset->loop = json::Get<bool>(fields, "loop", false, path);
    return asset;
}

}  // namespace

std::shared_ptr<engine::PlayableBehaviour> AudioPlayableAsset::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    return std::make_shared<AudioClipBehaviour>(*this);
}

void AudioPlayableAsset::RegisterTrack() {
    engine::TrackType audio;
    audio.name = "Audio";
    audio.targetType = "AudioSource";
    audio.bindingOn = &SourceOn;
    audio.readClip = &ReadAudio;
    engine::TrackTypes::Register(std::move(audio));
}

}  // namespace stalwyn
