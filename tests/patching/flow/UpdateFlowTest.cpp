/*
 * Runs the main and in-game update flows against a local content server and checks three things:
 * what can be read afterwards, which steps were posted and which requests reached the server. A
 * test publishes content, ticks a machine to its end with Drive or DriveInGame, then reads back
 * through NurvoFS. The callback given to Drive runs before UpdateManager::Next, so a test can
 * inspect a waiting step or repair the server there, ahead of the retry. The in-game tests start
 * from a finished main flow, and the last test builds the machines without ticking them.
 */
#include "patching/flow/UpdateFSM.h"

#include "patching/flow/FlowTestSupport.h"
#include "patching/flow/MainResStates.h"
#include "patching/flow/MergeCleanStates.h"

namespace stalwyn::test {
namespace {

using MS = UpdateManagerStep;

// Puts a letter at each 97th byte: 'a' at 0, 'b' at 97, and 'a' again at 2522. A piece restored at
// a wrong offset therefore changes the content, unless the shift is a multiple of 2522, which a
// uniform fill would hide.
std::string Big(char fill, size_t size) {
    std::string bytes(size, fill);
    for (size_t i = 0; i < size; i += 97) bytes[i] = char('a' + (i / 97) % 26);
    return bytes;
}

class MainFlowTest : public FlowTest {
protected:
    /// main 100 -> 300 on b1: a changed file, a new one, and content spread over several volumes.
    void PublishMain(const nlohmann::ordered_json& subResources = nullptr) {
        ShipApp();
        // The patch starts at 100 because ShipApp installs main at that version. The 256 KiB
        // volume limit splits the content, and the tests rely on at least two names being in
        // mainVolumes_.
        mainVolumes_ = Publish("main", "b1", 100, 300,
                               {{"base.txt", "patched"}, {"new.txt", "new in 300"},
                                {"big.bin", Big('x', 600000)}},
                               subResources, 256 * 1024);
    }
    // Takes the lock because steps are recorded on whatever thread posts them. Counting posts, not
    // just finding one, is what exposes a step posted twice.
    int Count(MS step) const {
        std::lock_guard lock(stepsMutex_);
        return int(std::count(steps_.begin(), steps_.end(), step));
    }

