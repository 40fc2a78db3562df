/*
 * Exercises the in-game update events from C++ and from Lua: how handles are given out, how a
 * throwing or removed listener is treated, how retries are stored, and what a shutdown drops.
 * Posting an event records the resource's step and calls the subscribed listeners; the failure
 * posts also take a callback that NextStep runs later. All of this sits behind static functions,
 * so state would carry over between tests without the release in the fixture's tear-down. The
 * script tests register the Lua bindings before they create a state.
 */
#include "patching/update/UpdateManagerInGame.h"

#include "patching/update/RegisterUpdateLua.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateTestSupport.h"
#include "platform/lua/LuaState.h"

namespace stalwyn::test {
namespace {

class UpdateManagerInGameTest : public UpdateTest {
protected:
    // The static managers are released before the base fixture takes down what they may still use,
    // such as the log.
    void TearDown() override {
        UpdateManagerInGame::Release();
        UpdateManager::Release();
        UpdateTest::TearDown();
    }
};

TEST_F(UpdateManagerInGameTest, HandlesAreSharedByAllEventsAndThrowingListenersAreLogged) {
    std::vector<std::string> got;
    const int h1 = UpdateManagerInGame::EventClean().Subscribe(
        [&](const std::string&) { throw std::runtime_error("listener broke"); });
    // One counter numbers the handles of all the events: this subscription is on another event and
    // still gets h1 + 1.
    const int h2 = UpdateManagerInGame::EventMergeBegin().Subscribe([&](const std::string& r) { got.push_back("begin " + r); });
    const int h3 = UpdateManagerInGame::EventClean().Subscribe([&](const std::string& r) { got.push_back("clean " + r); });
    EXPECT_EQ(h2, h1 + 1);
    EXPECT_EQ(h3, h2 + 1);
    UpdateManagerInGame::PostEventClean("dlc");
    UpdateManagerInGame::PostEventMergeBegin("dlc");
    // Clean comes first because it was posted first, although its working listener was subscribed
    // last; the throwing one ahead of it did not stop it.
    EXPECT_EQ(got, (std::vector<std::string>{"clean dlc", "begin dlc"}));
    EXPECT_TRUE(Logged("UpdateManagerInGameEvent listener broke"));
    bool tagged = false;
    for (const auto& line : log_->Lines()) tagged |= line.tag == "UpdateEvent";
    EXPECT_TRUE(tagged);
    EXPECT_EQ(UpdateManagerInGame::StepOf("dlc"), UpdateManagerGameStep::MergeBegin);

    // Unsubscribing through another event drops the listener but the owner still lists it: each
    // firing then logs it and still calls the others.
    UpdateManagerInGame::EventMergeBegin().Unsubscribe(h3);
    log_->Clear();
    got.clear();
    UpdateManagerInGame::PostEventClean("dlc");
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(Logged("was not present in the dictionary"));
    UpdateManagerInGame::EventClean().Clear();
    EXPECT_TRUE(UpdateManagerInGame::EventClean().IsEmpty());
}

TEST_F(UpdateManagerInGameTest, AListenerUnsubscribingALaterOneSkipsIt) {
    int later = 0;
    int handle = 0;
    // The handle is captured by reference because it is known only after the second Subscribe; it
    // is read when the event fires.
    UpdateManagerInGame::EventMergeIng().Subscribe(
        [&](const std::string&) { UpdateManagerInGame::EventMergeIng().Unsubscribe(handle); });
    handle = UpdateManagerInGame::EventMergeIng().Subscribe([&](const std::string&) { ++later; });
    UpdateManagerInGame::PostEventMergeing("dlc");
    EXPECT_EQ(later, 0);
}

TEST_F(UpdateManagerInGameTest, RetriesAreStoredPerResourceAndRunOnce) {
    int first = 0;
    int second = 0;
    UpdateManagerInGame::NextStep("dlc");  // nothing stored: nothing happens
    UpdateManagerInGame::PostEventDownloadPatchesFail("dlc", [&] { ++first; });
    // Replaces the retry stored for dlc, so the two NextStep calls below run second once and first
    // never; the post for other has a slot of its own.
    UpdateManagerInGame::PostEventMergeFail("dlc", [&] { ++second; });
    UpdateManagerInGame::PostEventCheckDownloadPatchesFail("other", [] {});
    UpdateManagerInGame::NextStep("dlc");
    UpdateManagerInGame::NextStep("dlc");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Non-zero starting values show that an unknown resource gets zeros written, rather than its
    // arguments left alone.
    int64_t files = 3;
    int64_t total = 3;
    UpdateManagerInGame::GetMergeProgress("nope", files, total);
    EXPECT_EQ(files + total, 0);
    UpdateManagerInGame::GetDownloadPatchesProgress("nope", files, total);
    EXPECT_EQ(files + total, 0);
}

TEST_F(UpdateManagerInGameTest, ScriptsSubscribeWithATableAndAreReleasedOnUnsubscribe) {
    RegisterUpdateLua();
    auto state = std::make_unique<lua::LuaState>();
    // The count is static and not tied to this test's listener alone, so the checks compare
    // against a baseline rather than zero.
    const size_t before = UpdateManagerInGameEvent::listenerCount();
    state->DoString(R"(
        listener = { got = {} }
        handle = UpdateManagerInGame.EventClean:Subscribe(listener, function(self, res)
            table.insert(self.got, res)
        end)
        assert(not UpdateManagerInGame.EventClean:IsEmpty())
        assert(UpdateManagerGameStep.Clean == 9 and UpdateManagerGameStep.MergeFail == 8)
        local done, total = UpdateManagerInGame.GetDownloadPatchesProgress('dlc')
        assert(done == 0 and total == 0)
        retried = 0
        UpdateManagerInGame.PostEventMergeFail('dlc', function() retried = retried + 1 end)
    )");
    EXPECT_EQ(UpdateManagerInGameEvent::listenerCount(), before + 1);
    EXPECT_EQ(UpdateManagerInGame::StepOf("dlc"), UpdateManagerGameStep::MergeFail);
    UpdateManagerInGame::PostEventClean("dlc");
    // Globals set by the first script live on in the same state, so listener, handle and retried
    // can be checked here; NextStep calls back into the Lua closure.
    state->DoString(R"(
        assert(#listener.got == 1 and listener.got[1] == 'dlc')
        UpdateManagerInGame.NextStep('dlc')
        assert(retried == 1)
        UpdateManagerInGame.EventClean:Unsubscribe(handle)
        assert(UpdateManagerInGame.EventClean:IsEmpty())
    )");
    EXPECT_EQ(UpdateManagerInGameEvent::listenerCount(), before);
    state.reset();
}

// A plain function subscribes too; ticking and releasing the in-game flows is the host's.
TEST_F(UpdateManagerInGameTest, ScriptsSubscribeAPlainFunctionAndCannotTickTheFlows) {
    RegisterUpdateLua();
    auto state = std::make_unique<lua::LuaState>();
    // Without a listener table there is no self: the resource name is the first argument.
    state->DoString(R"(
        got = {}
        handle = UpdateManagerInGame.EventClean:Subscribe(function(res) table.insert(got, res) end)
        assert(UpdateManagerInGame.Update == nil and UpdateManagerInGame.Release == nil)
    )");
    UpdateManagerInGame::PostEventClean("dlc");
    state->DoString(R"(
        assert(#got == 1 and got[1] == 'dlc')
        UpdateManagerInGame.EventClean:Unsubscribe(handle)
    )");
    state.reset();
}

TEST_F(UpdateManagerInGameTest, ShutdownDropsTheStateAndAScriptsEventOutlivesItSafely) {
    RegisterUpdateLua();
    auto state = std::make_unique<lua::LuaState>();
    int factoryCalls = 0;
    // Counts its calls and builds nothing; the final zero shows that subscribing, posting and
    // shutting down start no flow.
    UpdateManagerInGame::SetInGameFlowFactory([&](const std::string&) {
        ++factoryCalls;
        return std::unique_ptr<FSM>();
    });
    UpdateManagerInGame::Release();  // the scripts' Release keeps the installed factory
    UpdateManagerInGame::EventClean().Subscribe([](const std::string&) {});
    UpdateManagerInGame::PostEventMergeFail("dlc", [] {});
    state->DoString("held = UpdateManagerInGame.EventClean");

    UpdateManagerInGame::Shutdown();
    EXPECT_EQ(UpdateManagerInGame::StepOf("dlc"), UpdateManagerGameStep::None);
    EXPECT_TRUE(UpdateManagerInGame::EventClean().IsEmpty());
    // The script's event belongs to the dropped state: still usable, and apart from the new one.
    state->DoString(R"(
        assert(held:IsEmpty())
        h = held:Subscribe({}, function() end)
        assert(not held:IsEmpty())
    )");
    EXPECT_TRUE(UpdateManagerInGame::EventClean().IsEmpty());
    // The script still holds the old event and its listener here, so closing the state after
    // Shutdown is part of the test.
    state.reset();
    EXPECT_EQ(factoryCalls, 0);
}

}  // namespace
}  // namespace stalwyn::test
