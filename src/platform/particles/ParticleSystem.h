#pragma once
// A particle system: a playback clock over `duration` seconds that loops or runs out, and the
// particles it emits on the way. Particles are born at `emissionRate` a second, leave the
// system's origin in a direction drawn from the system's seeded generator at `startSpeed`, fall
// by `gravityModifier` and die after `startLifetime`; sub-emitter systems take particles where
// this system's particles are born or die. Motion is worked out from each particle's age and
// births from the emission rate, so a system simulated over the same time from the same seed
// holds the same particles (to rounding) however the time was cut into steps, and exactly the
// same ones for the same steps. Nothing is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/math/Random.h"

namespace stalwyn::engine {

/// Where the particles of a system live once emitted.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
/// What a system does when it stops on its own and its particles are gone.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
/// When a sub-emitter takes particles from its owner's particles.
enum class ParticleSystemSubEmitterType { Birth = 0, Death = 1 };

struct Particle {
    /// Where the particle was born, its starting velocity, and where it is now (all in the
    /// system's space).
    Vector3 origin{0.0f};
    Vector3 velocity{0.0f};
    Vector3 position{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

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
    /// Gravity's pull on the particles as a share of the engine's 9.81 units per second squared.
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    /// Particles emitted per second while playing, and the most alive at once.
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    /// The seed of the system's randomness; with `useAutoRandomSeed` a new one at each start.
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    /// The systems fed by this one's particles (its sub-emitter module). A sub-emitter does not
    /// emit on its own: its owner moves its particles along with its own.
    std::vector<std::shared_ptr<ParticleSystem>> subEmitters;
    ParticleSystemSubEmitterType subEmitterType = ParticleSystemSubEmitterType::Death;
    /// Particles a sub-emitter takes at each birth or death.
    int subEmitterEmitCount = 1;
    int subEmittersCount() const { return static_cast<int>(subEmitters.size()); }
    /// The sub-emitter at `index`, or null.
    std::shared_ptr<ParticleSystem> GetSubEmitterSystem(int index) const;

    /// Particles alive now.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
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
    /// Stops emitting at once, removes every particle and rewinds.
    void Stop(bool withChildren = true);
    /// Removes the particles without changing the playback state.
    void Clear(bool withChildren = true);
    /// Advances by `t` seconds (from the beginning when `restart`) and leaves the system paused,
    /// unless a non-looping system runs out on the way, which leaves it stopped; a system that
    /// ran out stays so until it is restarted or played. `fixedTimeStep` is taken for the
    /// engine's form: particles come out the same with or without fixed steps.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    /// Sub-emitter chains followed at most this deep (a chain that loops back ends there).
    static constexpr int kMaxSubEmitterDepth = 8;
    /// Particles a system makes room for when it starts, so playing allocates nothing.
    static constexpr int kReservedParticles = 1024;
    /// What content and scripts may ask of one system: a game's effects stay far below.
    static constexpr int kMaxParticles = 100000;
    static constexpr float kMaxEmissionRate = 100000.0f;
    static constexpr float kMaxSimulationSpeed = 100.0f;
    static constexpr int kMaxSubEmitterEmitCount = 1000;
    /// Particles one step of a system makes at most, its sub-emitters' included, whatever the
    /// values and the length of the step: births beyond are dropped.
    static constexpr int kMaxBirthsPerStep = 65536;

protected:
    void OnEnable() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    /// Moves the clock and the particles on; returns false when a non-looping system ran out
    /// (and stopped).
    bool Advance(float seconds);
    /// Back to the start of a cycle: no particles, the generator at the seed (a fresh seed with
    /// useAutoRandomSeed), the sub-emitters likewise.
    void Rewind(int depth = 0);
    void ClearParticles(int depth = 0);
    /// Stopped, rewound and empty, the sub-emitters likewise.
    void StopNow(int depth = 0);
    /// Marks the sub-emitters as driven by this system.
    void Claim();
    /// Ages the sub-emitters' particles, then this system's (deaths feed Death sub-emitters).
    /// `births` is what is left of the step's births; each one made takes one.
    void AgeParticles(float seconds, int depth, int& births);
    /// A new particle born `age` seconds ago at `origin`; it may already have died. False when
    /// there was no room or no birth left.
    bool Spawn(Vector3 origin, float age, int depth, int& births);
    void Feed(ParticleSystemSubEmitterType type, Vector3 at, float age, int depth, int& births);
    Vector3 PositionAt(const Particle& p, float age) const;

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float emittedFor_ = 0.0f;  // seconds of emission since the last play, stop or clear
    double emitDebt_ = 0.0;    // particles owed to the emission rate, below one
    bool ranOut_ = false;
    bool aging_ = false;
    Random random_;
    std::vector<Particle> particles_;
    std::weak_ptr<ParticleSystem> drivenBy_;
};

}  // namespace stalwyn::engine
