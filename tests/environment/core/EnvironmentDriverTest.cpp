// The scene's environment system: weather requests reach the drivers of their kind (main weathers
// displace one another), every driver updates once a frame in region and kind order, regions join
// and leave with their drivers initialised and destroyed, and the drivers' shared helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/EnvTestSupport.h"
#include "environment/core/CameraRig.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/core/WeatherMaskMgr.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;
using Log = std::vector<std::string>;

/// A driver that writes what the system asks of it into a shared log ("<tag> <call>").
class FakeDriver : public BaseEnvironment {
public:
    // The log is shared by all drivers of a test, so the order of calls across drivers and regions
    // can be compared. The tag tells the drivers apart.
    FakeDriver(EnvironmentType kind, std::string tag, std::shared_ptr<Log> log)
        : BaseEnvironment("FakeDriver"), kind_(kind), tag_(std::move(tag)), log_(std::move(log)) {}
    EnvironmentType environmentType() const override { return kind_; }
    void DoInit() override { Write("init"); }
    // The base class receives the callback first, so that FinishFade() below has something to
    // call. Rain, snow and dust also record themselves as the main weather, as the next request
    // looks there for the weather it has to turn off.
    void DoEnable(FadeCallback callback, const EnvArgs& args) override {
        BaseEnvironment::DoEnable(std::move(callback), args);
        Write("enable");
        if (kind_ == EnvironmentType::Rain || kind_ == EnvironmentType::Snow || kind_ == EnvironmentType::Dust)
            EnvironmentGlobals::MainWeatherType = kind_;
        if (finishAtOnce) FinishFade();
    }
    void DoDisable() override {
        BaseEnvironment::DoDisable();
        Write("disable");
    }
    void DoUpdate(float) override { Write("update"); }
    void DoApply(render::CommandBuffer&) override { Write("apply"); }
    // Writes before calling the base class, so the entry is in the log whatever the base does with
    // a callback that is still pending.
    void DoDestroy() override {
        Write("destroy");
        BaseEnvironment::DoDestroy();
    }
    // When false, DoEnable() leaves the fade open and the callback waiting, for tests that run the
    // fade themselves or tear down in the middle of it.
    bool finishAtOnce = true;
    using BaseEnvironment::StartFade;
    using BaseEnvironment::TickFade;

private:
    void Write(const std::string& call) { log_->push_back(tag_ + " " + call); }
    EnvironmentType kind_;
    std::string tag_;
    std::shared_ptr<Log> log_;
};

class EnvironmentDriverTest : public EngineTest {
protected:
    // The main weather is static and would otherwise carry over from an earlier test. The root
    // gets no EnvironmentDriver here, because some tests need regions to exist before it and
    // others after it.
    void SetUp() override {
        EngineTest::SetUp();
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        root = engine::Node::Create("Environment");
    }
    void TearDown() override {
        // Takes the regions and drivers below the root with it, so this comes before the weather
        // is reset.
        if (root) engine::Object::DestroyImmediate(root);
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EngineTest::TearDown();
    }

    /// A region node below the root with drivers of the kinds given (tags "<name>.<kind>").
    std::shared_ptr<EnvironmentRegion> Region(const std::string& name, std::initializer_list<EnvironmentType> kinds,
                                              std::shared_ptr<engine::Node> parent = nullptr) {
        auto node = engine::Node::Create(name, parent ? parent : root);
        for (EnvironmentType k : kinds)
            node->AddComponent<FakeDriver>(k, name + "." + std::to_string(static_cast<int>(k)), log);
        // The region is added last. If an EnvironmentDriver is already running, the region
        // registers at once, and the drivers to initialise must be on the node by then.
        return node->AddComponent<EnvironmentRegion>();
    }
    // Adding the component enables it immediately, so the regions below the root are initialised
    // before this returns.
    std::shared_ptr<EnvironmentDriver> Start() { return driver = root->AddComponent<EnvironmentDriver>(); }
    // Returns the entries since the last call. The vector is emptied in place because the drivers
    // hold the same one.
    Log Take() {
        Log out = *log;
        log->clear();
        return out;
    }

