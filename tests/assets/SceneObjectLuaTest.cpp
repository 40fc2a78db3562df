// The scripts drive the scene objects through their bindings: factories, data fields and the
// range trigger's (table, function) callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneTriggerFixture.h"
#include "assets/sceneobjects/DungeonInteractableObject.h"
#include "assets/AssetsModule.h"
#include "assets/sceneobjects/SceneObjectBoxTrigger.h"
#include "platform/device/Console.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/EngineTypes.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Runs Lua chunks against the scene-object bindings, with a separate state for each test. SetNode
// publishes C++ objects as Lua globals, Run executes a chunk, and Global evaluates an expression
// and returns it as text. Between chunks the tests move nodes and take fixed steps, which makes
// the physics call the Lua functions registered earlier. Chunks share only globals, so whatever a
// later chunk reads must not be local.
class SceneObjectLuaTest : public SceneTriggerTest {
protected:
    void SetUp() override {
        SceneTriggerTest::SetUp();
        // SetUp runs before every test, so both registrations are repeated within one process and
        // have to tolerate that.
        reflect::RegisterEngineTypes();
        RegisterAssetsLua();
        state_ = std::make_unique<lua::LuaState>();
    }
    void TearDown() override {
        // The state is destroyed before the base fixture is torn down, so it never outlives the
        // engine setup its scripts work on.
        state_.reset();
        SceneTriggerTest::TearDown();
    }
    void Run(const std::string& code) {
        try {
            state_->DoString(code);
        } catch (const lua::LuaException& e) {
            // FAIL() returns from Run only. The test is marked as failed, but the caller carries
            // on with its next statement.
            FAIL() << e.what();
        }
    }
    std::string Global(const char* code) {
        // tostring turns any result into a string, so numbers are compared as text: a count of 1
        // comes back as "1".
        Run(std::string("__result = tostring(") + code + ")");
        lua_getglobal(state_->L(), "__result");
        // Copied before the pop, because Lua guarantees the character pointer only while the value
        // is on the stack.
        std::string out = lua_tostring(state_->L(), -1);
        lua_pop(state_->L(), 1);
        return out;
    }
    void SetNode(const char* name, const std::shared_ptr<engine::Object>& object) {
        // Pushed under the base type, yet scripts can still call members of the actual type, such
        // as door:IsLayerInMask.
        lua::LuaType<std::shared_ptr<engine::Object>>::Push(state_->L(), object);
        lua_setglobal(state_->L(), name);
    }

    std::unique_ptr<lua::LuaState> state_;
};

