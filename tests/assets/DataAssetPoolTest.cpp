// The data-asset pool over package "Main": template loads (at once when loaded, null on every
// failure, also when the facade drops the load), LIFO copies with their names and idle limits,
// releases of foreign and repeated copies, the clears with and without their handles, and the
// script surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "assets/pools/DataAssetPool.h"
#include "assets/AssetsModule.h"
#include "core/CoreTypes.h"
#include "core/easing/CurveAsset.h"
#include "core/containers/SerializeDictionary_int_bool.h"
#include "core/containers/SerializeDictionary_string_int.h"
#include "core/containers/SerializeDictionary_string_string.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"

namespace stalwyn::test {
namespace {

// Drives the pool through a real package built from small JSON documents. The fixture packs them,
// steps the engine until a load is done and empties the pool after each test, because its state is
// static and would carry over. A test loads a path, reads the registered entry with Find, takes
// copies with Get, gives them back with Release and ends with one of the clears. Handles are
// checked from outside: unused assets are unloaded and what the package still holds is counted, so
// a handle left behind shows up as a load too many.
class FlashData : public engine::ScriptableObject {
public:
    FlashData() : ScriptableObject("FlashData") {}
    // The defaults differ from the values packed for Flash (0 against 2.5, 0 against 3), so a
    // field the loader skipped would be noticed.
    float intensity = 0;
    int count = 0;
    std::string label;
    Color tint;
};

// The static local runs the registration once per process, however many tests call this from
// SetUp.
void RegisterFlashData() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<FlashData>("TestFlashData")
            .Base<engine::Object>()
            .Field("intensity", &FlashData::intensity)
            .Field("count", &FlashData::count)
            .Field("label", &FlashData::label)
            .Field("tint", &FlashData::tint);
        return true;
    }();
    (void)registered;
}

// Locations are lower case and carry no extension: the file written as Flash.asset is asked for as
// "flash".
constexpr const char* kFlash = "assets/res/extra/flash";
constexpr const char* kSpark = "assets/res/extra/spark";

// Builds a fresh package for each test and holds the helpers that wait for loads and count what is
// still held.
class DataAssetPoolTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Has to come before the loads: the documents name the type as TestFlashData, and a type
        // name that is not registered is refused, as Broken.asset shows.
        RegisterFlashData();
        package = InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/extra/Flash.asset",
                      R"({"type": "TestFlashData", "fields": {"intensity": 2.5, "count": 3,
                          "label": "hit", "tint": [1, 0.5, 0]}})");
            // Has a name of its own and no fields, while Flash has fields and no name. The loaded
            // objects are then called "Spark" and "flash", the latter after its location.
            WriteFile(source / "assets/res/extra/Spark.asset",
                      R"({"type": "TestFlashData", "name": "Spark"})");
            WriteFile(source / "assets/res/extra/Broken.asset", R"({"type": "NoSuchType"})");
            // The core data assets.
            WriteFile(source / "assets/res/extra/Fade.asset",
                      R"({"type": "CurveAsset", "fields": {"keys": [[0, 0, 0, 2], [0.5, 1, 0, 0]],
                          "postWrapMode": 2}})");
            // The key "a" stands at positions 0 and 2 with the values 1 and 3, so the loaded
            // dictionary must be {a: 3, b: 2}.
            WriteFile(source / "assets/res/extra/Levels.asset",
                      R"({"type": "SerializeDictionary_string_int",
                          "fields": {"keyList": ["a", "b", "a"], "valueList": [1, 2, 3]}})");
            // The values are deliberately written before the keys, the reverse of Levels, to show
            // that pairing does not depend on the order of the fields.
            WriteFile(source / "assets/res/extra/Flags.asset",
                      R"({"type": "SerializeDictionary_int_bool",
                          "fields": {"valueList": [true, false], "keyList": [7, 8]}})");
            WriteFile(source / "assets/res/extra/Atlas.asset",
                      R"({"type": "SerializeDictionary_string_string",
                          "fields": {"keys": ["icon", "logo"], "values": ["ui/a", "ui/b"]}})");
        });
        ASSERT_NE(package, nullptr);
        if (HasFailure()) return;
    }
    void TearDown() override {
        // Templates, copies and handles would outlive the test in the pool's static state, so they
        // go before the base fixture takes down its own.
        DataAssetPool::ClearAll();
        AssetsTest::TearDown();
    }

    // Steps until the operation is done and returns the template itself, not a copy. A failed load
    // gives null, and a timeout only records a failure and goes on, so callers that use the result
    // check it first.
    DataAssetPool::AssetPtr Load(const char* path) {
        auto operation = DataAssetPool::LoadAssetAsync(path);
        EXPECT_TRUE(StepUntil([&] { return operation->isDone(); })) << path;
        return operation->result();
    }
    // Gives 0 when the path has no entry. Tests that need the id after a clear must read it
    // beforehand, since the clear removes the entry.
    int32_t TemplateId(const char* path) {
        const auto* entry = DataAssetPool::Find(path);
        return entry ? entry->TemplateId : 0;
    }
    // Counts lines equal to the whole text, prefix included; a line that merely contains it does
    // not count.
    size_t ConsoleCount(const std::string& line) const {
        return static_cast<size_t>(std::count(console.begin(), console.end(), line));
    }
    // Unloading drops the loads that no handle holds any more, so the number returned is that of
    // the loads still held. It is 0 when the pool has let go of everything.
    size_t LoadsAfterUnload() {
        auto unload = package->UnloadUnusedAssetsAsync();
        EXPECT_TRUE(StepUntil([&] { return unload->isDone(); }));
        return package->loadedAssetCount();
    }

    std::shared_ptr<pkg::Package> package;
};

