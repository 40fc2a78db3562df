#pragma once
// A component beside an audio source on the same node, with a clip of its own loaded by bundle
// and name through the asset facade. It holds that load's id and gives it back exactly once:
// when it loads or is given another clip, when Release is called, in the first frame its source
// neither plays nor loops, or when it is destroyed (with its node or its scene).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/media/AudioSource.h"

namespace stalwyn {

class StalwynAudioSource : public engine::Component {
public:
    StalwynAudioSource() : Component("StalwynAudioSource") {}

    int priority() const;
    void setPriority(int priority);
    bool loop() const;
    void setLoop(bool loop);
    float pitch() const;
    void setPitch(float pitch);
    float volume() const;
    void setVolume(float volume);

    /// Gives back the id it holds, loads the clip synchronously and assigns it.
    void Load(const std::string& assetPackName, const std::string& assetName);
    void Release();
    void SetClip(std::shared_ptr<media::AudioClip> clip);
    void Play();
    void Stop();
    void Pause();
    void Resume();

    int64_t assetId() const { return assetId_; }
    const std::shared_ptr<media::AudioSource>& source() const { return source_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The source of the node, taken at creation (added when the node has none).
    media::AudioSource* Source();

    std::shared_ptr<media::AudioSource> source_;
    int64_t assetId_ = 0;
};

}  // namespace stalwyn
