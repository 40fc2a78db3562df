#pragma once
// The audio track kind ("Audio"): a track binds an AudioSource; while one of its clips is active
// and the sequence plays, the source plays the clip's sound (loaded by package location) at the
// clip's volume times its weight, and stops when the clip stops.
#include <memory>
#include <string>

#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

class AudioPlayableAsset : public engine::PlayableAsset {
public:
    std::string clipLocation;
    float volume = 1.0f;
    bool loop = false;
    uint32_t clipCaps() const override { return engine::kClipCapsLooping; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// Registers the track kind (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