TEST_F(DataAssetPoolTest, LoadsRegisterTheTemplateAndALoadedPathCompletesAtOnce) {
    DataAssetPool::AssetPtr called;
    int calls = 0;
    auto operation = DataAssetPool::LoadAssetAsync(kFlash, [&](DataAssetPool::AssetPtr asset) {
        ++calls;
        called = asset;
    });
    // A first load needs engine steps, so neither the operation nor the callback may have finished
    // inside the call.
    EXPECT_FALSE(operation->isDone());
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    auto flash = std::dynamic_pointer_cast<FlashData>(called);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(operation->result(), called);
    EXPECT_EQ(flash->name(), "flash");
    EXPECT_EQ(flash->intensity, 2.5f);
    EXPECT_EQ(flash->count, 3);
    EXPECT_EQ(flash->label, "hit");
    // The document gives three numbers, [1, 0.5, 0]; the missing alpha is expected to be 1.
    EXPECT_EQ(flash->tint, (Color{1, 0.5f, 0, 1}));

    const auto* entry = DataAssetPool::Find(kFlash);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Template, called);
    // This id, not the path, is what IdleCount is asked with.
    EXPECT_EQ(entry->TemplateId, called->GetInstanceID());
    ASSERT_NE(entry->Handle, nullptr);
    EXPECT_TRUE(entry->Handle->IsValid());

    bool immediate = false;
    // No step lies between this call and the checks below, so the callback must have run inside
    // the call, with the same template as before.
    auto again = DataAssetPool::LoadAssetAsync(
        kFlash, [&](DataAssetPool::AssetPtr asset) { immediate = asset == called; });
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(immediate);
    EXPECT_EQ(Load(kSpark)->name(), "Spark");
}

