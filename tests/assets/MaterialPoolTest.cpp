// The material pool over package "Main": preloads (one load per path, every waiting callback
// heard also on failure), FIFO reuse with the reset from the source, returns of foreign and
// repeated copies, the clears with their handle release, and the script surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "assets/pools/MaterialPool.h"
#include "assets/AssetsModule.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/reflect/EngineTypes.h"

namespace stalwyn::test {
namespace {

using render::Material;

// Locations are in lower case and without extension, although the files are written as Glow.mat,
// Rim.mat and NotMaterial.mat.
constexpr const char* kGlow = "assets/res/extra/glow";
constexpr const char* kRim = "assets/res/extra/rim";
constexpr const char* kNotMaterial = "assets/res/extra/notmaterial";
constexpr const char* kMissing = "assets/res/extra/missing";

// The pool is static, so each test gets its own package and hands back an empty pool at the end.
class MaterialPoolTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        package = InitOffline("v1", [](const std::filesystem::path& source) {
            // Each kind of property occurs once, so the reuse test can tell which part of the
            // reset is missing when it fails.
            WriteFile(source / "assets/res/extra/Glow.mat", R"({
  "shader": "Stalwyn/Character", "renderQueue": 2450,
  "floats": {"_Cutoff": 0.5}, "colors": {"_Color": [1, 0, 0]},
  "vectors": {"_Tiling": [1, 2, 3, 4]}, "keywords": ["_EMISSION"]
})");
            WriteFile(source / "assets/res/extra/Rim.mat", R"({"shader": "Stalwyn/Rim"})");
            // The file has a material's extension but no material in it: it can be found, yet does
            // not yield a Material.
            WriteFile(source / "assets/res/extra/NotMaterial.mat", "just text");
        });
        ASSERT_NE(package, nullptr);
        if (HasFailure()) return;
    }
    void TearDown() override {
        // Clears the pool while the package still exists, since the pool holds handles to its
        // assets.
        MaterialPool::ClearAll();
        AssetsTest::TearDown();
    }

    /// Preloads and steps until the callback ran.
    void Preload(const char* path) {
        bool done = false;
        MaterialPool::PreloadAsync(path, [&] { done = true; });
        // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_TRUE(StepUntil([&] { return done; })) << path;
    }
    std::shared_ptr<pkg::AssetHandle> HandleOf(const char* path) {
        // Gives null for a path without an item. The returned pointer shares the handle, so a test
        // can still ask whether it is valid after the pool dropped its item.
        const auto* item = MaterialPool::Find(path);
        return item ? item->Handle : nullptr;
    }
    size_t ConsoleCount(const std::string& line) const {
        // Compares entire lines, including the leading E for errors or L for warnings, so a
        // changed wording counts as zero.
        return static_cast<size_t>(std::count(console.begin(), console.end(), line));
    }
    /// Loads nothing holds any more are unloaded: a handle the pool kept shows as a load left.
    size_t LoadsAfterUnload() {
        auto unload = package->UnloadUnusedAssetsAsync();
        // EXPECT is used because the fatal ASSERT form cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(StepUntil([&] { return unload->isDone(); }));
        return package->loadedAssetCount();
    }

    std::shared_ptr<pkg::Package> package;
};