    std::vector<std::string> mainVolumes_;
};

TEST_F(MainFlowTest, FreshInstallDownloadsMergesAndReadsThroughTheNewOverlay) {
    PublishMain();
    ASSERT_GE(mainVolumes_.size(), 2u);
    // base.txt is already in the app package, yet main reads as missing until a flow has mounted
    // its overlay.
    EXPECT_EQ(ReadMain("base.txt"), "<missing>");  // no overlay before the flow

    UpdateFSM flow;
    ASSERT_TRUE(flow.CheckFSM());
    ASSERT_TRUE(Drive(flow));
    EXPECT_FALSE(flow.Failed()) << flow.Error();
    for (MS step : {MS::DownloadMainUpdateMeta, MS::CheckNewVersion, MS::HasNewVersion,
                      MS::DownloadPatches, MS::CheckDownloadPatches, MS::MergeBegin, MS::Merge,
                      MS::Clean})
        EXPECT_TRUE(Visited(step)) << int(step);
    EXPECT_EQ(ReadMain("base.txt"), "patched");
    EXPECT_EQ(ReadMain("new.txt"), "new in 300");
    EXPECT_EQ(ReadMain("big.bin"), Big('x', 600000));
    EXPECT_FALSE(fs::exists(Ext("main/cache/b1")));
    EXPECT_EQ(UpdateManager::GetMainUpdateState(), nullptr);  // dropped by the clean step
}

TEST_F(MainFlowTest, NothingIsFetchedBeforeTheHostConfirms) {
    PublishMain();
    UpdateFSM flow;
    bool confirmed = false;
    // Publishing may leave requests in the log, so only those from this index on belong to the
    // flow.
    const size_t hitsBefore = server_.Hits().size();
    ASSERT_TRUE(Drive(flow, [&](MS step) {
        // Other waiting steps pass straight through. Returning true lets Drive call Next, which is
        // the host's confirmation.
        if (step != MS::HasNewVersion) return true;
        // Waiting for the confirmation: metadata only so far, no volume asked for.
        for (size_t i = hitsBefore; i < server_.Hits().size(); ++i)
            EXPECT_EQ(server_.Hits()[i].path.find(".patch.nurvodata"), std::string::npos);
        confirmed = true;
        return true;
    }));
    // Without this, a flow that skipped HasNewVersion would pass with the checks in the callback
    // never run.
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(ReadMain("new.txt"), "new in 300");
}

TEST_F(MainFlowTest, AlreadyCurrentGoesStraightToCleanAndKeepsTheContent) {
    PublishMain();
    {
        UpdateFSM first;
        ASSERT_TRUE(Drive(first));
    }
    {
        // The step record belongs to the fixture, not to a machine. Left uncleared, the first
        // run's download and merge steps would fail the checks on the second.
        std::lock_guard lock(stepsMutex_);
        steps_.clear();
    }
    const size_t hits = server_.Hits().size();
    UpdateFSM again;
    ASSERT_TRUE(Drive(again));
    EXPECT_FALSE(again.Failed()) << again.Error();
    EXPECT_FALSE(Visited(MS::HasNewVersion));
    EXPECT_FALSE(Visited(MS::DownloadPatches));
    EXPECT_FALSE(Visited(MS::MergeBegin));
    EXPECT_TRUE(Visited(MS::Clean));
    for (size_t i = hits; i < server_.Hits().size(); ++i)
        EXPECT_EQ(server_.Hits()[i].path.find(".patch.nurvodata"), std::string::npos);
    EXPECT_EQ(ReadMain("new.txt"), "new in 300");
}

TEST_F(MainFlowTest, SkipUpdateCleansAtOnceAndReadsTheAppPackage) {
    PublishMain();
    UpdateFSM flow;
    flow.SetParmBool("skipUpdate", true);
    flow.SetParmBool("MainResFinish", true);  // skipUpdate wins
    // A single tick must already rest in Clean, even with MainResFinish set as well, which shows
    // which parameter is tested first.
    flow.Update();
    EXPECT_NE(dynamic_cast<State::Clean*>(flow.CurrentState()), nullptr);
    ASSERT_TRUE(Drive(flow));
    EXPECT_FALSE(Visited(MS::DownloadPatches));
    EXPECT_EQ(ReadMain("base.txt"), "from the app");
    EXPECT_EQ(ReadMain("new.txt"), "<missing>");
}

TEST_F(MainFlowTest, ACorruptedVolumeIsFetchedAgainAfterTheVerificationFails) {
    PublishMain();
    // The server first hands out a damaged copy of one volume, of the right length.
    const std::string key = "b1/main/" + mainVolumes_[0];
    std::string damaged = volumes_[key];
    // XOR with a non-zero value always changes the byte while the length stays the same. The size
    // in patch.json still matches but its sha256 does not, so the fault surfaces at verification
    // and not as a failed download.
    damaged[damaged.size() / 2] ^= 0x5a;
    server_.Put(key, damaged);
    UpdateFSM flow;
    ASSERT_TRUE(Drive(flow, [&](MS step) {
        // Runs before Drive calls Next, so the retry finds the good bytes. Repeating it on a later
        // tick would do no harm.
        if (step == MS::CheckDownloadPatchesError) server_.Put(key, volumes_[key]);
        return true;
    }));
    EXPECT_FALSE(flow.Failed()) << flow.Error();
    EXPECT_EQ(Count(MS::CheckDownloadPatchesError), 1);  // posted once for the one failure
    EXPECT_EQ(ReadMain("big.bin"), Big('x', 600000));
}

TEST_F(MainFlowTest, AFailedDownloadWaitsForTheRetryAndPostsOnce) {
    PublishMain();
    const std::string key = "b1/main/" + mainVolumes_[1];
    const std::string good = volumes_[key];
    // patch.json still declares the full size, so 1000 bytes fail in the download step, before
    // verification.
    server_.Put(key, good.substr(0, 1000));  // short: the batch fails
    UpdateFSM flow;
    int waits = 0;
    ASSERT_TRUE(Drive(flow, [&](MS step) {
        // The 20 extra ticks happen while the retry is still pending. If a resting machine posted
        // again, the count of DownloadPatchesFail below would exceed 1.
        if (step != MS::DownloadPatchesFail) return true;
        // Resting: further ticks post nothing until the retry runs.
        for (int i = 0; i < 20; ++i) flow.Update();
        ++waits;
        server_.Put(key, good);
        return true;
    }));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(Count(MS::DownloadPatchesFail), 1);
    EXPECT_EQ(ReadMain("big.bin"), Big('x', 600000));
}

TEST_F(MainFlowTest, AnUnreachableVersionServerIsRetriedThroughNext) {
    ShipApp();  // nothing published yet: the chain fails
    UpdateFSM flow;
    int fails = 0;
    ASSERT_TRUE(Drive(flow, [&](MS step) {
        if (step == MS::DownloadMainUpdateMetaFail) {
            ++fails;
            // Publishing inside the callback makes the server answer in time for the retry that
            // Next starts. The HasNewVersion wait that follows is confirmed by the same callback.
            mainVolumes_ = Publish("main", "b1", 100, 300, {{"new.txt", "new in 300"}});
        }
        return true;
    }));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(ReadMain("new.txt"), "new in 300");
}

TEST_F(MainFlowTest, WithoutABaseVersionTheFlowStopsWithAnError) {
    UpdateFSM flow;  // no version file in the app package nor outside
    // Drive returns true because the machine terminates by itself. It does not treat this failure
    // as a waiting step, so Next is not called and the step is still readable at the end.
    ASSERT_TRUE(Drive(flow));
    EXPECT_TRUE(flow.Failed());
    EXPECT_NE(flow.Error().find("no base version"), std::string::npos);
    EXPECT_EQ(UpdateManager::Step(), MS::MainUpdateMetaNoBaseVerFail);
}

TEST_F(MainFlowTest, ADamagedLayerIsFetchedAgainAndReplacesTheInstalledOverlay) {
    PublishMain();
    UpdateFSM flow;
    ASSERT_TRUE(Drive(flow));
    // Confirms an overlay is mounted, so the second run has to replace a live one and not just
    // mount the first.
    ASSERT_NE(NurvoFS::MainOverlay(), nullptr);
    // The merged layer's version file goes bad: the next run drops the layer and fetches it again.
    Write(Ext("main/b1/version.json"), "{ not json");
    {
        std::lock_guard lock(stepsMutex_);
        steps_.clear();
    }
    UpdateFSM again;
    ASSERT_TRUE(Drive(again));
    EXPECT_FALSE(again.Failed()) << again.Error();
    EXPECT_TRUE(Visited(MS::DownloadPatches));
    EXPECT_EQ(ReadMain("new.txt"), "new in 300");
}

// ---- in-game flows ----

class InGameFlowTest : public MainFlowTest {
protected:
    // dlc is listed in main's version file, so the main flow has to finish before an in-game flow
    // can be created for it. With require false that flow leaves dlc uninstalled. A failed ASSERT
    // here makes gtest skip the test body.
    void SetUp() override {
        MainFlowTest::SetUp();
        nlohmann::ordered_json subs = nlohmann::ordered_json::object();
        subs["dlc"] = {{"require", false}, {"depends", nlohmann::ordered_json::array()}};
        PublishMain(subs);
        Publish("dlc", "b1", 0, 200, {{"d.txt", "downloadable"}, {"d.bin", Big('d', 300000)}}, nullptr,
                128 * 1024);
        UpdateFSM flow;
        ASSERT_TRUE(Drive(flow));
        ASSERT_FALSE(flow.Failed()) << flow.Error();
    }
    // A flow disappears from FlowOf one Update after it terminates, so null means ended and
    // dropped. It is also null for a resource without a flow, in which case this returns true at
    // once; callers must first assert that creation succeeded.
    bool DriveInGame(const std::string& res) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (UpdateManagerInGame::FlowOf(res) != nullptr) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            UpdateManagerInGame::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(InGameFlowTest, CreatedTwiceTheSecondIsRefusedAndTheFirstInstallsTheResource) {
    EXPECT_EQ(ReadRes("dlc", "d.txt"), "<missing>");
    std::vector<std::string> events;
    UpdateManagerInGame::EventClean().Subscribe([&](const std::string& res) { events.push_back(res); });
    ASSERT_TRUE(UpdateManagerInGame::CreateUpdateInGame("dlc"));
    EXPECT_FALSE(UpdateManagerInGame::CreateUpdateInGame("dlc"));
    EXPECT_TRUE(Logged("no res name dlc or has been initial"));
    // Checked before any tick: creating the flow has already written the resource's version file
    // outside the app package.
    EXPECT_TRUE(fs::is_regular_file(Ext("dlc/version.json")));
    ASSERT_TRUE(DriveInGame("dlc"));
    EXPECT_EQ(events, std::vector<std::string>{"dlc"});
    EXPECT_EQ(ReadRes("dlc", "d.txt"), "downloadable");
    EXPECT_EQ(ReadRes("dlc", "d.bin"), Big('d', 300000));
    EXPECT_EQ(UpdateManagerInGame::StepOf("dlc"), UpdateManagerGameStep::Clean);
    // The state is gone after the run.
    EXPECT_FALSE(UpdateManagerInGame::CreateUpdateInGame("dlc"));
}

TEST_F(InGameFlowTest, UnknownResourcesAndMainAreRefused) {
    EXPECT_FALSE(UpdateManagerInGame::CreateUpdateInGame("nothing"));
    EXPECT_FALSE(UpdateManagerInGame::CreateUpdateInGame("main"));
    EXPECT_TRUE(Logged("no res name nothing or has been initial"));
}

TEST_F(InGameFlowTest, ATerminatedFlowIsDroppedByTheNextUpdate) {
    ASSERT_TRUE(UpdateManagerInGame::CreateUpdateInGame("dlc"));
    FSM* flow = UpdateManagerInGame::FlowOf("dlc");
    ASSERT_NE(flow, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Stops on the tick that terminates the flow, before the following Update can drop it.
    // DriveInGame would run past that window.
    while (!flow->Terminated() && std::chrono::steady_clock::now() < deadline) {
        UpdateManagerInGame::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(flow->Terminated());
    EXPECT_EQ(UpdateManagerInGame::FlowOf("dlc"), flow);  // still there until the next Update
    UpdateManagerInGame::Update();
    // The pointer held in flow is not used again after the drop.
    EXPECT_EQ(UpdateManagerInGame::FlowOf("dlc"), nullptr);
}

// ---- machine structure ----

TEST(UpdateFlowStructure, BothMachinesPassTheStructureTestAndStartOnTheirFirstTick) {
    UpdateFSM main;
    EXPECT_TRUE(main.CheckFSM());
    for (const char* name : {"MainResFinish", "AppUpdateFinish", "SubResFinish", "HasNewVersionFinish",
                             "DownloadPatchFinish", "MergePatchFinish", "CleanFinish", "skipUpdate",
                             "newVersion", "hasSubRes"}) {
        // Starts as true so that the false checked below must have been written by GetParmBool.
        bool value = true;
        EXPECT_TRUE(main.GetParmBool(name, value)) << name;
        EXPECT_FALSE(value) << name;
    }
    UpdateFSMInGame inGame("dlc");
    EXPECT_TRUE(inGame.CheckFSM());
    EXPECT_EQ(inGame.ResName, "dlc");
    // Construction enters no state; the first Update does.
    EXPECT_EQ(inGame.CurrentState(), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
