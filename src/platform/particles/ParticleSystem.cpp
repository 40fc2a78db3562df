#include "platform/particles/ParticleSystem.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren || node() == nullptr) {
        fn(*this);
        return;
    }
    for (const auto& system : node()->GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Stopped) s.time_ = 0.0f;
        s.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.state_ = State::Stopped;
        s.time_ = 0.0f;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // The stand-in keeps no particles, so there is nothing to remove; the call stays so callers
    // read the same as against a real system.
    ForEach(withChildren, [](ParticleSystem&) {});
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& s) {
        if (restart) s.time_ = 0.0f;
        s.state_ = State::Paused;
        s.Advance(t);
    });
}

bool ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) return true;
    time_ += seconds;
    if (time_ < duration) return true;
    if (loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        return true;
    }
    state_ = State::Stopped;
    time_ = 0.0f;
    return false;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    state_ = State::Stopped;
    Play(false);
}

void ParticleSystem::Update() {
    if (state_ == State::Playing) Advance(Time::deltaTime() * simulationSpeed);
}

}  // namespace stalwyn::engine
