/*
 * Records the animators under a node step by step, then shows the recording at whatever time is
 * asked for. SetTime and OnControlTimeStart bake on first use, and SetFrame drops the baked state
 * so that the next of these calls records again. Both leave the animators alone while the game
 * plays; BakeData itself does not check the mode.
 */
#include "sequences/skill/playback/PlaybackAnimator.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

namespace {
// Seconds per recorded step: the default 1000 frames cover about 33.3 seconds.
constexpr float kBakeStep = 1.0f / 30.0f;
}

void PlaybackAnimator::SetFrame(int32_t value) {
    if (value == frame) return;
    frame = value;
    _hasBaked = false;
}

void PlaybackAnimator::BakeData() {
    const auto animators = node()->GetComponentsInChildren<engine::Animator>(true);
    for (const auto& animator : animators) {
        animator->Rebind();
        // Visibility must not decide what gets recorded.
        animator->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
        animator->StartRecording(frame);
        // A zero step evaluates the starting pose before time advances.
        animator->Update(0.0f);
        for (int32_t i = 0; i < frame; ++i) animator->Update(kBakeStep);
        animator->StopRecording();
        animator->StartPlayback();
    }
    for (const auto& animator : animators) animator->playbackTime = animator->recorderStartTime();
    _hasBaked = true;
}

void PlaybackAnimator::OnControlTimeStart() {
    if (engine::Application::isPlaying()) return;
    if (!_hasBaked) BakeData();
    for (const auto& animator : node()->GetComponentsInChildren<engine::Animator>(true)) animator->StartPlayback();
}

void PlaybackAnimator::SetTime(double time) {
    if (!IsAlive() || engine::Application::isPlaying()) return;
    if (!_hasBaked) BakeData();
    for (const auto& animator : node()->GetComponentsInChildren<engine::Animator>(true)) {
        const float start = animator->recorderStartTime();
        const float stop = animator->recorderStopTime();
        // The time is taken as recorder time, not as an offset from start. The inner max keeps the
        // upper bound from falling below start for an empty or tiny recording, since std::clamp
        // needs ordered bounds.
        animator->playbackTime = std::clamp(static_cast<float>(time), start, std::max(start, stop - 0.0001f));
        animator->Update(0.0f);
    }
}

void RegisterPlaybackAnimatorType() {
    // Each recorded frame steps every animator below the node once, so the count is bounded.
    reflect::Class<PlaybackAnimator>("PlaybackAnimator")
        .Base<engine::Component>()
        .Property("frame", &PlaybackAnimator::Frame, &PlaybackAnimator::SetFrame)
        .Range(0, PlaybackAnimator::kMaxFrame);
}

}  // namespace stalwyn
