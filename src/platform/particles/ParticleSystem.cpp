#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {
constexpr float kGravity = 9.81f;

/// Where automatic seeds come from: a generator of the particles' own, so playing effects never
/// moves the shared generator other game code draws from.
Random& AutoSeeds() {
    static Random seeds(0x5eed);
    return seeds;
}
}  // namespace

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren || node() == nullptr) {
        fn(*this);
        return;
    }
    for (const auto& system : node()->GetComponentsInChildren<ParticleSystem>(true)) {
        // A sub-emitter goes with its owner, which reaches it itself.
        if (system.get() != this && engine::IsAlive(system->drivenBy_)) continue;
        fn(*system);
    }
}

std::shared_ptr<ParticleSystem> ParticleSystem::GetSubEmitterSystem(int index) const {
    if (index < 0 || index >= subEmittersCount()) return nullptr;
    return subEmitters[static_cast<size_t>(index)];
}

void ParticleSystem::Claim() {
    for (const auto& sub : subEmitters)
        if (sub && sub.get() != this) sub->drivenBy_ = sharedAs<ParticleSystem>();
}

void ParticleSystem::ClearParticles(int depth) {
    particles_.clear();
    emittedFor_ = 0.0f;
    if (depth >= kMaxSubEmitterDepth) return;
    for (const auto& sub : subEmitters)
        if (sub && sub.get() != this) sub->ClearParticles(depth + 1);
}

void ParticleSystem::Rewind(int depth) {
    time_ = 0.0f;
    emittedFor_ = 0.0f;
    emitDebt_ = 0.0;
    ranOut_ = false;
    particles_.clear();
    if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, kReservedParticles)));
    if (useAutoRandomSeed) randomSeed = AutoSeeds().Next();
    random_.InitState(static_cast<int32_t>(randomSeed));
    if (depth >= kMaxSubEmitterDepth) return;
    Claim();
    for (const auto& sub : subEmitters)
        if (sub && sub.get() != this) sub->Rewind(depth + 1);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Stopped) s.Rewind();
        s.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

void ParticleSystem::StopNow(int depth) {
    state_ = State::Stopped;
    time_ = 0.0f;
    emittedFor_ = 0.0f;
    emitDebt_ = 0.0;
    ranOut_ = false;
    particles_.clear();
    if (depth >= kMaxSubEmitterDepth) return;
    for (const auto& sub : subEmitters)
        if (sub && sub.get() != this) sub->StopNow(depth + 1);
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.StopNow(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.ClearParticles(); });
}

bool ParticleSystem::particlesAlive(bool withChildren) const {
    // A sub-emitter lives by its particles alone: its owner plays it.
    auto alive = [](const ParticleSystem& s) {
        return (s.state_ != State::Stopped && !engine::IsAlive(s.drivenBy_)) || !s.particles_.empty();
    };
    if (!withChildren || node() == nullptr) return alive(*this);
    for (const auto& system : node()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*system)) return true;
    return false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool /*fixedTimeStep*/) {
    // Motion follows from each particle's age and births from the emission rate, so cutting the
    // time into fixed steps would give the same particles: one step serves both.
    if (!std::isfinite(t)) t = 0.0f;
    ForEach(withChildren, [t, restart](ParticleSystem& s) {
        if (restart) s.Rewind();
        else if (s.ranOut_) return;  // a system that ran out waits for a restart
        else if (s.state_ == State::Stopped) s.Rewind();
        s.state_ = State::Paused;
        s.Advance(t);
    });
}

Vector3 ParticleSystem::PositionAt(const Particle& p, float age) const {
    const Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    return p.origin + p.velocity * age + 0.5f * gravity * age * age;
}

void ParticleSystem::Feed(ParticleSystemSubEmitterType type, Vector3 at, float age, int depth, int& births) {
    if (subEmitters.empty() || subEmitterType != type || depth >= kMaxSubEmitterDepth) return;
    const int count = std::min(subEmitterEmitCount, kMaxSubEmitterEmitCount);
    for (const auto& sub : subEmitters) {
        // A system being moved on (up a chain that loops back) takes nothing until it is done.
        if (!sub || sub.get() == this || !sub->IsAlive() || sub->aging_) continue;
        for (int i = 0; i < count; ++i)
            if (!sub->Spawn(at, age, depth + 1, births)) break;
    }
}

