// The update dialog's progress while the content-update manager really downloads: the
// percentage is the summed progress of the tracked resources in whole percent, the bar its exact
// share; a volume that cannot be had still counts in the total.
#include <gtest/gtest.h>

#include "patching/download/DownloadService.h"
#include "patching/update/UpdateTestSupport.h"
#include "startup/entry/UpdateDialog.h"

namespace stalwyn::test {
namespace {

class UpdateDialogDownloadTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        DownloadService::SetTimeouts({5000ms, 5000ms});
    }
    void TearDown() override {
        // The download service's agent goes with the test, as the update module's shutdown does.
        DownloadService::Release();
        UpdateManager::Release();
        UpdateManager::Clean("main");
        UpdateTest::TearDown();
    }
    UpdateState::ReadOnlyList Volume(const std::string& base, const std::string& name, int64_t size) {
        auto info = std::make_shared<DownloadPatchInfo>();
        info->urls = {base};
        info->fullpath = Ext("main/cache/b1");
        info->filename = name;
        info->size = size;
        info->needDownload = true;
        keep_.push_back(info);
        return {info->AsReadOnly()};
    }
    std::vector<std::shared_ptr<DownloadPatchInfo>> keep_;
};

TEST_F(UpdateDialogDownloadTest, TheDownloadStepShowsTheSummedProgressOfTheTrackedResources) {
    Write(App("res/main/version.json"), VersionJson("main", 0, 100, "b1", {Server()}));
    auto main = UpdateManager::CreateMainUpdateState();
    ASSERT_NE(main, nullptr);
    if (!main->HasInitalLocalFile()) main->LoadInitalVersion();
    ASSERT_TRUE(main->HasInitalLocalFile());
    server_.Put("vol/a.bin", std::string(1000, 'a'));
    UpdateState::ReadOnlyList volumes = Volume(Server() + "/vol", "a.bin", 1000);
    for (const auto& info : Volume(server_.Url("/nowhere"), "b.bin", 2000)) volumes.push_back(info);
    ASSERT_TRUE(UpdateManager::NewDownloadPatchesTasksAsync("main", volumes).WaitFor(30s));
    ASSERT_TRUE(UpdateManager::DownloadPatchesAsync("main").WaitFor(30s));

    UpdateDialog dialog;
    dialog.InitWidgetComponent([] {});
    UpdateManager::PostEventDownloadPatches();
    dialog.Update();
    // 1000 of 3000 bytes: 33 % in whole percent, a third of the bar.
    EXPECT_EQ(dialog.content().progressText, "33%");
    EXPECT_NEAR(dialog.content().progressBar, 100.0 / 3.0, 1e-9);
    EXPECT_TRUE(dialog.content().progressBarVisible);
    // The merge step reads the merge progress instead: nothing merges yet.
    UpdateManager::PostEventMergeing();
    dialog.Update();
    EXPECT_EQ(dialog.content().progressText, "0%");
}

}  // namespace
}  // namespace stalwyn::test