    std::shared_ptr<engine::Node> root;
    std::shared_ptr<EnvironmentDriver> driver;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(EnvironmentDriverTest, RequestsReachTheirKindAndMainWeathersDisplaceOneAnother) {
    Region("a", {EnvironmentType::Rain, EnvironmentType::Snow, EnvironmentType::Flash, EnvironmentType::Cloud});
    Start();
    // Drops the init entries, so the first row sees only its own request.
    Take();
    int calls = 0;
    BaseEnvironment::FadeCallback done = [&] { ++calls; };
    struct Row {
        EnvironmentType request;
        Log expected;
    };
    const Row rows[] = {
        {EnvironmentType::Rain, {"a.1 enable"}},
        {EnvironmentType::Rain, {"a.1 disable", "a.1 enable"}},   // rain again: off and on
        {EnvironmentType::Snow, {"a.1 disable", "a.2 enable"}},   // rain off before snow on
        {EnvironmentType::Flash, {"a.4 enable"}},                 // never touches the main weather
        {EnvironmentType::Cloud, {"a.8 enable"}},
        {EnvironmentType::None, {"a.2 disable"}},                 // turns snow off, enables nothing
        {EnvironmentType::LensFlare, {}},
        {static_cast<EnvironmentType>(42), {}},
        {static_cast<EnvironmentType>(-1), {}},
    };
    // The rows form one sequence, and each starts from the weather the one before left behind.
    // Snow is still on when None arrives, since flash and cloud in between did not replace it.
    // Reordering the rows changes what they expect.
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.request));
        EnvironmentDriver::EnableEnvironment(r.request, done, {});
        EXPECT_EQ(Take(), r.expected);
    }
    // Rain twice, then snow, flash and cloud.
    EXPECT_EQ(calls, 5);  // once per enabled driver; None and LensFlare never call back
}

TEST_F(EnvironmentDriverTest, WithoutAnInstanceARequestIsLoggedAndNothingCallsBack) {
    ConsoleLines console;
    bool called = false;
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Rain, [&] { called = true; }, {});
    EXPECT_FALSE(called);
    EXPECT_EQ(console.Count(engine::LogType::Log, "EnviromentDriver not init !!!!!!"), 1);
}

TEST_F(EnvironmentDriverTest, OneRequestEnablesTheKindInEveryRegionAndCallsBackPerDriver) {
    Region("a", {EnvironmentType::Rain});
    Region("b", {EnvironmentType::Rain});
    Start();
    Take();
    int calls = 0;
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Rain, [&] { ++calls; }, {});
    EXPECT_EQ(Take(), (Log{"a.1 enable", "b.1 enable"}));
    // The same callback is handed to each driver that is enabled, so a caller has to expect it
    // more than once per request.
    EXPECT_EQ(calls, 2);
}

TEST_F(EnvironmentDriverTest, EveryFrameUpdatesRegionsInOrderAndKindsAscendingUnlessPaused) {
    // Applying is driven by a camera through the renderer feature, not by the update, so without
    // the rig no apply entries would appear.
    CameraRig rig;
    // Cloud (8) is added before rain (1) on purpose: the order must come from the kind and not
    // from the order of adding.
    Region("a", {EnvironmentType::Cloud, EnvironmentType::Rain});
    Region("b", {EnvironmentType::Day2Night});
    Start();
    EXPECT_EQ(Take(), (Log{"a.1 init", "a.8 init", "b.7 init"}));
    Step();
    Log frame = Take();
    // Only the front of the log is compared, because the apply entries of the same frame follow
    // the updates.
    EXPECT_EQ(Log(frame.begin(), frame.begin() + 3), (Log{"a.1 update", "a.8 update", "b.7 update"}));
    EXPECT_NE(std::find(frame.begin(), frame.end(), "a.1 apply"), frame.end());  // a camera applied

    EnvironmentDriver::PauseSystem(true);
    Step();
    frame = Take();
    EXPECT_EQ(std::count_if(frame.begin(), frame.end(), [](const std::string& s) { return s.ends_with("update"); }), 0);
    EXPECT_NE(std::find(frame.begin(), frame.end(), "b.7 apply"), frame.end());  // applying goes on
    // The static PauseSystem() and the instance's Pause() act on the same state, so this undoes
    // the pause above.
    driver->Pause(false);

    // A destroyed driver is skipped.
    auto cloud = root->Find("a")->GetComponents<FakeDriver>()[0];
    // Components are listed in the order they were added, so index 0 is the cloud driver. The
    // region itself stays registered with its rain driver.
    engine::Object::DestroyImmediate(cloud);
    Step();
    frame = Take();
    EXPECT_EQ(Log(frame.begin(), frame.begin() + 2), (Log{"a.1 update", "b.7 update"}));
}