TEST_F(DataAssetPoolTest, TheCoreDataAssetsLoadAndCopyWithTheirContent) {
    RegisterCoreTypes();
    auto fade = std::dynamic_pointer_cast<CurveAsset>(Load("assets/res/extra/fade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->m_Curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(fade->m_Curve.length(), 2);
    EXPECT_EQ(fade->m_Curve.postWrapMode, engine::CurveWrapMode::PingPong);
    auto fadeCopy = std::dynamic_pointer_cast<CurveAsset>(DataAssetPool::Get("assets/res/extra/fade"));
    ASSERT_NE(fadeCopy, nullptr);
    EXPECT_NE(fadeCopy, fade);
    // 0.25 lies between the two keys at 0 and 0.5, so this compares the shape of the curve and not
    // just a key's value.
    EXPECT_FLOAT_EQ(fadeCopy->m_Curve.Evaluate(0.25f), fade->m_Curve.Evaluate(0.25f));
    EXPECT_EQ(fadeCopy->m_Curve.postWrapMode, engine::CurveWrapMode::PingPong);

    auto levels = std::dynamic_pointer_cast<SerializeDictionary_string_int>(Load("assets/res/extra/levels"));
    ASSERT_NE(levels, nullptr);
    // A later duplicate key wins.
    EXPECT_EQ(levels->Dictionary, (std::unordered_map<std::string, int32_t>{{"a", 3}, {"b", 2}}));
    auto levelsCopy =
        std::dynamic_pointer_cast<SerializeDictionary_string_int>(DataAssetPool::Get("assets/res/extra/levels"));
    ASSERT_NE(levelsCopy, nullptr);
    // The dictionary is built from the two lists, so a copy has to end up with the built content
    // as well.
    EXPECT_EQ(levelsCopy->Dictionary, levels->Dictionary);

    // Whichever list comes first, the dictionary is whole.
    auto flags = std::dynamic_pointer_cast<SerializeDictionary_int_bool>(Load("assets/res/extra/flags"));
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->Dictionary, (std::unordered_map<int32_t, bool>{{7, true}, {8, false}}));

    auto atlas = std::dynamic_pointer_cast<SerializeDictionary_string_string>(Load("assets/res/extra/atlas"));
    ASSERT_NE(atlas, nullptr);
    std::string logo;
    EXPECT_TRUE(atlas->Dictionary.TryGetValue("logo", logo));
    EXPECT_EQ(logo, "ui/b");
}

TEST_F(DataAssetPoolTest, EveryFailedLoadCallsBackWithNothingAndReleasesItsHandle) {
    for (const char* path : {"assets/res/extra/missing", "assets/res/extra/broken",
                             "assets/res/extra/readme", "assets/res/ui/main"}) {
        SCOPED_TRACE(path);
        bool called = false;
        // Starts out non-null, so that a null afterwards can only come from the callback and not
        // from a variable that was left alone.
        DataAssetPool::AssetPtr result = std::make_shared<FlashData>();
        auto operation = DataAssetPool::LoadAssetAsync(path, [&](DataAssetPool::AssetPtr asset) {
            called = true;
            result = asset;
        });
        ASSERT_TRUE(StepUntil([&] { return called; }));
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(operation->isDone());
        EXPECT_EQ(DataAssetPool::Find(path), nullptr);
    }
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const std::string& line) {
        // The load reads the document and says once which file, where and why.
        return line.find("[Package] assets/res/extra/broken: type: unknown type 'NoSuchType'") !=
               std::string::npos;
    }));
    // None of the four failures may leave a handle behind, or the package would still count its
    // load.
    EXPECT_EQ(LoadsAfterUnload(), 0u);
}

TEST_F(DataAssetPoolTest, ALoadTheFacadeDropsStillCompletes) {
    bool called = false;
    auto operation = DataAssetPool::LoadAssetAsync(kFlash, [&](DataAssetPool::AssetPtr asset) {
        called = true;
        EXPECT_EQ(asset, nullptr);
    });
    package->UnloadAllAssetsAsync();  // the handle becomes invalid before it is done
    // A load that waited only for its handle to be done would never call back here, and the
    // stepping would run out.
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(DataAssetPool::Find(kFlash), nullptr);
}

