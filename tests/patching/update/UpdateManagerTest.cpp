/*
 * Runs the static UpdateManager against the fixture's local HTTP server and external folder. A
 * resource's volumes go through a cycle: register the tasks, download, let CalcRetryNums judge the
 * outcome, then reset or renew to pick the server for the next attempt, and finally clear. Apart
 * from CalcRetryNums, these steps return a batch, which the tests await before going on. Other
 * tests cover the events with their single stored continuation and the table of resource states,
 * both of which are process-wide and have to be cleaned up after each test.
 */
#include "patching/update/UpdateManager.h"

#include "patching/download/DownloadService.h"
#include "patching/update/UpdateTestSupport.h"

namespace stalwyn::test {
namespace {

using Status = DownloadFileTaskStatus;

class UpdateManagerTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        DownloadService::SetTimeouts({5000ms, 5000ms});
    }
    // A main state left in the static table would make the next test's CreateMainUpdateState
    // throw, so both resource names used here are cleaned, and the base fixture goes last.
    void TearDown() override {
        UpdateManager::Release();
        for (const auto& name : {"main", "dlc"}) UpdateManager::Clean(name);
        UpdateTest::TearDown();
    }
    // Waits for a batch and copies its tasks; a batch without a result gives an empty list. EXPECT
    // is used because a fatal Google Test ASSERT needs a function that returns void.
    static DownloadTaskList Done(const PendingBatch& batch) {
        EXPECT_TRUE(batch.WaitFor(30s));
        return batch.Result() ? *batch.Result() : DownloadTaskList{};
    }
    // One volume viewed read-only, with the given download bases.
    static UpdateState::ReadOnlyList Volumes(std::vector<std::shared_ptr<DownloadPatchInfo>>& keep,
                                             const std::string& folder,
                                             const std::vector<std::string>& bases,
                                             const std::string& name, int64_t size) {
        auto info = std::make_shared<DownloadPatchInfo>();
        info->urls = bases;
        info->fullpath = folder;
        info->filename = name;
        info->size = size;
        info->needDownload = true;
        // The caller's keep holds owning pointers, so the infos live as long as the test uses the
        // views.
        keep.push_back(info);
        return {info->AsReadOnly()};
    }
};

// The retry count picks the base in turn: with two bases, 0 gives a, 1 gives b and 2 gives a
// again. The count moves on after a success or after a failure that brought nothing, and stays
// after a failure that made real progress.
TEST_F(UpdateManagerTest, RetryCountsChooseTheServerOfEveryAttempt) {
    UpdateManager::CreateMainUpdateState();
    const std::string content = Pattern(2'500'000, 5);
    server_.Put("vol.bin", content);
    std::vector<std::shared_ptr<DownloadPatchInfo>> keep;
    const std::string folder = Ext("main/cache/b1");
    const std::string a = server_.Url("/fail");
    const std::string b = server_.Url("/flaky");
    const auto volumes = Volumes(keep, folder, {a, b}, "vol.bin", 2'500'000);
    const std::string path = folder + "/vol.bin";

    // Registration uses A.
    auto registered = Done(UpdateManager::NewDownloadPatchesTasksAsync("main", volumes));
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].url, a + "/vol.bin");
    // A task that is registered but not started reads as Cancelled.
    EXPECT_EQ(registered[0].status, Status::Cancelled);
    EXPECT_EQ(UpdateManager::RetryCountOf(path), 0);
    // A resource cannot be registered a second time without a clear in between.
    EXPECT_THROW(UpdateManager::NewDownloadPatchesTasksAsync("main", volumes), std::logic_error);

    // A fails having moved nothing: the count moves on, the reset uses B.
    EXPECT_EQ(Done(UpdateManager::DownloadPatchesAsync("main"))[0].status, Status::Error);
    UpdateManager::CalcRetryNums("main");
    EXPECT_EQ(UpdateManager::RetryCountOf(path), 1);
    EXPECT_EQ(Done(UpdateManager::ResetDownloadPatchesTasksAsync("main", volumes))[0].url, b + "/vol.bin");

    // B fails after more than 256 KiB: it keeps its server.
    EXPECT_EQ(Done(UpdateManager::DownloadPatchesAsync("main"))[0].status, Status::Error);
    UpdateManager::CalcRetryNums("main");
    // 1,250,000 bytes arrived, above the limit of 262,144, so the count stays at 1 and the part
    // can be resumed from the same server.
    EXPECT_EQ(UpdateManager::RetryCountOf(path), 1);
    const auto reset = Done(UpdateManager::ResetDownloadPatchesTasksAsync("main", volumes));
    EXPECT_EQ(reset[0].url, b + "/vol.bin");
    EXPECT_EQ(reset[0].currentSize, 1'250'000);  // the part is kept for resuming

    int64_t complete = 0;
    int64_t total = 0;
    UpdateManager::GetDownloadProgress("main", complete, total);
    EXPECT_EQ(complete, 1'250'000);
    EXPECT_EQ(total, 2'500'000);

    // B succeeds (resuming): the count moves on; a renew after a bad check goes back to A.
    EXPECT_EQ(Done(UpdateManager::DownloadPatchesAsync("main"))[0].status, Status::Success);
    UpdateManager::CalcRetryNums("main");
    EXPECT_EQ(UpdateManager::RetryCountOf(path), 2);
    // Comparing the whole content shows that the resumed half was joined to the kept half at the
    // right place.
    EXPECT_EQ(Slurp(path), content);
    EXPECT_EQ(Done(UpdateManager::RenewDownloadPatchesTasksAsync("main", volumes))[0].url, a + "/vol.bin");

    // Clear forgets the resource; it can be registered anew.
    EXPECT_EQ(Done(UpdateManager::ClearDownloadPatchesTasksAsync("main"))[0].status, Status::Clear);
    UpdateManager::GetDownloadProgress("main", complete, total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(UpdateManager::RetryCountOf(path), -1);
    EXPECT_EQ(Done(UpdateManager::NewDownloadPatchesTasksAsync("main", volumes)).size(), 1u);
    Done(UpdateManager::ClearDownloadPatchesTasksAsync("main"));
}

