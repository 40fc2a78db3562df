// The scene API: callbacks of real scene loads in order with the collection after single loads,
// the release by scene id, the failure rules, and the scene lookups for real and template scenes.
#include <gtest/gtest.h>

#include <cctype>

#include <lua.hpp>

#include "SceneManagerFixture.h"
#include "assets/scenes/SceneBase.h"
#include "platform/engine/GC.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::test {
namespace {

using engine::GC;

// One recorded callback. The defaulted equality compares every field, the float exactly, so a
// whole vector of calls can be checked with one comparison; that works here because the expected
// progress is exactly 1 or 0.
struct Call {
    std::string what;
    std::string name;
    bool done;
    float progress;
    int64_t id;
    int64_t collections;  // GC passes seen when the callback ran
    bool operator==(const Call&) const = default;
};

// Adds a shared call log to the scene manager fixture. A test opts in by calling Record(); one
// that leaves it out adds no script callbacks of its own.
class GameSceneManagerTest : public SceneManagerTest {
protected:
    /// Records every scene callback with the collection count of the moment.
    void Record() {
        // The outer lambda binds the label, the inner one has the callback's signature. The label
        // is kept as a bare pointer, which holds because string literals are passed, and the
        // callbacks refer to this fixture, so they are valid only while it lives.
        auto recorder = [this](const char* what) {
            return [this, what](const std::string& name, bool done, float progress, int64_t id) {
                calls.push_back({what, name, done, progress, id, GC::collectionCount()});
            };
        };
        GameSceneManager::SetLuaLoadSingleSceneCallBack(recorder("single"));
        GameSceneManager::SetLuaLoadAdditiveSceneCallBack(recorder("additive"));
        GameSceneManager::SetLuaUnLoadAdditiveSceneCallBack(recorder("unload"));
    }
    std::vector<Call> calls;
};

TEST_F(GameSceneManagerTest, SingleLoadsCallBackWithTheirOwnIdsEachFollowedByACollection) {
    Record();
    // The count is used as a baseline, so passes made before this test do not matter.
    const int64_t c0 = GC::collectionCount();
    const int64_t arena = GameSceneManager::LoadSingleScene("assets/arts/scenes/arena", "Arena");
    const int64_t lobby = GameSceneManager::LoadSingleScene("assets/arts/scenes/lobby", "Lobby");
    // Ids follow the order of the calls, not the order of finishing. The exact values 1 and 2 need
    // an id counter that starts afresh for this test.
    EXPECT_EQ(arena, 1);
    EXPECT_EQ(lobby, 2);
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    // Overlapping loads may finish in either order: each calls back with its own id, and a full
    // collection follows every callback before the next one runs.
    const Call& first = calls[0];
    const Call& second = calls[1];
    // With c0 = 4 the callbacks record 4 and 5, and the count ends at 6: a callback's own pass is
    // not yet in its record, the pass of the one before it is.
    EXPECT_EQ(first.collections, c0);
    EXPECT_EQ(second.collections, c0 + 1);
    for (const Call& call : calls) {
        EXPECT_EQ(call.what, "single");
        EXPECT_TRUE(call.done);
        EXPECT_FLOAT_EQ(call.progress, 1.0f);
        // The expected id is chosen by the recorded name, since the position in the list says
        // nothing about which load was asked for first.
        EXPECT_EQ(call.id, call.name == "Arena" ? arena : lobby) << call.name;
    }
    EXPECT_NE(first.name, second.name);
    // No step is taken after the second callback was seen, so its pass has to run together with
    // the callback and not some frames later.
    EXPECT_EQ(GC::collectionCount(), c0 + 2);
    // The scene that finished last replaced the other.
    std::string last = second.name;
    // The callback reports the name as requested, "Lobby", while the scene itself is called
    // "lobby". The cast to unsigned char is needed because tolower is undefined for negative
    // values other than EOF.
    for (auto& ch : last) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(GameSceneManager::GetActiveSceneName(), std::optional<std::string>(last));
}

TEST_F(GameSceneManagerTest, ASingleLoadWithoutCallbackRunsNoCollection) {
    const int64_t c0 = GC::collectionCount();
    GameSceneManager::LoadSingleScene("assets/arts/scenes/arena", "Arena");
    // Without a callback there is nothing to count, so the wait looks for the loaded scene by its
    // own lower-case name.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetSceneByName("arena"); }));
    // A few more frames give a belated collection the chance to show up before the count is
    // compared.
    Step(3);
    EXPECT_EQ(GC::collectionCount(), c0);
}

TEST_F(GameSceneManagerTest, AdditiveLoadsCallBackThenSayDoneWithoutCollecting) {
    Record();
    // This hook takes no arguments, so the name, progress and id are fixed fillers that only have
    // to match the expected entry below.
    GameSceneManager::loadAdditiveSceneDone = [this] {
        calls.push_back({"done", "", true, 0, 0, GC::collectionCount()});
    };
    const int64_t c0 = GC::collectionCount();
    const int64_t id = GameSceneManager::LoadAdditiveScene("assets/arts/scenes/lobby", "Lobby");
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    // Comparing the whole vector also checks the order: the script callback comes first, the
    // notification second. Both carry c0, so no pass ran before or between them.
    EXPECT_EQ(calls, (std::vector<Call>{{"additive", "Lobby", true, 1.0f, id, c0},
                                        {"done", "", true, 0, 0, c0}}));
    EXPECT_EQ(GC::collectionCount(), c0);

    // The notification does not depend on the script callback.
    calls.clear();
    // A null callback switches the script side off, so the next load can add one entry at most,
    // the one from the notification.
    GameSceneManager::SetLuaLoadAdditiveSceneCallBack(nullptr);
    GameSceneManager::LoadAdditiveScene("assets/arts/scenes/arena", "Arena");
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 1; }));
    EXPECT_EQ(calls.front().what, "done");
}