TEST_F(EnvironmentDriverTest, RegionsJoinAndLeaveWithTheirDriversInitialisedAndDestroyed) {
    Start();
    // The system counts as not ready as long as no region is registered.
    EXPECT_TRUE(driver->NotReady());
    auto late = Region("late", {EnvironmentType::Snow});
    EXPECT_EQ(Take(), (Log{"late.2 init"}));  // initialised at once
    EXPECT_FALSE(driver->NotReady());
    late->setEnabled(false);
    EXPECT_EQ(Take(), (Log{"late.2 destroy"}));  // destroyed before it leaves
    EXPECT_TRUE(driver->NotReady());

    // A region enabled while no instance exists registers later only through the driver's own
    // initialisation, and only when it lies below the driver.
    driver->setEnabled(false);
    Take();
    auto outside = engine::Node::Create("outside");
    outside->AddComponent<FakeDriver>(EnvironmentType::Rain, "out", log);
    outside->AddComponent<EnvironmentRegion>();
    // Without an instance this registers nothing; the region is only picked up when the driver is
    // enabled on the next line and searches below its own node. The outside region has no place
    // under the root and is not found.
    late->setEnabled(true);
    driver->setEnabled(true);
    EXPECT_EQ(Take(), (Log{"late.2 init"}));
    ASSERT_EQ(driver->regions().size(), 1u);
    EXPECT_EQ(driver->regions()[0], late);
    // Not below the root, so TearDown() would not reach it.
    engine::Object::DestroyImmediate(outside);
}

TEST_F(EnvironmentDriverTest, TheFirstDriverOfAKindOnARegionNodeIsTheOneUsed) {
    auto node = engine::Node::Create("twins", root);
    node->AddComponent<FakeDriver>(EnvironmentType::Rain, "first", log);
    node->AddComponent<FakeDriver>(EnvironmentType::Rain, "second", log);
    node->AddComponent<EnvironmentRegion>();
    Start();
    // The second driver gets no init at all, since a region keeps one driver per kind.
    EXPECT_EQ(Take(), (Log{"first init"}));
}

TEST_F(EnvironmentDriverTest, TeardownCompletesWhenAFadeCallbackThrows) {
    ConsoleLines console;
    auto region = Region("a", {EnvironmentType::Rain, EnvironmentType::Snow});
    Start();
    auto drivers = root->Find("a")->GetComponents<FakeDriver>();
    // Keeps the callbacks waiting after DoEnable(), so the throwing one does not run inside the
    // request itself.
    for (auto& d : drivers) d->finishAtOnce = false;
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Rain, [] { throw std::runtime_error("callback broke"); }, {});
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Snow, [] {}, {});
    Take();
    const int counter = EnvironmentGlobals::s_WeatherDisableCounter;
    driver->setEnabled(false);
    // Snow is still destroyed after rain, whose callback throws, and the checks below confirm that
    // the instance and the region list are cleared too.
    EXPECT_EQ(Take(), (Log{"a.1 destroy", "a.2 destroy"}));
    EXPECT_EQ(EnvironmentDriver::GetInstance(), nullptr);
    EXPECT_TRUE(driver->regions().empty());
    // Counts once for the whole teardown, not once for each of the two drivers.
    EXPECT_EQ(EnvironmentGlobals::s_WeatherDisableCounter, counter + 1);
    // The one line is the report of the exception; the empty callback of the snow adds none.
    EXPECT_EQ(console.lines.size(), 1u);
}

TEST_F(EnvironmentDriverTest, ASecondInstanceTakesOverAndTheFirstLeavesItBe) {
    ConsoleLines console;
    Start();
    auto other = engine::Node::Create("other");
    auto second = other->AddComponent<EnvironmentDriver>();
    EXPECT_EQ(console.Count(engine::LogType::Error, "EnvironmentDriver.m_Instance not null!"), 1);
    EXPECT_EQ(EnvironmentDriver::GetInstance(), second.get());
    // The first driver is no longer the instance, so its shutdown must not clear the pointer. It
    // logs an error, and only the destruction of the second one sets the pointer to null.
    driver->setEnabled(false);
    EXPECT_EQ(console.Count(engine::LogType::Error, "EnvironmentDriver.m_Instance not this!"), 1);
    EXPECT_EQ(EnvironmentDriver::GetInstance(), second.get());
    engine::Object::DestroyImmediate(other);
    EXPECT_EQ(EnvironmentDriver::GetInstance(), nullptr);
}

