#include "platform/particles/ParticleSystem.h"

#include <algorithm>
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
        if (s.state_ == State::Stopped) {
            s.time_ = 0.0f;
            s.emittedFor_ = 0.0f;
        }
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
        s.emittedFor_ = 0.0f;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // The stand-in keeps no particles, so there is nothing to remove; the call stays so callers
    // read the same as against a real system.
    ForEach(withChildren, [](ParticleSystem& s) { s.emittedFor_ = 0.0f; });
}

int ParticleSystem::particleCount() const {
    if (state_ == State::Stopped || !(emissionRate > 0.0f)) return 0;
    const double alive = std::floor(static_cast<double>(emissionRate) * std::min(emittedFor_, std::max(startLifetime, 0.0f)));
    return static_cast<int>(std::clamp(alive, 0.0, static_cast<double>(std::max(maxParticles, 0))));
}

bool ParticleSystem::particlesAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return s.state_ != State::Stopped; };
    if (!withChildren || node() == nullptr) return alive(*this);
    for (const auto& system : node()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*system)) return true;
    return false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool) {
    if (!std::isfinite(t)) t = 0.0f;
    ForEach(withChildren, [t, restart](ParticleSystem& s) {
        if (restart) {
            s.time_ = 0.0f;
            s.emittedFor_ = 0.0f;
        }
        s.state_ = State::Paused;
        s.Advance(t);
    });
}

bool ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) return true;
    time_ += seconds;
    emittedFor_ += seconds;
    if (time_ < duration) return true;
    if (loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        return true;
    }
    state_ = State::Stopped;
    time_ = 0.0f;
    emittedFor_ = 0.0f;
    return false;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    state_ = State::Stopped;
    Play(false);
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * simulationSpeed);
}

}  // namespace stalwyn::engine