TEST_F(UpdateManagerTest, AVolumeWithoutADownloadBaseFailsItsResource) {
    UpdateManager::CreateMainUpdateState();
    std::vector<std::shared_ptr<DownloadPatchInfo>> keep;
    const auto volumes = Volumes(keep, Ext("main/cache/b1"), {}, "vol.bin", 10);
    // With no base to build an address from, the call returns an invalid batch instead of
    // throwing, and leaves nothing registered.
    EXPECT_FALSE(UpdateManager::NewDownloadPatchesTasksAsync("main", volumes).valid());
    int64_t complete = 1;
    int64_t total = 1;
    UpdateManager::GetDownloadProgress("main", complete, total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(UpdateManager::RetryCountOf(Ext("main/cache/b1/vol.bin")), -1);
}

TEST_F(UpdateManagerTest, PostsStoreOneContinuationAndListenersThatThrowAreLogged) {
    int first = 0;
    int second = 0;
    int calls = 0;
    const int h1 = UpdateManager::event_DownloadPatches_Fail.Subscribe([&] { throw std::runtime_error("boom"); });
    const int h2 = UpdateManager::event_DownloadPatches_Fail.Subscribe([&] { ++calls; });
    UpdateManager::PostEventDownloadPatchesFail([&] { ++first; });
    UpdateManager::PostEventMergeFail([&] { ++second; });  // replaces the stored one
    EXPECT_EQ(UpdateManager::Step(), UpdateManagerStep::MergeFail);
    // One call only: the merge failure raised a different event, and the throwing listener ahead
    // did not stop this one.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged("event_DownloadPatches_Fail listener failed: boom"));
    UpdateManager::Next();
    // The first Next used up the continuation, so this one does nothing.
    UpdateManager::Next();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(UpdateManager::Step(), UpdateManagerStep::MergeFail);  // kept until a new post

    UpdateManager::PostEventRefreshMainVersion();  // raises only
    EXPECT_EQ(UpdateManager::Step(), UpdateManagerStep::MergeFail);
    UpdateManager::PostEvent_MainRes_CheckFail([] {});
    EXPECT_EQ(UpdateManager::Step(), UpdateManagerStep::MainUpdateMetaNoBaseVerFail);

    // The events are static while these listeners capture locals by reference, so they must be
    // gone before the test returns.
    UpdateManager::event_DownloadPatches_Fail.Unsubscribe(h1);
    UpdateManager::event_DownloadPatches_Fail.Unsubscribe(h2);
    EXPECT_TRUE(UpdateManager::event_DownloadPatches_Fail.IsEmpty());
}

TEST_F(UpdateManagerTest, SubscribingFromManyThreadsWhileRaising) {
    std::atomic<int> raised{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const int h = UpdateManager::event_Clean.Subscribe([&] { ++raised; });
                UpdateManager::event_Clean.Unsubscribe(h);
            }
        });
    // How many firings meet a listener depends on timing, so no exact number is expected; what
    // must hold is that 4 x 200 = 800 subscriptions and removals leave the event empty.
    for (int i = 0; i < 200; ++i) UpdateManager::PostEventClean();
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(UpdateManager::event_Clean.IsEmpty());
}