TEST_F(EnvironmentDriverTest, TheMaskIsAskedForInRainAndSnowOnly) {
    Start();
    const std::pair<EnvironmentType, bool> rows[] = {{EnvironmentType::None, false},
                                                     {EnvironmentType::Rain, true},
                                                     {EnvironmentType::Snow, true},
                                                     {EnvironmentType::Dust, false}};
    for (auto [type, on] : rows) {
        // No weather driver is enabled here: the mask data is worked out from this global at the
        // time of the call. Dust is a main weather too but asks for no mask.
        EnvironmentGlobals::MainWeatherType = type;
        EXPECT_EQ(driver->GetWeatherMaskData().enable, on) << static_cast<int>(type);
    }
}

TEST_F(EnvironmentDriverTest, FadesRunFromTheirStartToTheirEndAndCountForNothingWhileOff) {
    auto node = engine::Node::Create("fade", root);
    auto d = node->AddComponent<FakeDriver>(EnvironmentType::Rain, "f", log);
    // Half of the fade would have passed by these values, yet a driver that is off reports 0.
    d->m_FadeTimeTick = 0.5f;
    d->m_TotalFadeTime = 1.0f;
    EXPECT_EQ(d->GetFadePercentage(), 0.0f);  // off
    // Otherwise DoEnable() would finish the fade and use up the callback before StartFade() is
    // reached.
    d->finishAtOnce = false;
    int done = 0;
    d->DoEnable([&] { ++done; }, {});
    d->StartFade(true, 2.0f);
    EXPECT_FLOAT_EQ(d->GetFadePercentage(), 0.0f);
    // 0.5 of a duration of 2 gives 0.25.
    d->TickFade(0.5f);
    EXPECT_FLOAT_EQ(d->GetFadePercentage(), 0.25f);
    // The time now adds up to 2.5, past the duration of 2, so the percentage stops at 1.
    // TickFade() returns true as the fade ends, and the callback runs.
    EXPECT_TRUE(d->TickFade(2.0f));
    EXPECT_FLOAT_EQ(d->GetFadePercentage(), 1.0f);
    EXPECT_EQ(done, 1);
    d->DoEnable([&] { ++done; }, {});
    d->StartFade(false, 0.0f);  // no duration: done during the enabling
    EXPECT_EQ(done, 2);
    // A fade out ends at 0, also when it has no duration to divide by.
    EXPECT_FLOAT_EQ(d->GetFadePercentage(), 0.0f);
}

TEST_F(EnvironmentDriverTest, WeatherKeywordsAreNeverOnTogether) {
    struct Row {
        void (*op)(render::CommandBuffer&);
        std::vector<std::string> expected;
    };
    // Keywords() lists the recorded switches in order, "-" for off and "+" for on. The other
    // weather goes off before the wanted one comes on, so both are never set even between two
    // commands. Dust has no keyword of its own: enabling it clears the other two, and disabling it
    // records nothing.
    const Row rows[] = {
        {[](render::CommandBuffer& c) { BaseEnvironment::EnableRainKeyword(c, true); }, {"-WEATHER_SNOW_ON", "+WEATHER_RAIN_ON"}},
        {[](render::CommandBuffer& c) { BaseEnvironment::EnableRainKeyword(c, false); }, {"-WEATHER_RAIN_ON"}},
        {[](render::CommandBuffer& c) { BaseEnvironment::EnableSnowKeyword(c, true); }, {"-WEATHER_RAIN_ON", "+WEATHER_SNOW_ON"}},
        {[](render::CommandBuffer& c) { BaseEnvironment::EnableSnowKeyword(c, false); }, {"-WEATHER_SNOW_ON"}},
        {[](render::CommandBuffer& c) { BaseEnvironment::EnableDustKeyword(c, true); }, {"-WEATHER_RAIN_ON", "-WEATHER_SNOW_ON"}},
        {[](render::CommandBuffer& c) { BaseEnvironment::EnableDustKeyword(c, false); }, {}},
        {[](render::CommandBuffer& c) { BaseEnvironment::DisableAllWeatherKeyword(c); }, {"-WEATHER_RAIN_ON", "-WEATHER_SNOW_ON"}},
    };
    for (const Row& r : rows) {
        render::CommandBuffer cmd;
        r.op(cmd);
        EXPECT_EQ(Keywords(cmd), r.expected);
    }
}