TEST_F(GameSceneManagerTest, ReleaseUnloadsByIdAndReportsOnceAndASecondReleaseIsOnlyLogged) {
    Record();
    // The additive load starts once the single one is in: overlapping, the single load could
    // finish last and take the additive scene with it.
    GameSceneManager::LoadSingleScene("assets/arts/scenes/arena", "Arena");
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 1; }));
    const int64_t lobby = GameSceneManager::LoadAdditiveScene("assets/arts/scenes/lobby", "Lobby");
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    // The two load callbacks are dropped so that the entries counted from here on come from the
    // release alone.
    calls.clear();

    GameSceneManager::ReleaseScene(lobby);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    // The wait ends at the first report; these frames would bring a second one to light before the
    // size is checked.
    Step(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "unload");
    EXPECT_EQ(calls[0].name, "Lobby");
    EXPECT_TRUE(calls[0].done);
    EXPECT_EQ(calls[0].id, lobby);
    // The report carries the requested name "Lobby", but the lookup has to use the scene's own
    // name "lobby".
    EXPECT_EQ(engine::SceneManager::GetSceneByName("lobby"), nullptr);

    // The first release gave up the id. The second one therefore ends in a single error line with
    // that id, without an exception and without another unload callback, so the list keeps its one
    // entry.
    EXPECT_NO_THROW(GameSceneManager::ReleaseScene(lobby));
    Step(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Errors("ReleaseScene: scene id " + std::to_string(lobby) + " is not held"), 1u);
}

