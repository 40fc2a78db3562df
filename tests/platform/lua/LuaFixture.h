#pragma once
// A fresh engine and a Lua state with the test bindings (Probe, Gadget) installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

/// A component with members bound through the type registry (the reflection path).
class Gadget : public engine::Component {
public:
    Gadget() : Component("Gadget") {}
    float speed = 1.0f;
    std::shared_ptr<engine::Object> target;
    int Nudge(int by) { return static_cast<int>(speed += static_cast<float>(by)); }
    /// Out-values after the result, in parameter order.
    bool Split(double value, int64_t& whole, double& fraction) {
        whole = static_cast<int64_t>(value);
        fraction = value - static_cast<double>(whole);
        return true;
    }
    static int Count() { return 42; }
};

/// A component with members bound through LuaClass.
class Widget : public engine::Component {
public:
    Widget() : Component("Widget") {}
    std::string label;
    int clicks = 0;
    void Click(int times) { clicks += times; }
    int Clicks() const { return clicks; }
    std::shared_ptr<engine::Node> Owner() const {
        return node() ? std::static_pointer_cast<engine::Node>(node()->shared_from_this()) : nullptr;
    }
    lua::LuaCallback onClick;
    void SetOnClick(lua::LuaCallback callback) { onClick = std::move(callback); }
    void Fire(int value) { onClick.Raise(value); }
};

class LuaTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs a chunk; fails the test with the Lua error when it raises one.
    void Run(const std::string& code);
    /// Runs a chunk that must fail; returns the error message (without traceback).
    std::string Error(const std::string& code);

    lua_State* L() { return state_->L(); }

    std::unique_ptr<lua::LuaState> state_;
};

}  // namespace stalwyn::test
