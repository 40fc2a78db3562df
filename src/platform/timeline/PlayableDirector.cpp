#include "platform/timeline/PlayableDirector.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace stalwyn::engine {

void PlayableDirector::Play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (!graphValid_) RebuildGraph();
    state_ = State::Playing;
}

void PlayableDirector::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void PlayableDirector::Stop() {
    const bool wasRunning = state_ != State::Stopped;
    state_ = State::Stopped;
    graphValid_ = false;
    time = 0.0;
    if (wasRunning && stopped) stopped(*this);
}

void PlayableDirector::OnEnable() {
    if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() {
    // A disabled director lets go of its graph, as the engine's player does.
    if (state_ != State::Stopped) Stop();
}

void PlayableDirector::Update() {
    if (state_ != State::Playing) return;
    time += Time::deltaTime();
    if (time < duration) return;
    switch (extrapolationMode) {
        case WrapMode::Loop:
            time = duration > 0.0 ? std::fmod(time, duration) : 0.0;
            break;
        case WrapMode::Hold:
            time = duration;
            break;
        case WrapMode::None:
            Stop();
            break;
    }
}

}  // namespace stalwyn::engine
