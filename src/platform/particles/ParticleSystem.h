#pragma once
// A particle system as far as game code drives and observes it: a playback clock over `duration`
// seconds that loops or runs out. Nothing is emitted or drawn; what matters to callers is whether
// the system is playing, paused or stopped and how far it has got.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::engine {

/// Where the particles of a system live once emitted.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
/// What a system does when it stops on its own and its particles are gone.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

class ParticleSystem : public Component {
public:
    ParticleSystem() : Component("ParticleSystem") {}

    /// Seconds of one cycle.
    float duration = 5.0f;
    bool loop = true;
    /// Starts playing from the beginning each time the component is enabled.
    bool playOnAwake = true;
    /// Multiplies the game clock while the system plays on its own.
    float simulationSpeed = 1.0f;
    /// Plays on the unscaled clock, so a time scale of 0 does not hold it.
    bool useUnscaledTime = false;
    // The main module's starting values of each particle (the start size is a curve, below).
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    /// Particles emitted per second while playing, and the most alive at once.
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    /// The seed of the emission's randomness; with `useAutoRandomSeed` a new one each play.
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    /// Particles alive now: those emitted within the last start lifetime while playing; none
    /// once stopped or cleared.
    int particleCount() const;
    /// The engine's "alive": playing, paused, or holding particles (the name differs from the
    /// object's own IsAlive).
    bool particlesAlive(bool withChildren = true) const;
    bool isEmitting() const { return state_ == State::Playing; }

    /// A start value as its curve's constants: the constant, and the two ends of a random range.
    struct MinMaxCurve {
        float constant = 1.0f;
        float constantMin = 1.0f;
        float constantMax = 1.0f;
    };
    /// The size new particles start with: one curve, or one per axis when startSize3D is set.
    bool startSize3D = false;
    MinMaxCurve startSize, startSizeX, startSizeY, startSizeZ;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    /// Resumes a paused system, or starts a stopped one from the beginning.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Stops at once and rewinds; a stopped system has no particles left.
    void Stop(bool withChildren = true);
    /// Removes the particles without changing the playback state.
    void Clear(bool withChildren = true);
    /// Advances by `t` seconds (from the beginning when `restart`) and leaves the system paused,
    /// unless a non-looping system runs out on the way, which leaves it stopped.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    /// Moves the clock on; returns false when a non-looping system ran out (and stopped).
    bool Advance(float seconds);

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float emittedFor_ = 0.0f;  // seconds of emission since the last play, stop or clear
};

}  // namespace stalwyn::engine
