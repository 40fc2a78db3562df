// The input and device forwarders: what each device fact raises in the scripts.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "lua/LuaManager.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "lua/libs/input/InputManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/device/Screen.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

// Feeds key, gyro, acceleration and orientation facts to the engine and checks which Lua functions
// get called for them. SetUp installs a small main script whose functions each append a word to
// the global table `calls`. A test then drives a frame, and Heard compares the words and empties
// the table, so each expectation covers only what happened since the last one. The input, the
// input manager and the Lua host are static, so they are set up and cleared around every test.
class InputForwardersTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        engine::Input::Clear();
        InputManager::Reset();
        // The reader must be in place before Init, which loads the main script through it. Any
        // other key throws, so a request for a different asset does not pass unnoticed.
        LuaManager::SetAssetReader([](const std::string& key) -> std::vector<uint8_t> {
            if (key != "assets/res/luacode/luamain") throw std::runtime_error("no asset " + key);
            const std::string code = R"(
                calls = {}
                local function log(s) calls[#calls + 1] = s end
                function update() end
                function onkeydown(k) log("down" .. k) end
                function onkeyup(k) log("up" .. k) end
                function onMouseScroll(v) log("scroll") end
                function onMouseMove(v) log("move") end
                function onHandleMove(x, y) log(string.format("handle%g,%g", x, y)) end
                function onCellphoneShake() log("shake") end
                function OnScreenOrientation(o) log("orient" .. o) end
                function OnGyro(v) log("gyro" .. v.z) end
            )";
            return std::vector<uint8_t>(code.begin(), code.end());
        });
        LuaManager::Init();
    }
    void TearDown() override {
        // The components call into the scripts, so their node goes before the Lua state is shut
        // down.
        if (node_) engine::Object::DestroyImmediate(node_);
        node_.reset();
        LuaManager::Shutdown();
        engine::Input::Clear();
        EngineTest::TearDown();
    }
    /// Whether the scripts heard exactly `want` (calls joined by spaces) since the last look.
    ::testing::AssertionResult Heard(const std::string& want) {
        try {
            // The table is emptied before the assert, so a mismatch does not spill into the next
            // check. `want` sits in a long bracket and needs no escaping, but it must not contain
            // "]]".
            LuaManager::LuaEnv()->DoString("local got = table.concat(calls, ' '); calls = {}\n"
                                           "assert(got == [[" + want + "]], 'heard: [' .. got .. ']')");
        } catch (const std::exception& e) {
            // A failed Lua assert arrives as an exception whose text shows what was really heard.
            return ::testing::AssertionFailure() << e.what();
        }
        return ::testing::AssertionSuccess();
    }
    /// One frame with the keys as given (true = held).
    void Frame(std::map<engine::KeyCode, bool> keys = {}) {
        // Fed input shows from the next frame's start on.
        for (auto [key, down] : keys) engine::Input::FeedKey(key, down);
        // Keys not named in the call keep their state, so an empty call means "still held" and not
        // "released".
        engine::Input::BeginFrame();
        InputManager::OnUpdate();
    }
    std::shared_ptr<engine::Node> node_;
};

TEST_F(InputForwardersTest, TheBackKeyReachesTheScriptsOnAndroidOnly) {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    engine::Input::BeginFrame();
    InputManager::OnLateUpdate();
    EXPECT_TRUE(Heard(""));
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // No new frame has begun, so the press is the same as before and only the platform differs. 27
    // is the code of Escape.
    InputManager::OnLateUpdate();
    EXPECT_TRUE(Heard("down27"));
}

TEST_F(InputForwardersTest, TheDirectionIsSentOnChangeOnly) {
    using engine::KeyCode;
    Frame({{KeyCode::W, true}});
    EXPECT_TRUE(Heard("down119 handle0,1"));
    Frame();  // still held: nothing new
    EXPECT_TRUE(Heard(""));
    Frame({{KeyCode::S, true}});
    // W is still held, so S cancels it and the direction goes from 0,1 to 0,0.
    EXPECT_TRUE(Heard("down115 handle0,0"));
    Frame({{KeyCode::W, false}, {KeyCode::S, false}});
    // The direction was already 0,0, so releasing both keys sends none. The ups come in key code
    // order, 115 before 119.
    EXPECT_TRUE(Heard("up115 up119"));
}

TEST_F(InputForwardersTest, OrientationGyroAndShakeForwarders) {
    node_ = engine::Node::Create("Devices");
    node_->AddComponent<ScreenOrientationObject>();
    auto gyro = node_->AddComponent<GyroObject>();
    auto shake = node_->AddComponent<CellphoneShakeObject>();
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Step();
    EXPECT_TRUE(Heard("orient1"));
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    Step();
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Step();
    // Two changes were made since the last look but one call was heard: turning to portrait raises
    // nothing, and turning back to landscape is reported again.
    EXPECT_TRUE(Heard("orient1"));

    gyro->setIsOpen(true);
    EXPECT_TRUE(engine::Input::gyroEnabled());
    engine::Input::SetGyroRotationRateUnbiased({0, 0, 3});
    Step();
    // The rate is a float and is joined without a format, so it reads 3.0, while the direction
    // goes through %g and loses its decimals.
    EXPECT_TRUE(Heard("gyro3.0"));
    gyro->setIsOpen(false);
    Step();
    // The engine still holds a rate of 3, so the silence comes from the closed forwarder.
    EXPECT_TRUE(Heard(""));

    shake->isOpen = true;
    struct Case {
        float from, to;
        bool shakes;
    } cases[] = {{0.0f, 2.5f, true}, {0.0f, 2.0f, false}, {2.5f, 0.0f, false}};
    // A rise of 2.5 counts as a shake and a rise of 2.0 does not. A fall of 2.5 does not either,
    // so the size of the change alone is not enough.
    for (const auto& c : cases) {
        engine::Input::SetAcceleration({0, c.from, 0});
        Step();
        // The result is ignored on purpose: moving to the starting value may itself raise a shake,
        // and this empties the log. The vibration count is taken after it for the same reason.
        Heard("");
        const int vibrations = engine::Input::vibrationCount();
        engine::Input::SetAcceleration({0, c.to, 0});
        Step();
        EXPECT_TRUE(Heard(c.shakes ? "shake" : "")) << c.from << " -> " << c.to;
        EXPECT_EQ(engine::Input::vibrationCount() - vibrations, c.shakes ? 1 : 0);
    }
}

}  // namespace
}  // namespace stalwyn
