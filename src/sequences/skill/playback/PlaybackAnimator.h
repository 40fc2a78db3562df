#pragma once
// Makes the animators of an effect template follow the sequence time exactly in edit mode: they
// are recorded ("baked") over a number of frames at 30 a second once, and afterwards shown at
// the recorded time instead of running. While the game plays the animators run as usual.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

class PlaybackAnimator : public engine::Component, public engine::ITimeControl {
public:
    /// The most frames content may ask to record (an hour at 30 a second).
    static constexpr int32_t kMaxFrame = 108000;

    PlaybackAnimator() : Component("PlaybackAnimator") {}

    int32_t Frame() const { return frame; }
    /// A different count makes the next use record again.
    void SetFrame(int32_t value);
    bool hasBaked() const { return _hasBaked; }

    void SetTime(double time) override;
    void OnControlTimeStart() override;
    void OnControlTimeStop() override {}
    /// Records every animator of the node and below (inactive ones too), in both modes.
    void BakeData();

private:
    int32_t frame = 1000;
    bool _hasBaked = false;
};

/// Registers the component for content: `frame`, the number of frames recorded.
void RegisterPlaybackAnimatorType();

}  // namespace stalwyn
