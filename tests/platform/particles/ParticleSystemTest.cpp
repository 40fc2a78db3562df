// The particle clock: playing on the game clock, running out or looping, the explicit controls,
// and children following their parent; the particles: seeded, the same however time is cut,
// feeding sub-emitters.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesLibrary.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using engine::ParticleSystem;

// Fixture for systems driven either by game frames through Step or directly through Simulate.
class ParticleSystemTest : public EngineTest {
protected:
    // Built on an inactive node so the settings are in place before the system first wakes.
    std::shared_ptr<ParticleSystem> Make(float duration, bool loop, bool playOnAwake,
                                         const Node::Ptr& parent = nullptr) {
        auto node = Node::Create("Fx", parent);
        node->SetActive(false);
        auto system = node->AddComponent<ParticleSystem>();
        system->duration = duration;
        system->loop = loop;
        system->playOnAwake = playOnAwake;
        // Activation is where playOnAwake takes effect, so such a system is already playing when
        // Make returns, and the first Step moves its clock.
        node->SetActive(true);
        return system;
    }
};

// One row of the clock table: how the system is set up, how many frames pass, and the state and
// time expected after them.
struct ClockCase {
    const char* name;
    bool loop;
    bool playOnAwake;
    int frames;  // of 0.25 s on a 1 s system
    bool playing;
    float time;
};

class ParticleClock : public ParticleSystemTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ParticleClock, FollowsTheGameClock) {
    const ClockCase& c = GetParam();
    auto system = Make(1.0f, c.loop, c.playOnAwake);
    Step(c.frames, 0.25f);
    EXPECT_EQ(system->isPlaying(), c.playing);
    // A system that is not playing must be stopped here, not paused.
    EXPECT_EQ(system->isStopped(), !c.playing);
    EXPECT_FLOAT_EQ(system->time(), c.time);
}