TEST_F(UpdateManagerTest, StatesAndTheirTables) {
    auto main = UpdateManager::CreateMainUpdateState();
    EXPECT_THROW(UpdateManager::CreateMainUpdateState(), std::logic_error);
    EXPECT_EQ(main->ExternalPath(), Ext("main"));
    auto dlc = UpdateManager::CreateUpdateState("dlc");
    // Asking again for a sub-resource returns the existing state, unlike main, where a second
    // creation throws.
    EXPECT_EQ(UpdateManager::CreateUpdateState("dlc"), dlc);
    EXPECT_EQ(UpdateManager::SubUpdateStates().size(), 1u);
    for (const char* bad : {"../x", "a/b", "", "cache", "main"})
        EXPECT_EQ(UpdateManager::CreateUpdateState(bad), nullptr) << bad;
    EXPECT_EQ(UpdateManager::SubUpdateStates().size(), 1u);

    // Nothing merges without a new version; each merge start has a table of its own.
    EXPECT_TRUE(UpdateManager::CreateMergerAndAddPatch().empty());
    EXPECT_TRUE(UpdateManager::MergeSub("dlc").empty());
    EXPECT_THROW(UpdateManager::MergeSub("nope"), std::out_of_range);
    int64_t complete = 1;
    int64_t total = 1;
    UpdateManager::GetAllMergeProgress(complete, total);
    EXPECT_EQ(complete + total, 0);

    // A sub-resource without a local base keeps its state through Clean.
    UpdateManager::Clean("dlc");
    EXPECT_EQ(UpdateManager::FindState("dlc"), dlc);
    dlc->SetInitalVersion("b1", {"http://a"});
    ASSERT_TRUE(dlc->WriteInitalVersion());
    UpdateManager::Clean("dlc");
    EXPECT_EQ(UpdateManager::FindState("dlc"), nullptr);
    // The name is still listed though its state is gone, so the list does not rest on live states.
    EXPECT_EQ(UpdateManager::HasBeenInitialSubResNameList(), (std::vector<std::string>{"dlc"}));
    UpdateManager::Clean("main");
    EXPECT_EQ(UpdateManager::GetMainUpdateState(), nullptr);
    EXPECT_FALSE(UpdateManager::HasNewAppVersion());
}

TEST_F(UpdateManagerTest, SubResourcesComeFromTheMainServerVersionAndBadKeysAreRefused) {
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    nlohmann::ordered_json subs = {{"dlc", {{"require", true}, {"depends", nlohmann::json::array()}}},
                                   {"../evil", {{"require", false}, {"depends", nlohmann::json::array()}}}};
    server_.Put("b1/main/version.json", VersionJson("main", 0, 100, "b1", {Server()}, {"http://dl"}, "", subs));
    server_.Put("b1/main/patch.json", "[]");
    // Here the resource comes before the branch in the path, the reverse of the version and patch
    // files.
    server_.Put("main/b1/appupdate.json", R"({"apps":[]})");
    auto main = UpdateManager::CreateMainUpdateState();
    auto chain = main->DownloadMetaAndCheckAsync();
    chain.Wait();
    ASSERT_EQ(chain.Result(), DownloadAndCheckResult::Success);
    // Needs the finished check: the sub-resource names come from the server version it downloaded.
    UpdateManager::CreateSubResUpdateStates();
    ASSERT_EQ(UpdateManager::SubUpdateStates().size(), 1u);
    auto dlc = UpdateManager::FindState("dlc");
    ASSERT_NE(dlc, nullptr);
    // The new state has its base in memory only, on main's branch; no initial version file exists
    // for it yet.
    EXPECT_FALSE(dlc->HasInitalLocalFile());
    EXPECT_EQ(dlc->InitalVersion()->Branch(), "b1");
    EXPECT_TRUE(Logged("CreateUpdateState refuses the resource name ../evil"));

    auto app = UpdateManager::DownloadAppUpdateMetaAsync();
    app.Wait();
    EXPECT_TRUE(Logged("Download appupdate.json " + Server() + "/main/b1/appupdate.json?time="));
}

}  // namespace
}  // namespace stalwyn::test