TEST_F(DataAssetPoolTest, EmptyAndUnloadedPaths) {
    auto operation = DataAssetPool::LoadAssetAsync("");
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->result(), nullptr);
    EXPECT_EQ(DataAssetPool::Get(""), nullptr);
    // An empty path is answered silently by both calls, unlike the path below, which is valid but
    // not loaded and logs an error.
    EXPECT_TRUE(console.empty());

    EXPECT_EQ(DataAssetPool::Get(kFlash), nullptr);
    EXPECT_EQ(ConsoleCount(std::string("E [DataAssetPool] SO asset not loaded: ") + kFlash +
                           ". Call LoadAssetAsync first."),
              1u);
    // Nothing to limit or clear yet.
    DataAssetPool::SetMaxByPath(kFlash, 1);
    DataAssetPool::ClearByPath(kFlash);
    DataAssetPool::SetMaxByPath("", 1);
    DataAssetPool::ClearByPath("");
    // Setting a limit on an unknown path must not create an entry for it.
    EXPECT_EQ(DataAssetPool::Find(kFlash), nullptr);
}

TEST_F(DataAssetPoolTest, CopiesAreDistinctNamedAndReusedLastInFirstOut) {
    auto flash = std::dynamic_pointer_cast<FlashData>(Load(kFlash));
    ASSERT_NE(flash, nullptr);
    auto a = std::dynamic_pointer_cast<FlashData>(DataAssetPool::Get(kFlash));
    auto b = std::dynamic_pointer_cast<FlashData>(DataAssetPool::Get(kFlash));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, flash);
    for (const auto& copy : {a, b}) {
        // Only the copy's name gets the suffix; the template keeps "flash", as checked further
        // down.
        EXPECT_EQ(copy->name(), "flash (PooledSO)");
        EXPECT_EQ(copy->intensity, 2.5f);
        EXPECT_EQ(copy->label, "hit");
        EXPECT_TRUE(DataAssetPool::Knows(*copy));
    }
    a->intensity = 9;  // copies are the taker's to change
    EXPECT_EQ(flash->intensity, 2.5f);
    EXPECT_EQ(flash->name(), "flash");

    DataAssetPool::Release(a);
    DataAssetPool::Release(b);
    EXPECT_EQ(DataAssetPool::IdleCount(TemplateId(kFlash)), 2u);
    // a went back first and b second, so b lies on top of the stack and comes out before a.
    EXPECT_EQ(DataAssetPool::Get(kFlash), b);
    EXPECT_EQ(DataAssetPool::Get(kFlash), a);
}

TEST_F(DataAssetPoolTest, AnIdleLimitDestroysTheSurplusAndCanBeLifted) {
    DataAssetPool::SetMaxByPath(kFlash, 2);  // not loaded: ignored
    Load(kFlash);
    const int32_t id = TemplateId(kFlash);
    // Takes all three before giving any back, otherwise one copy would be reused three times. They
    // are returned in the order of their release, so index 2 is the last one given back.
    auto takeThreeGiveBack = [&] {
        std::vector<DataAssetPool::AssetPtr> copies;
        for (int i = 0; i < 3; ++i) copies.push_back(DataAssetPool::Get(kFlash));
        for (const auto& copy : copies) DataAssetPool::Release(copy);
        return copies;
    };
    auto unlimited = takeThreeGiveBack();
    // All three stay idle, so the limit of 2 set before the load was not kept for later.
    EXPECT_EQ(DataAssetPool::IdleCount(id), 3u);

    // Clearing and loading again starts with an empty stack and a new template, which is why the
    // id is read anew below instead of using the one held in id.
    DataAssetPool::ClearByPath(kFlash);
    Load(kFlash);
    DataAssetPool::SetMaxByPath(kFlash, 2);
    auto limited = takeThreeGiveBack();
    EXPECT_EQ(DataAssetPool::IdleCount(TemplateId(kFlash)), 2u);
    EXPECT_TRUE(limited[0]->IsAlive());
    EXPECT_TRUE(limited[1]->IsAlive());
    // The first two releases fill the stack to its limit of 2. The third finds no room, so that
    // copy is destroyed and forgotten.
    EXPECT_FALSE(limited[2]->IsAlive());
    EXPECT_FALSE(DataAssetPool::Knows(*limited[2]));

    DataAssetPool::SetMaxByPath(kFlash, 0);  // no limit again
    // The two idle copies are taken and a third is made; with no limit, all three go back, which
    // gives a count of 3.
    auto lifted = takeThreeGiveBack();
    EXPECT_EQ(DataAssetPool::IdleCount(TemplateId(kFlash)), 3u);
}

