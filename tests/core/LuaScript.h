#pragma once
// A Lua state with a library's script surface installed, for tests that run real chunks through
// the real binding. Create it after the engine fixture's SetUp and drop it before its TearDown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CoreModule.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"

namespace stalwyn::test {

class LuaScript {
public:
    explicit LuaScript(void (*registerSurface)() = &RegisterCoreLua) {
        registerSurface();
        state_ = std::make_unique<lua::LuaState>();
    }

    /// Runs a chunk; fails the test with the Lua error and its traceback when it raises one.
    void Run(const std::string& code) {
        try {
            state_->DoString(code, "=script");
        } catch (const lua::LuaException& e) {
            ADD_FAILURE() << e.what();
        }
    }
    /// Runs a chunk that must fail; the error message without the traceback.
    std::string Error(const std::string& code) {
        try {
            state_->DoString(code, "=script");
        } catch (const lua::LuaException& e) {
            return e.message();
        }
        ADD_FAILURE() << "no error from: " << code;
        return {};
    }
    /// The global `name` as a T (the chunks leave their results in globals).
    template <class T>
    T Global(const char* name) {
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        T value{};
        if (lua::LuaType<T>::Is(L, -1))
            value = lua::LuaType<T>::Check(L, -1, 0);
        else
            ADD_FAILURE() << "global " << name << " is " << luaL_typename(L, -1);
        lua_pop(L, 1);
        return value;
    }

    lua::LuaState& state() { return *state_; }

private:
    std::unique_ptr<lua::LuaState> state_;
};

}  // namespace stalwyn::test
