// AutoRelease: the destroy event of an instance, its id given back exactly once.
#include <gtest/gtest.h>

#include "LuaTestPackage.h"
#include "lua/AutoRelease.h"
#include "platform/lua/LuaState.h"
#include "platform/pkg/handles/TextAsset.h"

namespace stalwyn::test {
namespace {

// Drives a component that gives a loaded asset's id back when its node goes, and checks that
// listeners hear of it once and that the id is then no longer held. LoadId takes an id from
// ResourceLoader, Attach hands it to a component on a fresh node, and the test ends it through
// DestroyImmediate or ClearAllEvents. Which of the two does the cleanup depends on whether the
// component ever woke, so the node's active state is set before the component is added. HoldsAsset
// tells afterwards whether the id is still out.
class AutoReleaseTest : public MainPackageTest {
protected:
    int64_t LoadId() {
        std::shared_ptr<pkg::TextAsset> text;
        const int64_t id =
            ResourceLoader::LoadAssetSync("assets/res/luacode/luamain.assetpack", "luamain", text);
        EXPECT_NE(text, nullptr);
        return id;
    }
    std::shared_ptr<AutoRelease> Attach(int64_t id, bool active = true) {
        auto instance = engine::Node::Create("Instance");
        instance->SetActive(active);
        auto release = instance->AddComponent<AutoRelease>();
        release->LoadHandler = id;
        release->assetPackName = "assets/res/luacode/luamain.assetpack";
        release->strName = "luamain";
        return release;
    }
};

TEST_F(AutoReleaseTest, DestroyingTheNodeFiresOnceAndReleasesTheIdOnce) {
    const int64_t id = LoadId();
    auto release = Attach(id);
    EXPECT_TRUE(release->canAutoDestroy);
    std::vector<std::string> fired;
    release->DestroyEvent().Subscribe([&](const std::string& bundle, const std::string& name) {
        fired.push_back(bundle + "|" + name);
    });

    // The shared pointer in `release` keeps the component object alive past its node, so its
    // fields can still be read below.
    engine::Object::DestroyImmediate(release->nodeShared());
    EXPECT_EQ(fired, std::vector<std::string>{"assets/res/luacode/luamain.assetpack|luamain"});
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    EXPECT_EQ(release->LoadHandler, 0);
    EXPECT_TRUE(release->DestroyEvent().IsEmpty());
    EXPECT_TRUE(release->bDestroyed);
    // Never woken again, never cleaned twice.
    release->ClearAllEvents();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(AutoReleaseTest, OnlyPositiveIdsAreReleased) {
    const int64_t held = LoadId();
    for (int64_t none : {int64_t{0}, int64_t{-5}}) {
        auto release = Attach(none);
        engine::Object::DestroyImmediate(release->nodeShared());
        // A refused id stays as it was: -5 is still -5 after the destruction, whereas a released
        // id is reset to 0.
        EXPECT_EQ(release->LoadHandler, none);
    }
    // Releasing -5 or 0 would have been harmless anyway; the real id is untouched.
    EXPECT_TRUE(ResourceLoader::HoldsAsset(held));
    // No component was given this id, so the test has to hand it back itself.
    ResourceLoader::ReleaseAsset(held);
}

TEST_F(AutoReleaseTest, ClearAllEventsCleansUpOnlyAComponentThatNeverWoke) {
    const int64_t asleep = LoadId();
    auto sleeping = Attach(asleep, /*active=*/false);
    int fired = 0;
    sleeping->DestroyEvent().Subscribe([&](const std::string&, const std::string&) { ++fired; });
    EXPECT_FALSE(sleeping->canAutoDestroy);
    sleeping->ClearAllEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(asleep));
    // The first call has already told the listener and released the id, so a repeat must leave the
    // count at 1.
    sleeping->ClearAllEvents();
    EXPECT_EQ(fired, 1);

    const int64_t awake = LoadId();
    auto woken = Attach(awake);
    // Once the component has woken, this call leaves the id alone, and only the destruction below
    // gives it back.
    woken->ClearAllEvents();
    EXPECT_TRUE(ResourceLoader::HoldsAsset(awake));
    engine::Object::DestroyImmediate(woken->nodeShared());
    EXPECT_FALSE(ResourceLoader::HoldsAsset(awake));
}

TEST_F(AutoReleaseTest, ScriptsSubscribeThroughTheComponentsEvent) {
    lua::LuaState state;
    const int64_t id = LoadId();
    auto release = Attach(id);
    lua_State* L = state.L();
    lua::LuaType<std::shared_ptr<AutoRelease>>::Push(L, release);
    lua_setglobal(L, "release");
    state.DoString(R"(
        seen = {}
        local listener = { prefix = "script" }
        local event = release.DestroyEvent
        handle = event:Subscribe(listener, function(self, bundle, name)
            seen[#seen + 1] = self.prefix .. " " .. bundle .. " " .. name .. " " .. tostring(release.LoadHandler)
        end)
    )",
                   "subscribe");
    // The listener reads release.LoadHandler while this call runs, so the id in its text proves
    // the field was not yet zeroed.
    engine::Object::DestroyImmediate(release->nodeShared());
    state.DoString("result = table.concat(seen, ';')", "read");
    lua_getglobal(L, "result");
    // Listeners hear of the destruction before the id goes back.
    EXPECT_STREQ(
        lua_tostring(L, -1),
        ("script assets/res/luacode/luamain.assetpack luamain " + std::to_string(id)).c_str());
    lua_pop(L, 1);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
}

}  // namespace
}  // namespace stalwyn::test