TEST_F(DataAssetPoolTest, ForeignAndRepeatedReleases) {
    Load(kFlash);
    DataAssetPool::Release(nullptr);
    auto foreign = std::make_shared<FlashData>();
    DataAssetPool::Release(foreign);
    // Releasing an object the pool did not hand out destroys it. The shared pointer still keeps
    // the memory, so IsAlive can be asked.
    EXPECT_FALSE(foreign->IsAlive());

    auto copy = DataAssetPool::Get(kFlash);
    DataAssetPool::Release(copy);
    DataAssetPool::Release(copy);  // already idle: it must not go to two takers
    EXPECT_EQ(DataAssetPool::IdleCount(TemplateId(kFlash)), 1u);
    EXPECT_EQ(DataAssetPool::Get(kFlash), copy);
    // The stack is empty again after the line above, so this must be a new copy. Had the second
    // release been accepted, the same object would come out twice.
    EXPECT_NE(DataAssetPool::Get(kFlash), copy);
}

TEST_F(DataAssetPoolTest, ClearByPathDestroysIdleCopiesAndLentOnesComeBackToTheEmptyStack) {
    Load(kFlash);
    // Fetched before the clear, because Find answers null afterwards and the handle could not be
    // reached through the entry.
    auto handle = DataAssetPool::Find(kFlash)->Handle;
    const int32_t id = TemplateId(kFlash);
    auto idle = DataAssetPool::Get(kFlash);
    auto lent = DataAssetPool::Get(kFlash);
    DataAssetPool::Release(idle);
    DataAssetPool::SetMaxByPath(kFlash, 1);

    DataAssetPool::ClearByPath(kFlash);
    EXPECT_FALSE(idle->IsAlive());
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(DataAssetPool::Find(kFlash), nullptr);
    EXPECT_TRUE(lent->IsAlive());
    EXPECT_TRUE(DataAssetPool::Knows(*lent));
    // The lent copy is still known after the clear, so it returns to the stack of its old template
    // id instead of being destroyed like a foreign object.
    DataAssetPool::Release(lent);
    EXPECT_TRUE(lent->IsAlive());
    EXPECT_EQ(DataAssetPool::IdleCount(id), 1u);  // the limit went with the path
    EXPECT_EQ(LoadsAfterUnload(), 0u);

    // Kept: the handle stays loaded.
    Load(kSpark);
    auto sparkHandle = DataAssetPool::Find(kSpark)->Handle;
    DataAssetPool::ClearByPath(kSpark, false);
    EXPECT_EQ(DataAssetPool::Find(kSpark), nullptr);
    EXPECT_TRUE(sparkHandle->IsValid());
    // Spark's handle was kept, so its one load survives the unload although the path has no entry
    // any more.
    EXPECT_EQ(LoadsAfterUnload(), 1u);
}