TEST_F(MaterialPoolTest, PreloadsOfOnePathShareOneLoadAndCallBackInOrder) {
    std::vector<int> calls;
    MaterialPool::PreloadAsync(kGlow, [&] { calls.push_back(1); });
    auto handle = HandleOf(kGlow);
    ASSERT_NE(handle, nullptr);
    // The second preload joins the waiting list of the first instead of loading again; the
    // unchanged handle shows it.
    MaterialPool::PreloadAsync(kGlow, [&] { calls.push_back(2); });
    MaterialPool::PreloadAsync(kGlow, nullptr);  // an empty callback waits too and is skipped
    EXPECT_EQ(HandleOf(kGlow), handle);
    EXPECT_TRUE(MaterialPool::Find(kGlow)->IsLoading);

    // Not ready yet: no copy, one error.
    EXPECT_EQ(MaterialPool::Get(kGlow), nullptr);
    EXPECT_EQ(ConsoleCount(std::string("E [MaterialPool] Material not preloaded : ") + kGlow +
                           "\nCall PreloadAsync first."),
              1u);

    // Three callbacks wait but only two can be counted, as the empty one adds no entry.
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    const auto* item = MaterialPool::Find(kGlow);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsLoading);
    ASSERT_NE(item->Source, nullptr);
    EXPECT_EQ(item->Source->shader(), "Stalwyn/Character");
    EXPECT_EQ(item->FreeList.size(), 1u);  // one copy ready
    EXPECT_TRUE(item->UsingSet.empty());
    EXPECT_TRUE(item->LoadCallbacks.empty());

    // A loaded path calls back at once.
    bool immediate = false;
    // The flag is set by the asynchronous call and taken back by the synchronous one, so each
    // shows by itself that its callback ran inside the call.
    MaterialPool::PreloadAsync(kGlow, [&] { immediate = true; });
    EXPECT_TRUE(immediate);
    MaterialPool::PreloadSync(kGlow, [&] { immediate = false; });
    EXPECT_FALSE(immediate);
}

// One failing preload. The number of waiters is also the number of callbacks expected, so the
// synchronous rows, which make a single call, carry 1.
struct FailureCase {
    const char* path;
    bool sync;
    int waiters;  // asynchronous preloads made before the load is over
    const char* error;
};

TEST_F(MaterialPoolTest, FailedPreloadsCallEveryWaiterReleaseTheHandleAndForgetThePath) {
    const FailureCase cases[] = {
        // An unknown location fails inside the call.
        {kMissing, false, 1, "E [MaterialPool] Load failed : assets/res/extra/missing"},
        {kMissing, true, 1, "E [MaterialPool] Load failed : assets/res/extra/missing"},
        {kNotMaterial, false, 2,
         "E [MaterialPool] Asset is not Material : assets/res/extra/notmaterial"},
        {kNotMaterial, true, 1,
         "E [MaterialPool] Asset is not Material : assets/res/extra/notmaterial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.sync ? " sync" : " async"));
        console.clear();
        int calls = 0;
        if (c.sync) {
            MaterialPool::PreloadSync(c.path, [&] { ++calls; });
        } else {
            // Two waiters make sense only for a load that is still running at the second call. The
            // missing path fails inside the call, so a second one would start a new attempt and
            // log a second error.
            for (int i = 0; i < c.waiters; ++i)
                MaterialPool::PreloadAsync(c.path, [&] { ++calls; });
            ASSERT_TRUE(StepUntil([&] { return calls == c.waiters; }));
        }
        EXPECT_EQ(calls, c.waiters);
        // The error belongs to the load and not to the waiters: two callbacks for the text file
        // still give one line.
        EXPECT_EQ(ConsoleCount(c.error), 1u);
        EXPECT_EQ(MaterialPool::Find(c.path), nullptr);
        // Absent again, so the next preload tries again.
        bool retried = false;
        // A failed path leaves no item behind, so this preload goes through the whole load again
        // and the same error is counted a second time, also after a synchronous failure.
        MaterialPool::PreloadAsync(c.path, [&] { retried = true; });
        ASSERT_TRUE(StepUntil([&] { return retried; }));
        EXPECT_EQ(ConsoleCount(c.error), 2u);
    }
    // Repeats the unload until no load is left; a handle kept by one of the failures would hold
    // the count above 0.
    EXPECT_TRUE(StepUntil([&] { return LoadsAfterUnload() == 0; }, 50));
}

TEST_F(MaterialPoolTest, EmptyPathsAreLoggedAndStillCallBack) {
    int calls = 0;
    MaterialPool::PreloadAsync("", [&] { ++calls; });
    MaterialPool::PreloadSync("", [&] { ++calls; });
    // No step is taken before this check, so both callbacks have to run inside their calls.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ConsoleCount("E [MaterialPool] assetPath is null or empty."), 2u);
    EXPECT_EQ(MaterialPool::Find(""), nullptr);
}

TEST_F(MaterialPoolTest, ACallbackThatThrowsIsLoggedAndTheNextStillRuns) {
    bool second = false;
    MaterialPool::PreloadAsync(kGlow, [] { throw std::runtime_error("boom"); });
    MaterialPool::PreloadAsync(kGlow, [&] { second = true; });
    // Both callbacks wait for the same load, so the second can run only if the exception of the
    // first is caught for each callback separately.
    ASSERT_TRUE(StepUntil([&] { return second; }));
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const std::string& line) {
        return line.find("boom") != std::string::npos;
    }));
}