// Four frames add up to exactly 1 s, which ends a system that does not loop and puts its time back
// to 0 instead of leaving it at 1. With looping, five frames make 1.25 s, which wraps to 0.25. The
// last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleClock,
    ::testing::Values(ClockCase{"OnceUnderway", false, true, 3, true, 0.75f},
                      ClockCase{"OnceRunsOutAtItsDuration", false, true, 4, false, 0.0f},
                      ClockCase{"LoopWrapsAround", true, true, 5, true, 0.25f},
                      ClockCase{"NoPlayOnAwakeStaysStopped", true, false, 3, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, PausedAndZeroTimeScaleHoldTheClock) {
    auto system = Make(1.0f, false, true);
    Step(1, 0.25f);
    system->Pause();
    Step(2, 0.25f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
    // Play after Pause goes on from 0.25 s; it does not start over.
    system->Play();
    // A time scale of 0 stops the clock without changing the state, so the system still counts as
    // playing, unlike after Pause.
    engine::Time::setTimeScale(0.0f);
    Step(2, 0.25f);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
}

TEST_F(ParticleSystemTest, SimulateLeavesTheSystemPausedUnlessItRanOut) {
    auto system = Make(1.0f, false, false);
    // Simulate restarts by default, then advances by the given time. Passing false as the third
    // argument continues from the current time instead.
    system->Simulate(0.5f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
    system->Simulate(0.25f, true, false);
    EXPECT_FLOAT_EQ(system->time(), 0.75f);
    // The 0.75 s reached so far is thrown away, so the time is 0.25 and not 1.0.
    system->Simulate(0.25f);  // restart
    EXPECT_FLOAT_EQ(system->time(), 0.25f);
    // 0.25 + 0.75 reaches the duration of 1 s, and a system that does not loop then ends stopped
    // instead of paused.
    system->Simulate(0.75f, true, false);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, StopAndPlayReachChildrenOnlyWhenAsked) {
    auto parent = Make(1.0f, true, true);
    auto child = Make(1.0f, true, true, parent->nodeShared());
    Step(1, 0.25f);
    // The argument says whether children are included. It defaults to true, as the plain Stop and
    // Play calls below show.
    parent->Stop(false);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_TRUE(child->isStopped());
    EXPECT_FLOAT_EQ(child->time(), 0.0f);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Clear leaves the play state alone, unlike Stop.
    child->Clear();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ShowingItAgainReplaysFromTheStart) {
    auto system = Make(1.0f, false, true);
    Step(4, 0.25f);
    ASSERT_TRUE(system->isStopped());
    // Hiding and showing the node triggers playOnAwake again, even though the system had already
    // run out.
    system->node()->SetActive(false);
    system->node()->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(system->time(), 0.0f);
}

TEST_F(ParticleSystemTest, OnTheUnscaledClockASystemPlaysThroughATimeScaleOfZero) {
    auto held = Make(5.0f, true, true);
    auto free = Make(5.0f, true, true);
    // The flag is set after the system woke and still counts, because it matters when a frame
    // advances the clock. Four frames of 0.125 s then give 0.5 s, while the other system stays at
    // 0.
    free->useUnscaledTime = true;
    engine::Time::setTimeScale(0.0f);
    Step(4, 0.125f);
    engine::Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(held->time(), 0.0f);
    EXPECT_FLOAT_EQ(free->time(), 0.5f);
}

// Systems that hold particles to compare: a burst that lives 0.5 s at 20 a second, seeded.
class ParticleMotion : public ParticleSystemTest {
protected:
    // Neither looping nor playing on awake, so only explicit calls move it. The settings below are
    // made after the node woke, which works because a run starts later, with Simulate or Play.
    std::shared_ptr<ParticleSystem> Seeded(uint32_t seed, const Node::Ptr& parent = nullptr) {
        auto system = Make(2.0f, false, false, parent);
        // With the automatic seed on, a start would overwrite randomSeed and no two runs could be
        // compared.
        system->useAutoRandomSeed = false;
        system->randomSeed = seed;
        system->emissionRate = 20.0f;
        system->startLifetime = 0.5f;
        system->startSpeed = 3.0f;
        system->gravityModifier = 1.0f;
        return system;
    }
    static std::vector<Vector3> Positions(const ParticleSystem& system) {
        std::vector<Vector3> out;
        for (const auto& p : system.particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(ParticleMotion, TheSameSeedAndStepsGiveTheSameParticles) {
    auto a = Seeded(5), b = Seeded(5), c = Seeded(6);
    for (auto* s : {a.get(), b.get(), c.get()}) {
        // The first call restarts and the second continues, for 0.77 s in all. That is longer than
        // the lifetime of 0.5 s, so some particles have already died and the count covers deaths
        // as well as births.
        s->Simulate(0.31f);
        s->Simulate(0.46f, true, false);
    }
    ASSERT_EQ(a->particleCount(), 10) << "born in the last 0.5 s at 20 a second";
    // The comparison is exact, with no tolerance: equal seeds and equal steps must give identical
    // floats.
    EXPECT_EQ(Positions(*a), Positions(*b));
    EXPECT_NE(Positions(*a), Positions(*c));
    for (const auto& p : a->particles()) {
        EXPECT_LT(p.age, p.lifetime);
        // 3 units a second in some direction, pulled down by gravity.
        const Vector3 flight = p.position - p.origin + Vector3(0, 0.5f * 9.81f * p.age * p.age, 0);
        // Adding back the fall of half g times age squared leaves the straight flight at the start
        // speed. At an age of 0.2 s the fall is 0.1962 and the remaining length 0.6.
        EXPECT_NEAR(glm::length(flight), 3.0f * p.age, 1e-4f);
    }
}

TEST_F(ParticleMotion, CuttingTimeIntoStepsChangesNothingButRounding) {
    auto whole = Seeded(9), steps = Seeded(9);
    whole->Simulate(49.0f / 60.0f);
    // Restarts the system and leaves it at time 0, so that the 49 steps can all continue. A
    // restart inside the loop would keep only the last 1/60 s.
    steps->Simulate(0.0f);
    for (int i = 0; i < 49; ++i) steps->Simulate(1.0f / 60.0f, true, false);
    // This must be an assertion that ends the test, since the loop below uses one index for both
    // lists and would read past the end of a shorter one.
    ASSERT_EQ(whole->particleCount(), steps->particleCount());
    const auto a = Positions(*whole), b = Positions(*steps);
    // Particles are matched by index, so both runs must also keep them in the same order. Summing
    // 49 steps rounds differently from one long step, hence the tolerance.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(glm::length(a[i] - b[i]), 0.0f, 1e-3f) << i;
}

TEST_F(ParticleMotion, RestartingReplaysTheSeedAndAnAutomaticSeedChanges) {
    auto fixed = Seeded(3);
    fixed->Simulate(0.4f);
    const auto first = Positions(*fixed);
    fixed->Simulate(0.4f);  // restart
    EXPECT_EQ(Positions(*fixed), first);
    // The next restart reads this flag, picks a new seed and stores it in randomSeed, where the
    // check below can see it.
    fixed->useAutoRandomSeed = true;
    fixed->Simulate(0.4f);
    EXPECT_NE(fixed->randomSeed, 3u) << "a fresh seed at each start";
    EXPECT_NE(Positions(*fixed), first);
}

TEST_F(ParticleMotion, SubEmittersTakeParticlesAtBirthsOrDeaths) {
    struct Case {
        engine::ParticleSystemSubEmitterType type;
        int count;
        int expected;  // after 0.75 s: 15 births, 5 deaths (those born before 0.25 s)
    };
    // Expected counts are events times the emit count: 15 births times 1 is 15, and 5 deaths times
    // 2 is 10.
    const Case cases[] = {{engine::ParticleSystemSubEmitterType::Birth, 1, 15},
                          {engine::ParticleSystemSubEmitterType::Death, 2, 10}};
    for (const auto& c : cases) {
        auto owner = Seeded(1);
        auto sub = Seeded(2, owner->nodeShared());
        // Had the sub-emitter run its own emission, 0.75 s at 100 a second would add some 75
        // particles and spoil the expected count.
        sub->emissionRate = 100.0f;  // its own emission is not used
        // Long enough that nothing it took dies within the 0.75 s, so its count equals all the
        // particles it was given.
        sub->startLifetime = 10.0f;
        owner->subEmitters = {sub};
        owner->subEmitterType = c.type;
        owner->subEmitterEmitCount = c.count;
        owner->Simulate(0.75f);
        // 15 births less 5 deaths.
        EXPECT_EQ(owner->particleCount(), 10);
        EXPECT_EQ(sub->particleCount(), c.expected);
        EXPECT_FALSE(owner->particlesAlive(false) && owner->isStopped());
        owner->Stop();
        EXPECT_EQ(sub->particleCount(), 0) << "stopping clears the sub-emitters too";
        EXPECT_TRUE(sub->isStopped());
    }
}

TEST_F(ParticleMotion, SubEmitterLoopsEndAndARunOutSystemWaitsForARestart) {
    auto a = Seeded(1), b = Seeded(2);
    // Each system feeds the other, so following the links without a limit would never end.
    a->subEmitters = {b};
    b->subEmitters = {a};
    a->Simulate(1.0f);  // a chain that loops back is cut, not followed for ever
    // These are the system's own 20 a second over a lifetime of 0.5 s. Nothing came back to it
    // through the loop.
    EXPECT_EQ(a->particleCount(), 10);
    // The clock would reach 2.5 s, past the duration of 2 s. Births end at 2 s, and the last
    // particles have used up their 0.5 s by then, so none remain.
    a->Simulate(1.5f, true, false);
    ASSERT_TRUE(a->isStopped()) << "ran out at 2 s";
    EXPECT_EQ(a->particleCount(), 0);
    a->Simulate(0.5f, true, false);
    EXPECT_TRUE(a->isStopped()) << "no restart: it stays done";
    a->Simulate(0.5f);
    EXPECT_TRUE(a->isPaused());
    EXPECT_FLOAT_EQ(a->time(), 0.5f);
}

TEST_F(ParticleSystemTest, ContentAskingForMoreThanAGameShipsFailsNamingFileAndPlace) {
    // The loader finds "ParticleSystem" and its fields by name, so the types must be registered
    // before any text is loaded.
    engine::RegisterParticleTypes();
    // The large integers still fit an int and 1e30 still fits a float, so it is the field's own
    // range that must refuse them, not a failed conversion. The -1 tests the lower end of that
    // range.
    const struct {
        const char* fields;
        const char* field;
    } cases[] = {
        {R"("emissionRate": 1e12)", "emissionRate"},
        {R"("emissionRate": 1e30)", "emissionRate"},
        {R"("emissionRate": -1)", "emissionRate"},
        {R"("simulationSpeed": 1e30)", "simulationSpeed"},
        {R"("maxParticles": 2000000000)", "maxParticles"},
        {R"("subEmitterEmitCount": 2147483647)", "subEmitterEmitCount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = R"({"nodes": [{"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {)" +
                                 std::string(c.fields) + "}}]}]}";
        try {
            reflect::ContentLoader::InstantiateText(text, "fx.json");
            // Reached only when the loader did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const reflect::ContentError& e) {
            EXPECT_EQ(e.file(), "fx.json");
            // The place is the path through the JSON, for example
            // nodes[0].components[0].fields.emissionRate.
            EXPECT_EQ(e.place(), std::string("nodes[0].components[0].fields.") + c.field);
            EXPECT_NE(std::string(e.what()).find("expected a number from 0 to"), std::string::npos) << e.what();
        }
    }
    // Scripts set the fields through the same member table, and meet the same bound.
    auto system = Make(1.0f, true, false);
    const reflect::FieldInfo* rate = reflect::TypeRegistry::Get().FindField("ParticleSystem", "emissionRate");
    ASSERT_NE(rate, nullptr);
    EXPECT_THROW(rate->set(system.get(), reflect::Value(1e12)), reflect::ReflectError);
    // A value within the range passes through the same setter, which shows that the throw above
    // came from the value and not from the field.
    rate->set(system.get(), reflect::Value(50.0));
    EXPECT_EQ(system->emissionRate, 50.0f);
}

TEST_F(ParticleMotion, OneStepDoesBoundedWorkWhateverTheValues) {
    // Values set from code, past what content may ask for: each step still ends, and holds no
    // more than a system may.
    const struct {
        // Each row pushes one setting to an extreme. At 1e30 a second, a step of 0.016 s would owe
        // 1.6e28 births, so a loop over each birth due would never finish.
        const char* what;
        float emissionRate, simulationSpeed;
        int maxParticles, emitCount;
        float step;
    } cases[] = {
        {"huge emission", 1e30f, 1.0f, 1000, 1, 0.016f},
        {"huge speed", 10.0f, 1e30f, 1000, 1, 0.016f},
        {"endless step", 1e5f, 1.0f, 1000, 1, 1e30f},
        {"huge sub-emitter count", 10.0f, 1.0f, 1000, INT_MAX, 0.5f},
        {"huge room", 1e7f, 1.0f, 2000000000, 1, 0.016f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = Seeded(1);
        auto sub = Seeded(2, owner->nodeShared());
        sub->startLifetime = 0.0f;  // every particle it takes dies at once, so it never fills
        // The sub-emitter has to be attached for the row with INT_MAX to mean anything: each birth
        // in the owner asks it for that many particles.
        owner->subEmitters = {sub};
        owner->subEmitterType = engine::ParticleSystemSubEmitterType::Birth;
        owner->subEmitterEmitCount = c.emitCount;
        owner->emissionRate = c.emissionRate;
        owner->simulationSpeed = c.simulationSpeed;
        owner->maxParticles = c.maxParticles;
        for (int i = 0; i < 3; ++i) owner->Simulate(c.step, true, false);
        // The smaller limit holds. For the row with room for 2000000000 that is kMaxParticles, for
        // the others their own 1000 if it is lower.
        EXPECT_LE(owner->particleCount(), std::min(c.maxParticles, ParticleSystem::kMaxParticles));
        // The same extreme values now go through the frame update as well, which the Simulate
        // calls above did not use.
        owner->Play();
        Step(3);
        EXPECT_LE(owner->particleCount(), ParticleSystem::kMaxParticles);
        // Removes the owner before the next row, so that its extreme settings are not stepped
        // again along with the next system.
        engine::Object::DestroyImmediate(owner->nodeShared());
    }
}

}  // namespace
}  // namespace stalwyn::test