TEST_F(EnvironmentDriverTest, ParticleSizesShrinkAndComeBackOnTheCommonPrefixOnly) {
    auto fx = engine::Node::Create("fx");
    auto flat = fx->AddComponent<engine::ParticleSystem>();
    flat->startSize = {2.0f, 1.0f, 3.0f};
    auto child = engine::Node::Create("child", fx);
    auto axes = child->AddComponent<engine::ParticleSystem>();
    axes->startSize3D = true;
    axes->startSizeX.constant = 4.0f;
    axes->startSizeY.constant = 5.0f;
    axes->startSizeZ.constant = 6.0f;
    // The same node twice, and the child is reached through its parent, so duplicates have to be
    // dropped.
    std::vector<std::shared_ptr<engine::Node>> nodes{fx, fx};
    BaseEnvironment::ParticleList particles;
    std::vector<PSStartSize> sizes;
    BaseEnvironment::InitDisappearPSBuffer(&nodes, &particles, &sizes);
    ASSERT_EQ(particles.size(), 2u);  // each system once
    // The two lists run in parallel: entry 1 holds the sizes of the child's system, which uses
    // separate axes.
    EXPECT_TRUE(sizes[1].threeDSizeFlag);

    // The argument is the share that has disappeared, so sizes are multiplied by 1 - 0.75 = 0.25:
    // 3 becomes 0.75 and 6 becomes 1.5.
    BaseEnvironment::ApplyDisappearPS(0.75f, &particles, &sizes);
    EXPECT_FLOAT_EQ(flat->startSize.constantMax, 0.75f);
    EXPECT_FLOAT_EQ(axes->startSizeZ.constant, 1.5f);
    sizes.pop_back();  // lists of different lengths: only the first system is touched
    BaseEnvironment::ApplyDisappearPS(0.0f, &particles, &sizes);
    // Sizes are computed from the stored originals and not from the current values, so 0 brings
    // back the full 2. The child has lost its stored entry and stays at 1.5.
    EXPECT_FLOAT_EQ(flat->startSize.constant, 2.0f);
    EXPECT_FLOAT_EQ(axes->startSizeZ.constant, 1.5f);

    ConsoleLines console;
    BaseEnvironment::InitDisappearPSBuffer(nullptr, &particles, &sizes);
    EXPECT_EQ(console.Count(engine::LogType::Error, "InitDisappearPSBuffer: List is null!"), 1);
    engine::Object::DestroyImmediate(fx);
}

TEST_F(EnvironmentDriverTest, TypedArgumentsFillTheirSlotsOrSayWhyNot) {
    ConsoleLines console;
    // A bool, a number, a null and a string; index 9 further down lies past the end.
    const EnvArgs args{true, 3.0, std::monostate{}, std::string("x")};
    bool b = false;
    float f = -1.0f;
    EXPECT_TRUE(BaseEnvironment::SafeGetArg(b, args, 0, "fadeIn"));
    EXPECT_TRUE(b);
    EXPECT_TRUE(BaseEnvironment::SafeGetArg(f, args, 1, "time"));  // a whole number is a float
    EXPECT_EQ(f, 3.0f);
    EXPECT_FALSE(BaseEnvironment::SafeGetArg(f, args, 0, "time"));
    EXPECT_FALSE(BaseEnvironment::SafeGetArg(f, args, 2, "target"));
    EXPECT_FALSE(BaseEnvironment::SafeGetArg(b, args, 9, "restart"));
    // The failed reads above left the earlier value in place, so a caller can preset a default.
    EXPECT_EQ(f, 3.0f);
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0].text, "time : Specified cast is not valid,expected 'float' but 'bool'!");
    EXPECT_EQ(console.lines[1].text, "target : Specified cast is not valid,expected 'float' but 'null'!");
    // An index past the end is reported as 'null', just like an argument that is present but null.
    EXPECT_EQ(console.lines[2].text, "restart : Specified cast is not valid,expected 'bool' but 'null'!");
}

}  // namespace
}  // namespace stalwyn::test