TEST_F(SceneObjectLuaTest, RangeTriggerCallbacksGetTheTableThenTheObject) {
    auto hero = Node::Create("Hero");
    hero->AddComponent<physics::SphereCollider>()->isTrigger = true;
    auto chest = Node::Create("Chest");
    chest->setPosition(Vector3(10, 0, 0));
    SetNode("hero", hero);
    SetNode("chest", chest);
    // The owner table arrives as self. SetOnEnter and SetOnExit receive the box trigger with its
    // SceneName, SetOnEnter2 the click component with its StringData. The nil pair leaves the
    // second exit callback empty, so no entry for it is expected in the log.
    Run(R"lua(
        log = {}
        local owner = { name = 'owner' }
        local obj = SceneObjectBoxTrigger.GetSceneObjectBoxTrigger(chest, 0, 1)
        obj.SceneName = 'Dungeon'
        obj.IntData = 7
        local click = SceneObjectClick.GetSceneObjectClick(chest, 0)
        click.StringData = 'open'
        range = RangeTrigger.AddRangeTrigger(hero)
        range:SetOnEnter(owner, function(self, o)
            log[#log + 1] = self.name .. ' enter ' .. o.SceneName .. ' ' .. o.IntData
        end)
        range:SetOnExit(owner, function(self, o) log[#log + 1] = self.name .. ' exit ' .. o.SceneName end)
        range:SetOnEnter2(owner, function(self, c) log[#log + 1] = 'enter2 ' .. c.StringData end)
        range:SetOnExit2(nil, nil)
    )lua");
    chest->setPosition(Vector3(0));
    // Moving the node reports nothing by itself; the step after each move turns it into an enter
    // or an exit.
    FixedStep();
    chest->setPosition(Vector3(10, 0, 0));
    FixedStep();
    EXPECT_EQ(Global("table.concat(log, '|')"),
              "owner enter Dungeon 7|enter2 open|owner exit Dungeon");
}

TEST_F(SceneObjectLuaTest, AScriptErrorInACallbackIsLoggedAndTheStepGoesOn) {
    // The exception is expected here, so it is kept off stderr.
    engine::Console::SetEchoToStderr(false);
    auto hero = Node::Create("Hero");
    hero->AddComponent<physics::SphereCollider>()->isTrigger = true;
    auto rock = Node::Create("Rock");
    // The rock has a bare collider and no scene object, and still triggers the callbacks. Both
    // nodes sit at the origin, so they overlap from the first step.
    rock->AddComponent<physics::BoxCollider>();
    SetNode("hero", hero);
    std::vector<std::string> errors;
    const auto id = engine::Console::Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) errors.push_back(text);
        });
    Run(R"lua(
        stays = 0
        local range = RangeTrigger.AddRangeTrigger(hero)
        range:SetOnEnter({}, function(self, o) error('boom') end)
        range:SetOnStay({}, function(self, o) stays = stays + 1 end)
    )lua");
    // The first step calls enter, which throws; the second calls stay. One error and one stay show
    // that enter is not repeated and that its failure does not block later callbacks.
    FixedStep(2);
    // The handler captures errors by reference, so it has to be removed before the vector goes out
    // of scope.
    engine::Console::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(Global("stays"), "1");
}

TEST_F(SceneObjectLuaTest, FactoriesAndMembersAreReachable) {
    auto pillar = Node::Create("Pillar");
    auto doorNode = Node::Create("Door");
    doorNode->AddComponent<physics::BoxCollider>()->isTrigger = true;
    auto door = doorNode->AddComponent<DungeonInteractableObject>();
    // A mask with only bit 4 set. The script also expects layer 36 to match, as the shift count
    // wraps at 32 (36 - 32 = 4), while layer 5 does not.
    door->collideAgainst = 1 << 4;
    auto visitor = Node::Create("Visitor");
    visitor->setLayer(4);
    visitor->setPosition(Vector3(10, 0, 0));
    visitor->AddComponent<physics::BoxCollider>();
    SetNode("pillar", pillar);
    SetNode("door", door);
    // pcall turns the C++ exceptions into return values that the script can check. The order of
    // the factories matters: the click adds a box collider first, so the box trigger finds one and
    // keeps padding 3 with autoSize off instead of taking the 2.
    Run(R"lua(
        local ok, err = pcall(SceneObjectCapsuleTrigger.GetSceneObjectTrigger, pillar, 1.0, 0)
        assert(not ok and tostring(err):find('CapsuleCollider'), tostring(err))
        local ok2, err2 = pcall(RangeTrigger.AddRangeTrigger, pillar, 2)
        assert(not ok2, 'a range trigger without a capsule must fail')
        assert(#SceneObjectClick.GetObjectClicksInChildren(pillar) == 0)
        SceneObjectClick.GetSceneObjectClick(pillar, 0)
        assert(#SceneObjectClick.GetObjectClicksInChildren(pillar) == 1)
        local box = SceneObjectBoxTrigger.GetSceneObjectBoxTrigger(pillar, 0, 2)
        assert(box.padding == 3 and box.autoSize == false)  -- the click's box collider is kept
        RangeTrigger.RemoveRangeTrigger(pillar)

        assert(door:IsLayerInMask(4) and door:IsLayerInMask(36) and not door:IsLayerInMask(5))
        door.IsOn = true
        entered = 0
        door:SetOnTriggerEnter({}, function(self) entered = entered + 1 end)
    )lua");
    EXPECT_TRUE(door->IsOn);
    // The visitor is on layer 4, which the door's mask admits; moving it onto the door gives
    // exactly one enter.
    visitor->setPosition(Vector3(0));
    FixedStep();
    EXPECT_EQ(Global("entered"), "1");
}

}  // namespace
}  // namespace stalwyn::test
