// The core classes without a wrapper of their own, reached from a Lua chunk: the id generator and
// the easing curves through the reflection path, the state sequence through its binding.
#include <memory>

#include "core/easing/EasingFunctions.h"
#include "core/ids/IdWorker.h"
#include "core/LuaScript.h"
#include "core/fsm/SimpleFsm.h"
#include "core/fsm/SimpleState.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class CoreTypesLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lua_ = std::make_unique<LuaScript>();
    }
    void TearDown() override {
        lua_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua_;
};

TEST_F(CoreTypesLuaTest, IdsComeFromTheProcessGenerator) {
    lua_->Run(R"(
        a = IdWorker.NextId(); b = IdWorker.NextId()
        worker = (a >> IdWorker.WorkerIdShift) & IdWorker.MaxWorkerId
        epoch = IdWorker.Epoch
    )");
    const auto a = lua_->Global<int64_t>("a");
    EXPECT_GT(lua_->Global<int64_t>("b"), a);
    EXPECT_EQ(lua_->Global<int64_t>("worker"), (IdWorker::GetInstance().NextId() >> 12) & 1023);
    EXPECT_EQ(lua_->Global<int64_t>("epoch"), IdWorker::Epoch);
}

TEST_F(CoreTypesLuaTest, EveryCurveByNameAndByNumber) {
    for (int type = 0; type <= static_cast<int>(EasingType::BounceInOut); ++type) {
        SCOPED_TRACE(type);
        const float expected = EasingFunctions::Get(static_cast<EasingType>(type))(0.3f, 1.0f, 4.0f, 1.0f);
        lua_->Run("byNumber = EasingFunctions.Evaluate(" + std::to_string(type) + ", 0.3, 1, 4, 1)");
        EXPECT_FLOAT_EQ(static_cast<float>(lua_->Global<double>("byNumber")), expected);
    }
    lua_->Run(R"(
        assert(EasingType.QuadraticIn == 1 and EasingType.BounceInOut == 27)
        half = EasingFunctions.QuadraticIn(0.5, 0, 10, 1)
        same = EasingFunctions.Evaluate(EasingType.QuadraticIn, 0.5, 0, 10, 1)
    )");
    EXPECT_FLOAT_EQ(static_cast<float>(lua_->Global<double>("half")), 2.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(lua_->Global<double>("same")), 2.5f);
    EXPECT_NE(lua_->Error("EasingFunctions.Evaluate(99, 0, 0, 1, 1)"), "");
}

// A state that finishes on its second update.
class TwoFrames : public SimpleState {
public:
    void Enter() override {}
    void Update() override { _isFinish = ++updates >= 2; }
    void Exit() override {}
    int updates = 0;
};

TEST_F(CoreTypesLuaTest, ScriptsDriveASequenceAndReadItsStates) {
    auto fsm = std::make_shared<SimpleFsm>();
    fsm->AddState(std::make_shared<TwoFrames>());
    lua::LuaType<std::shared_ptr<SimpleFsm>>::Push(lua_->state().L(), fsm);
    lua_setglobal(lua_->state().L(), "fsm");
    lua_->Run(R"(
        empty = SimpleFsm.New(); empty:Start()
        emptyDone = empty:IsFinish()
        fsm:Start()
        steps = 0
        while not fsm:IsFinish() and steps < 10 do fsm:Update(); steps = steps + 1 end
        found = fsm:FindState('TwoFrames')
    )");
    EXPECT_TRUE(lua_->Global<bool>("emptyDone"));
    EXPECT_TRUE(fsm->IsFinish());
    EXPECT_EQ(lua_->Global<int64_t>("steps"), 3);
    EXPECT_TRUE(lua_->Global<bool>("found"));
}

}  // namespace
}  // namespace stalwyn::test
