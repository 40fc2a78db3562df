// Memory of a script that makes and drops UI objects every frame: the objects behind the
// userdata are native, so the heap stays near where it started only when the Lua collector
// counts them and collects the dropped ones at the pace they are made.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "UiLayerFixture.h"
#include "platform/lua/LuaState.h"
#include "ui/RegisterUiLua.h"

#if defined(__SANITIZE_ADDRESS__)
#define STALWYN_HEAP_FIGURES_MEANINGLESS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STALWYN_HEAP_FIGURES_MEANINGLESS 1
#endif
#endif

namespace stalwyn::test {
namespace {

// A window of a few dozen widgets, as a dialog or a list row of the game would be.
constexpr const char* kSource = R"json({
  "name": "Mem", "id": "m1",
  "items": [
    {"type": "component", "id": "btn", "name": "Btn", "extension": "button", "width": 100, "height": 40,
     "children": [{"type": "text", "name": "title", "text": "OK", "width": 100, "height": 40}]},
    {"type": "component", "id": "row", "name": "Row", "extension": "label", "width": 300, "height": 40,
     "children": [{"type": "text", "name": "title", "text": "row", "width": 200, "height": 40},
                  {"type": "button", "src": "btn", "name": "go", "x": 200}]},
    {"type": "component", "id": "win", "name": "Window", "width": 600, "height": 400,
     "children": [{"type": "text", "name": "caption", "text": "Window", "width": 600, "height": 40},
                  {"type": "button", "src": "btn", "name": "ok", "x": 10, "y": 350},
                  {"type": "button", "src": "btn", "name": "cancel", "x": 120, "y": 350},
                  {"type": "list", "name": "list", "y": 40, "width": 300, "height": 300, "defaultItem": "ui://m1row"}]}
  ]
})json";

// One UI object and one object pool holding a row, made and dropped by every frame's call.
constexpr const char* kScript = R"lua(
    function frame()
        local window = UIPackage.CreateObject("Mem", "Window")
        window:GetChild("list").numItems = 4
        local pool = GObjectPool.New()
        pool:ReturnObject(pool:GetObject("ui://m1row"))
    end
)lua";

/// Bytes the allocator has handed out and not had back.
size_t HeapInUse() { return mallinfo2().uordblks; }

class UiScriptMemoryTest : public UiLayerTest {
protected:
    void SetUp() override {
        UiLayerTest::SetUp();
        RegisterUiLua();
        state_.emplace();
        ASSERT_TRUE(ui::UIPackage::AddPackage(ui::PackPackageSource(kSource), "ui/", nullptr));
        StartOn(1920, 1080);
        Run(kScript);
    }
    void TearDown() override {
        state_.reset();
        UiLayerTest::TearDown();
    }
    void Run(const char* code) {
        ASSERT_EQ(luaL_dostring(state_->L(), code), LUA_OK) << lua_tostring(state_->L(), -1);
    }
    /// The script's frame, then the engine's.
    void Frame() {
        lua_State* L = state_->L();
        lua_getglobal(L, "frame");
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK) << lua_tostring(L, -1);
        Step();
    }
    std::optional<lua::LuaState> state_;
};

TEST_F(UiScriptMemoryTest, ObjectsMadeAndDroppedEveryFrameKeepTheHeapNearItsStart) {
#ifdef STALWYN_HEAP_FIGURES_MEANINGLESS
    GTEST_SKIP() << "AddressSanitizer keeps freed blocks in quarantine; heap figures say nothing";
#endif
    // The first frames fill what is made once (class tables, text layouts, interned names).
    for (int i = 0; i < 50 && !HasFatalFailure(); ++i) Frame();
    Run("collectgarbage('collect')");
    const size_t start = HeapInUse();
    size_t peak = start;
    for (int i = 0; i < 3000 && !HasFatalFailure(); ++i) {
        Frame();
        peak = std::max(peak, HeapInUse());
    }
    const size_t end = HeapInUse();
    Run("collectgarbage('collect')");
    const size_t collected = HeapInUse();
    RecordProperty("heap_start", std::to_string(start));
    RecordProperty("heap_peak", std::to_string(peak));
    std::printf("heap in use: start %zu, peak %zu, end %zu, after a full collection %zu\n", start,
                peak, end, collected);
    // Each frame drops about 90 KB of native objects behind under 1 KB of Lua values; a collector
    // that counted only the Lua bytes let the heap climb past 180 MB before it caught up. A small
    // margin covers the allocator's own bookkeeping.
    const size_t allowed = start + start / 2 + (1u << 20);
    EXPECT_LE(peak, allowed) << "start " << start << ", end " << end;
    EXPECT_LE(end, allowed);
}

}  // namespace
}  // namespace stalwyn::test