TEST_F(GameSceneManagerTest, ScenesThatAreMissingOrNotScenesFailWithALogAndAreReleasedOnce) {
    struct Case {
        const char* location;
        const char* name;
    } cases[] = {
        {"assets/arts/scenes/nothing", "Nothing"},  // not in the package
        {"assets/res/ui/main", "Main"},             // a template, not a scene
    };
    // Arena is loaded before Record(), so its callback cannot be taken for that of the first case.
    // It also serves as the scene that a failed single load must leave in place.
    GameSceneManager::LoadSingleScene("assets/arts/scenes/arena", "Arena");
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetSceneByName("arena"); }));
    Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        calls.clear();
        // Remembers how long the log was before the load; the search below starts there, so older
        // lines cannot satisfy it.
        const size_t errorsBefore = log->lines.size();
        const int64_t id = GameSceneManager::LoadSingleScene(c.location, c.name);
        ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
        EXPECT_EQ(calls.front().name, c.name);
        // The flag is true for a failed load as well: it says that the load is over, not that it
        // succeeded. Only the log tells the two apart.
        EXPECT_TRUE(calls.front().done);
        bool logged = false;
        // Calling rfind with position 0 tests whether the line begins with the text. The reason
        // that follows the colon differs by case and is left open.
        for (size_t i = errorsBefore; i < log->lines.size(); ++i)
            logged |= log->lines[i].rfind(std::string("Erro GameSceneManager: scene ") + c.name +
                                              " failed to load: ",
                                          0) == 0;
        EXPECT_TRUE(logged);
        // The scenes already loaded stay as they were.
        EXPECT_NE(engine::SceneManager::GetSceneByName("arena"), nullptr);
        // A failed load keeps its id held until it is released, so the release must lower the
        // count by exactly one.
        const size_t held = ResourceLoader::heldSceneCount();
        GameSceneManager::ReleaseScene(id);
        EXPECT_EQ(ResourceLoader::heldSceneCount(), held - 1);
        Step(3);
        GameSceneManager::ReleaseScene(id);  // logged, nothing else
        EXPECT_EQ(Errors("ReleaseScene: scene id " + std::to_string(id) + " is not held"), 1u);
    }
}

TEST_F(GameSceneManagerTest, ScriptsSetTheCallbacksAndSeeTheSceneIds) {
    lua::LuaState* env = LuaManager::LuaEnv();
    ASSERT_NE(env, nullptr);
    // The callback appends to a global table that this chunk does not create, so it must exist
    // beforehand. The id is stored in a global too, because the second chunk has to read it and
    // locals end with their chunk.
    env->DoString(R"(
        GameSceneManager.SetLuaLoadSingleSceneCallBack(function(name, done, progress, id)
            calls[#calls + 1] = name .. ' ' .. tostring(done) .. ' ' .. progress .. ' ' .. id
        end)
        sceneId = GameSceneManager.LoadSingleScene('assets/arts/scenes/arena', 'Arena')
    )");
    lua_State* L = env->L();
    // The condition may run many times, so it must leave the Lua stack as it found it: one push by
    // lua_getglobal, one pop after the length is read.
    ASSERT_TRUE(StepUntil([&] {
        lua_getglobal(L, "calls");
        const auto n = luaL_len(L, -1);
        lua_pop(L, 1);
        return n == 1;
    }));
    // The text also checks the number types: a Lua float prints as 1.0 and an integer without a
    // fraction, so with id 1 the entry reads "Arena true 1.0 1". Setting the callback to nil has
    // to clear it on the C++ side.
    env->DoString(R"(
        assert(calls[1] == 'Arena true 1.0 ' .. sceneId, calls[1])
        assert(GameSceneManager.GetActiveSceneName() == 'arena')
        GameSceneManager.SetLuaLoadSingleSceneCallBack(nil)
        GameSceneManager.ReleaseScene(sceneId)
    )");
    EXPECT_FALSE(GameSceneManager::luaLoadSingleSceneCallBack);
}

// --- lookups -------------------------------------------------------------------------------------

TEST_F(GameSceneManagerTest, SceneRootIsTheFirstLiveRootNamedRootOrGroundOnlyInUiScene) {
    // UI_Scene and Field have the same roots, so the scene's name alone decides whether a root
    // tagged Ground is accepted.
    struct Case {
        const char* scene;
        std::vector<std::string> roots;
        const char* found;  // name of the root found, or nullptr
        const char* error;  // the error logged, or nullptr
    };
    const Case cases[] = {
        {"Town", {"Other", "Root", "Root"}, "Root", nullptr},
        {"UI_Scene", {"Other", "Stage"}, "Stage", nullptr},  // Stage is tagged Ground
        {"Field", {"Other", "Stage"}, nullptr, "scene Field not found 'Root'"},
        {"Nowhere", {}, nullptr, "scene not foundNowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Nowhere is never created, so its row reaches the path for an unknown scene.
        if (std::string(c.scene) != "Nowhere") {
            engine::Scene* scene = MakeScene(c.scene, c.roots);
            // Stage is tagged in Field as well; the miss there comes from the scene's name and not
            // from a missing tag.
            for (const auto& root : scene->rootNodes())
                if (root->name() == "Stage") root->setTag("Ground");
        }
        auto found = GameSceneManager::GetSceneRootSceneNode(c.scene);
        if (c.found) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name(), c.found);
        } else {
            EXPECT_EQ(found, nullptr);
        }
        if (c.error) {
            EXPECT_EQ(Errors(c.error), 1u);
        }
    }
}