TEST_F(DataAssetPoolTest, ClearAllForgetsEverythingAndKeepsHandlesOnlyWhenAsked) {
    Load(kFlash);
    Load(kSpark);
    auto flashHandle = DataAssetPool::Find(kFlash)->Handle;
    auto sparkHandle = DataAssetPool::Find(kSpark)->Handle;
    auto idle = DataAssetPool::Get(kFlash);
    auto lent = DataAssetPool::Get(kSpark);
    DataAssetPool::Release(idle);

    // Unlike ClearByPath, this also forgets the copies that are lent out, which decides what
    // happens when lent is released below.
    DataAssetPool::ClearAll(false);
    EXPECT_EQ(DataAssetPool::Find(kFlash), nullptr);
    EXPECT_EQ(DataAssetPool::Find(kSpark), nullptr);
    EXPECT_FALSE(idle->IsAlive());
    EXPECT_TRUE(flashHandle->IsValid());
    EXPECT_TRUE(sparkHandle->IsValid());
    EXPECT_EQ(LoadsAfterUnload(), 2u);

    // No longer known: giving it back destroys it.
    EXPECT_TRUE(lent->IsAlive());
    DataAssetPool::Release(lent);
    EXPECT_FALSE(lent->IsAlive());

    // The kept handles are released by the next clear that releases handles.
    DataAssetPool::ClearAll();
    EXPECT_FALSE(flashHandle->IsValid());
    EXPECT_FALSE(sparkHandle->IsValid());
    EXPECT_EQ(LoadsAfterUnload(), 0u);
}

TEST_F(DataAssetPoolTest, ASecondLoadOfOnePathReplacesTheTemplateAndReleasesTheOlderHandle) {
    auto first = DataAssetPool::LoadAssetAsync(kFlash);
    // Started before the first load is done, so it cannot take the path that completes at once,
    // and two real loads run side by side.
    auto second = DataAssetPool::LoadAssetAsync(kFlash);
    ASSERT_TRUE(StepUntil([&] { return first->isDone() && second->isDone(); }));
    ASSERT_NE(first->result(), nullptr);
    ASSERT_NE(second->result(), nullptr);
    const auto* entry = DataAssetPool::Find(kFlash);
    ASSERT_NE(entry, nullptr);
    // The entry must hold the template of the second load, while the first operation keeps its own
    // result.
    EXPECT_EQ(entry->Template, second->result());
    DataAssetPool::ClearAll();
    EXPECT_EQ(LoadsAfterUnload(), 0u);  // neither handle left behind
}

TEST_F(DataAssetPoolTest, ScriptsReachTheSixOperations) {
    reflect::RegisterEngineTypes();
    RegisterAssetsLua();
    lua::LuaState state;
    try {
        // loaded is a global on purpose: the second chunk reads it, and a local would end with
        // this one. The limit is set before the load, and the load with nil arguments must raise
        // no error.
        state.DoString(R"lua(
            loaded = nil
            local owner = {}
            DataAssetPool.SetMaxByPath('assets/res/extra/flash', 1)
            DataAssetPool.LoadAssetAsync('assets/res/extra/flash', owner,
                function(self, asset) assert(self == owner); loaded = asset end)
            DataAssetPool.LoadAssetAsync(nil, nil, nil)
        )lua");
        // The load needs engine steps, which a chunk cannot make while it runs, so the script is
        // split in two around this wait.
        ASSERT_TRUE(StepUntil([&] { return DataAssetPool::Find(kFlash) != nullptr; }));
        state.DoString(R"lua(
            assert(loaded ~= nil)
            DataAssetPool.SetMaxByPath('assets/res/extra/flash', 1)
            local a = DataAssetPool.Get('assets/res/extra/flash')
            local b = DataAssetPool.Get('assets/res/extra/flash')
            assert(a ~= nil and b ~= nil and a ~= b)
            assert(DataAssetPool.Get(nil) == nil)
            DataAssetPool.Release(a)
            DataAssetPool.Release(b)
            DataAssetPool.Release(nil)
            DataAssetPool.ClearByPath('assets/res/extra/flash')
            DataAssetPool.ClearByPath(nil)
            DataAssetPool.ClearAll()
            DataAssetPool.ClearAll(false)
        )lua");
    } catch (const lua::LuaException& e) {
        // A failed assert in a chunk arrives here as an exception, and its message becomes the
        // test's failure text.
        FAIL() << e.what();
    }
    EXPECT_EQ(DataAssetPool::Find(kFlash), nullptr);
    EXPECT_EQ(LoadsAfterUnload(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