TEST_F(MaterialPoolTest, PreloadSyncWaitsForARunningLoadOrLoadsAtOnce) {
    bool waited = false;
    MaterialPool::PreloadAsync(kGlow, nullptr);
    ASSERT_TRUE(MaterialPool::Find(kGlow)->IsLoading);
    MaterialPool::PreloadSync(kGlow, [&] { waited = true; });
    // While a load is running the synchronous call does not force it to finish: it joins the
    // waiters and returns first.
    EXPECT_FALSE(waited);
    ASSERT_TRUE(StepUntil([&] { return waited; }));
    EXPECT_NE(MaterialPool::Find(kGlow)->Source, nullptr);

    bool done = false;
    MaterialPool::PreloadSync(kRim, [&] { done = true; });
    // With no load under way, everything happens inside the call: load, ready copy and callback.
    EXPECT_TRUE(done);
    ASSERT_NE(MaterialPool::Find(kRim), nullptr);
    EXPECT_FALSE(MaterialPool::Find(kRim)->IsLoading);
    EXPECT_EQ(MaterialPool::Find(kRim)->FreeList.size(), 1u);
}

TEST_F(MaterialPoolTest, CopiesAreReusedOldestFirstAndResetFromTheSourceOnReturn) {
    Preload(kGlow);
    auto first = MaterialPool::Get(kGlow);   // the ready copy
    auto second = MaterialPool::Get(kGlow);  // cloned
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "glow_Pooled");
    EXPECT_EQ(second->name(), "glow_Pooled");
    EXPECT_EQ(MaterialPool::Find(kGlow)->UsingSet.size(), 2u);

    // The taker changes everything the reset covers.
    second->SetFloat("_Cutoff", 0.9f);
    // The source has no such property, so the reset must remove it; merely writing the source's
    // values over the copy would leave it behind.
    second->SetFloat("_Extra", 1.0f);
    second->setShader("Stalwyn/Other");
    second->renderQueue = 3000;
    second->DisableKeyword("_EMISSION");
    second->EnableKeyword("_RIM");

    MaterialPool::Return(second);
    MaterialPool::Return(first);
    // The free list is a queue: second was returned before first, so it comes out before it.
    EXPECT_EQ(MaterialPool::Get(kGlow), second);  // returned first, taken first
    EXPECT_EQ(second->GetFloat("_Cutoff"), 0.5f);
    EXPECT_FALSE(second->HasProperty("_Extra"));
    // The file gives three numbers for the color; the alpha is filled in as 1.
    EXPECT_EQ(second->GetColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(second->GetVector("_Tiling"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(second->shader(), "Stalwyn/Character");
    EXPECT_EQ(second->renderQueue, 2450);
    EXPECT_EQ(second->shaderKeywords(), (std::vector<std::string>{"_EMISSION"}));
    EXPECT_EQ(MaterialPool::Get(kGlow), first);
    // Four calls to Get needed only two materials: the ready copy and one clone, each handed out
    // twice.
    EXPECT_EQ(MaterialPool::copyCount(), 2u);
}

TEST_F(MaterialPoolTest, ForeignAndRepeatedReturnsOnlyWarn) {
    Preload(kGlow);
    MaterialPool::Return(nullptr);  // nothing

    auto foreign = std::make_shared<Material>("Stalwyn/Any", "Loose");
    MaterialPool::Return(foreign);
    // A material that the pool did not make is destroyed on return, so a caller must not go on
    // using it.
    EXPECT_FALSE(foreign->IsAlive());
    EXPECT_EQ(ConsoleCount("L [MaterialPool] Return failed, material not from pool : Loose"), 1u);

    auto copy = MaterialPool::Get(kGlow);
    MaterialPool::Return(copy);
    // The repeated return must neither destroy the copy nor queue it again; queued twice, it would
    // be handed to two takers at once.
    MaterialPool::Return(copy);
    EXPECT_TRUE(copy->IsAlive());
    EXPECT_EQ(ConsoleCount("L [MaterialPool] Material already returned : glow_Pooled"), 1u);
    EXPECT_EQ(MaterialPool::Find(kGlow)->FreeList.size(), 1u);  // queued once
}

TEST_F(MaterialPoolTest, ClearDestroysIdleAndLentCopiesAndReleasesTheHandleOnce) {
    Preload(kGlow);
    Preload(kRim);
    auto glowHandle = HandleOf(kGlow);
    // The first Get hands out the ready copy, the second a clone, so the clear meets one lent and
    // one idle copy.
    auto lent = MaterialPool::Get(kGlow);
    auto idle = MaterialPool::Get(kGlow);
    MaterialPool::Return(idle);

    MaterialPool::Clear(kGlow);
    // Lent copies are destroyed as well: the taker's pointer stays non-null, but the material
    // behind it is no longer alive.
    EXPECT_FALSE(lent->IsAlive());
    EXPECT_FALSE(idle->IsAlive());
    // The test still shares the handle object, so its being invalid shows that the pool released
    // it and did not just drop its pointer.
    EXPECT_FALSE(glowHandle->IsValid());
    EXPECT_EQ(MaterialPool::Find(kGlow), nullptr);
    EXPECT_NE(MaterialPool::Find(kRim), nullptr);
    MaterialPool::Clear(kGlow);  // a path without an item does nothing

    // The destroyed copy is no longer the pool's.
    MaterialPool::Return(lent);
    EXPECT_EQ(ConsoleCount("L [MaterialPool] Return failed, material not from pool : glow_Pooled"),
              1u);

    auto rimCopy = MaterialPool::Get(kRim);
    MaterialPool::ClearAll();
    EXPECT_FALSE(rimCopy->IsAlive());
    EXPECT_EQ(MaterialPool::Find(kRim), nullptr);
    EXPECT_EQ(MaterialPool::copyCount(), 0u);
    // With all handles released, the unload can remove every asset loaded by this test.
    EXPECT_EQ(LoadsAfterUnload(), 0u);
}

TEST_F(MaterialPoolTest, ClearCountTakesIdleCopiesThenLentOnesAndClearsOnlyAnEmptyPool) {
    Preload(kGlow);
    Preload(kRim);
    auto rimHandle = HandleOf(kRim);
    auto glowHandle = HandleOf(kGlow);
    // This Get takes the ready copy and the next two make clones. After the returns the idle queue
    // holds a, then b, and the third copy is still lent.
    auto a = MaterialPool::Get(kGlow);
    auto b = MaterialPool::Get(kGlow);
    auto lent = MaterialPool::Get(kGlow);
    MaterialPool::Return(a);
    MaterialPool::Return(b);

    MaterialPool::ClearCount(kGlow, 1);  // the oldest idle copy
    EXPECT_FALSE(a->IsAlive());
    EXPECT_TRUE(b->IsAlive());

    // Of the 5 asked for only 2 exist: b goes first because it is idle, then the lent copy. One
    // copy is left in the whole pool, the ready one of Rim.
    MaterialPool::ClearCount(kGlow, 5);  // the rest, lent one included
    EXPECT_FALSE(b->IsAlive());
    EXPECT_FALSE(lent->IsAlive());
    // Rim still has its ready copy, so glow keeps its (empty) item and handle.
    ASSERT_NE(MaterialPool::Find(kGlow), nullptr);
    EXPECT_TRUE(glowHandle->IsValid());

    // Rim gives up its single copy although 3 are asked for, and the path without an item is
    // passed over. The pool now has no copies, but only a path named in the call is cleared, so
    // glow keeps its item.
    MaterialPool::ClearPoolsCount({{kRim, 3}, {kMissing, 2}});
    EXPECT_EQ(MaterialPool::copyCount(), 0u);
    EXPECT_EQ(MaterialPool::Find(kRim), nullptr);  // the pool became empty: cleared
    EXPECT_FALSE(rimHandle->IsValid());
    EXPECT_NE(MaterialPool::Find(kGlow), nullptr);

    // A count of 0 removes no copy, yet the check for an empty pool still runs, and that is what
    // clears the path.
    MaterialPool::ClearCount(kGlow, 0);  // nothing left anywhere: clears the path too
    EXPECT_EQ(MaterialPool::Find(kGlow), nullptr);
    EXPECT_FALSE(glowHandle->IsValid());
}

TEST_F(MaterialPoolTest, ClearWhileLoadingStillCallsTheWaiters) {
    int calls = 0;
    MaterialPool::PreloadAsync(kGlow, [&] { ++calls; });
    // The item goes away while its load is still running; the waiter must be called all the same,
    // and once only.
    MaterialPool::Clear(kGlow);
    EXPECT_EQ(MaterialPool::Find(kGlow), nullptr);
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    EXPECT_EQ(MaterialPool::Find(kGlow), nullptr);  // nothing registered behind the clear
    // The load that finished after the clear has to let go of its asset too.
    EXPECT_TRUE(StepUntil([&] { return LoadsAfterUnload() == 0; }, 50));
}

TEST_F(MaterialPoolTest, ScriptsReachTheEightOperations) {
    reflect::RegisterEngineTypes();
    RegisterAssetsLua();
    lua::LuaState state;
    try {
        // The nil path calls back at once, before the glow load ends, which fixes the order in the
        // table. The owner is passed back as self; it is local to this chunk, so it has to be kept
        // alive until the later callback.
        state.DoString(R"lua(
            calls = {}
            local owner = { name = 'owner' }
            MaterialPool.PreloadAsync(nil, owner, function(self) calls[#calls + 1] = self.name end)
            MaterialPool.PreloadAsync('assets/res/extra/glow', owner,
                function(self) calls[#calls + 1] = 'glow' end)
        )lua");
        // Find is tested before it is dereferenced, because it gives null for a path without an
        // item.
        ASSERT_TRUE(StepUntil(
            [&] { return MaterialPool::Find(kGlow) && !MaterialPool::Find(kGlow)->IsLoading; }));
        // Glow and rim have one copy each at this point, so the two counted clears empty the pool.
        // The clears after them then meet paths that may already be gone.
        state.DoString(R"lua(
            assert(calls[1] == 'owner' and calls[2] == 'glow', table.concat(calls, ','))
            MaterialPool.PreloadSync('assets/res/extra/rim', nil, nil)
            local copy = MaterialPool.Get('assets/res/extra/glow')
            assert(copy ~= nil)
            MaterialPool.Return(copy)
            MaterialPool.Return(nil)
            MaterialPool.ClearCount('assets/res/extra/glow', 1)
            MaterialPool.ClearPoolsCount({ ['assets/res/extra/rim'] = 1 })
            MaterialPool.Clear('assets/res/extra/glow')
            MaterialPool.ClearAll()
        )lua");
    } catch (const lua::LuaException& e) {
        // FAIL ends the test here and reports the script's message, including the text given to a
        // failed assert.
        FAIL() << e.what();
    }
    EXPECT_EQ(MaterialPool::copyCount(), 0u);
    EXPECT_EQ(MaterialPool::Find(kGlow), nullptr);
    EXPECT_EQ(MaterialPool::Find(kRim), nullptr);
    // The pool takes no missing path for these.
    for (const char* call :
         {"MaterialPool.Get(nil)", "MaterialPool.Clear(nil)", "MaterialPool.ClearCount(nil, 1)",
          "MaterialPool.ClearPoolsCount({ [1] = 2 })", "MaterialPool.ClearPoolsCount({ x = 'y' })"})
        EXPECT_THROW(state.DoString(call), lua::LuaException) << call;
}

}  // namespace
}  // namespace stalwyn::test