TEST_F(GameSceneManagerTest, RootsBeingDestroyedAreNotSceneRoots) {
    engine::Scene* scene = MakeScene("Town", {"Root", "Root"});
    auto first = scene->rootNodes()[0];
    auto second = scene->rootNodes()[1];
    // No step follows, so the lookup has to pass over the first root as soon as its destruction is
    // asked for.
    engine::Object::Destroy(first);
    EXPECT_EQ(GameSceneManager::GetSceneRootSceneNode("Town"), second);
}

TEST_F(GameSceneManagerTest, SwitchingRealSceneRootsTouchesOnlyTheRootsNamedRoot) {
    engine::Scene* scene = MakeScene("Town", {"Root", "Other", "Root"});
    EXPECT_TRUE(GameSceneManager::SetSceneRootSceneNodeActive("Town", false));
    std::vector<bool> active;
    for (const auto& root : scene->rootNodes()) active.push_back(root->activeSelf());
    // Every root named Root is switched, not just the first one that the lookup would return, and
    // the one between them stays on.
    EXPECT_EQ(active, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(GameSceneManager::SetSceneRootSceneNodeActive("Nowhere", true));
}

TEST_F(GameSceneManagerTest, SetSceneActiveSwitchesLoadedScenesOnly) {
    MakeScene("Town");
    EXPECT_TRUE(GameSceneManager::SetSceneActive("Town"));
    EXPECT_EQ(GameSceneManager::GetActiveSceneName(), std::optional<std::string>("Town"));
    EXPECT_FALSE(GameSceneManager::SetSceneActive("Nowhere"));
    // A failed switch leaves the previously active scene in place.
    EXPECT_EQ(GameSceneManager::GetActiveSceneName(), std::optional<std::string>("Town"));
}

TEST_F(GameSceneManagerTest, VirtualCameraIsBelowTheActiveScenesRoot) {
    engine::Scene* town = MakeScene("Town", {"Root"});
    // The camera lookup takes no scene name and starts from the active scene, so Town has to be
    // made active first.
    engine::SceneManager::SetActiveScene(town);
    EXPECT_EQ(GameSceneManager::GetVirtualCameraNode(), nullptr);  // no camera yet
    // The camera ends up two levels down, Root/Cameras/VirtualCamera, so looking only at the
    // root's direct children would miss it.
    auto cameras = engine::Node::Create("Cameras", town->rootNodes()[0]);
    auto camera = engine::Node::Create("VirtualCamera", cameras);
    EXPECT_EQ(GameSceneManager::GetVirtualCameraNode(), camera);
}

TEST_F(GameSceneManagerTest, SceneActivationHoldIsEmptySoItsSwitchesDoNothing) {
    GameSceneManager::StartLoadSceneOver();
    EXPECT_FALSE(GameSceneManager::isOver);
    GameSceneManager::ResetSceneAsy();
    EXPECT_FALSE(GameSceneManager::isOver);
}

// --- template scenes through the scene API -------------------------------------------------------

class GameSceneManagerTemplateTest : public GameSceneManagerTest {
protected:
    // Builds the main scene before InitMainScene and loads the template last. The wait makes sure
    // that forest is set; if it fails, the fatal assertion in SetUp keeps the test body from
    // running.
    void SetUp() override {
        GameSceneManagerTest::SetUp();
        root = InitTemplateRoot();
        mainScene = MakeScene("MainScene");
        TemplateSceneManager::Instance().InitMainScene();
        TemplateSceneManager::Instance().LoadTemplateSceneAsync(
            "Town", kForestLocation, [this](std::shared_ptr<engine::Node> n) { forest = n; });
        ASSERT_TRUE(StepUntil([&] { return forest != nullptr; }));
    }
    std::shared_ptr<TemplateSceneRoot> root;
    engine::Scene* mainScene = nullptr;
    std::shared_ptr<engine::Node> forest;
};

TEST_F(GameSceneManagerTemplateTest, TemplateNamesActivateMainScene) {
    MakeScene("Town");
    engine::Scene* other = MakeScene("Other");
    // Another scene is made active first, so that a change to MainScene can be seen.
    engine::SceneManager::SetActiveScene(other);
    // Town names both a template and a real scene here. The template wins, so MainScene becomes
    // active and not the real Town.
    EXPECT_TRUE(GameSceneManager::SetSceneActive("Town"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), mainScene);
}

TEST_F(GameSceneManagerTemplateTest, TemplateRootsAnswerFirstAndSwitchWithTheirLighting) {
    // A real scene of the same name is never touched.
    engine::Scene* town = MakeScene("Town", {"Root"});
    auto probes = std::make_shared<render::LightProbes>("forest probes");
    // The probes belong to the template's SceneBase, from where switching the root on is expected
    // to put them into the lightmap settings.
    forest->GetComponent<SceneBase>()->lightProbes = probes;

    EXPECT_EQ(GameSceneManager::GetSceneRootSceneNode("Town"), forest);
    EXPECT_TRUE(GameSceneManager::SetSceneRootSceneNodeActive("Town", false));
    EXPECT_FALSE(forest->activeSelf());
    EXPECT_TRUE(town->rootNodes()[0]->activeSelf());
    // Switching the template off also takes its probes out of the settings; switching it on below
    // brings the same object back.
    EXPECT_EQ(render::LightmapSettings::lightProbes(), nullptr);

    EXPECT_TRUE(GameSceneManager::SetSceneRootSceneNodeActive("Town", true));
    EXPECT_TRUE(forest->activeSelf());
    EXPECT_EQ(render::LightmapSettings::lightProbes(), probes);
    EXPECT_TRUE(town->rootNodes()[0]->activeSelf());
}

TEST_F(GameSceneManagerTemplateTest, InMainSceneTheVirtualCameraIsTheCurrentTemplates) {
    engine::SceneManager::SetActiveScene(mainScene);
    EXPECT_EQ(GameSceneManager::GetVirtualCameraNode(), nullptr);  // nothing switched on yet
    // Loading a template does not make it the current one; switching its root on does, and only
    // then is its camera found.
    ASSERT_TRUE(TemplateSceneManager::Instance().SetTemplateSceneRootActive("Town", true));
    auto camera = GameSceneManager::GetVirtualCameraNode();
    ASSERT_NE(camera, nullptr);
    // The camera sits two levels below the template's root, which shows that it was found inside
    // the template.
    EXPECT_EQ(camera->parent()->parent(), forest.get());
}

}  // namespace
}  // namespace stalwyn::test