bool ParticleSystem::Spawn(Vector3 origin, float age, int depth, int& births) {
    if (births <= 0 || static_cast<int>(particles_.size()) >= std::min(maxParticles, kMaxParticles)) return false;
    --births;
    Particle p;
    p.origin = origin;
    p.lifetime = std::max(startLifetime, 0.0f);
    // A direction on the unit sphere from two draws.
    const float z = random_.Range(-1.0f, 1.0f);
    const float angle = random_.Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    p.velocity = Vector3(r * std::cos(angle), r * std::sin(angle), z) * startSpeed;
    Feed(ParticleSystemSubEmitterType::Birth, origin, age, depth, births);
    if (age >= p.lifetime) {
        Feed(ParticleSystemSubEmitterType::Death, PositionAt(p, p.lifetime), age - p.lifetime, depth, births);
        return true;
    }
    p.age = age;
    p.position = PositionAt(p, age);
    particles_.push_back(p);
    return true;
}

void ParticleSystem::AgeParticles(float seconds, int depth, int& births) {
    // A system met again down a chain that loops back is already being moved on.
    aging_ = true;
    if (depth < kMaxSubEmitterDepth)
        for (const auto& sub : subEmitters)
            if (sub && !sub->aging_ && sub->IsAlive()) {
                sub->AgeParticles(seconds, depth + 1, births);
                sub->time_ += seconds;
                if (sub->duration > 0.0f) sub->time_ = std::fmod(sub->time_, sub->duration);
            }
    // Survivors keep their birth order, so the buffer is the same however time was cut.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            Feed(ParticleSystemSubEmitterType::Death, PositionAt(p, p.lifetime), p.age - p.lifetime, depth, births);
            continue;
        }
        p.position = PositionAt(p, p.age);
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    aging_ = false;
}

bool ParticleSystem::Advance(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return true;
    const bool cycles = loop && duration > 0.0f;
    const float emitFor = cycles ? seconds : std::clamp(duration - time_, 0.0f, seconds);
    int births = kMaxBirthsPerStep;
    AgeParticles(seconds, 0, births);
    const double rate = std::min(emissionRate, kMaxEmissionRate);
    if (rate > 0.0 && emitFor > 0.0f) {
        // Births fall where the owed count crosses a whole particle; each is aged from there.
        // When more are due than the step's births allow, the earliest are dropped: they are the
        // ones that would have died first.
        const double owed = emitDebt_ + rate * emitFor;
        const double due = std::floor(owed);
        const int made = static_cast<int>(std::min(due, static_cast<double>(std::max(births, 0))));
        const double first = due - made;  // births before this one are dropped
        for (int i = 1; i <= made; ++i) {
            const double bornAt = (first + i - emitDebt_) / rate;
            Spawn(Vector3(0.0f), static_cast<float>(seconds - bornAt), 0, births);
        }
        emitDebt_ = owed - due;
    }
    time_ += seconds;
    emittedFor_ += seconds;
    if (time_ < duration) return true;
    if (cycles) {
        time_ = std::fmod(time_, duration);
        return true;
    }
    state_ = State::Stopped;
    time_ = 0.0f;
    emittedFor_ = 0.0f;
    ranOut_ = true;
    ClearParticles();
    return false;
}

void ParticleSystem::OnEnable() {
    Claim();
    if (!playOnAwake || engine::IsAlive(drivenBy_)) return;
    state_ = State::Stopped;
    Play(false);
}

void ParticleSystem::Update() {
    if (state_ != State::Playing || engine::IsAlive(drivenBy_)) return;
    Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
            std::clamp(simulationSpeed, 0.0f, kMaxSimulationSpeed));
}

void ParticleSystem::OnObjectDestroyed() {
    // Sub-emitters may point back up the chain; let go of them so nothing keeps the other alive.
    subEmitters.clear();
    particles_.clear();
    Component::OnObjectDestroyed();
}

}  // namespace stalwyn::engine
