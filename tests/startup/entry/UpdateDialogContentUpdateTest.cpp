// The update dialog listening to the content-update manager: each step of the main update flow
// shows as the step text, Update() shows the summed progress only while patches download or
// merge, the version line follows the resources, and a gone dialog hears nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "patching/native/NurvoFS.h"
#include "patching/update/UpdateManager.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stalwyn {
namespace {

using Tag = UpdateDialog::ProcessTagEnum;

/// Counts what the dialog hands to its view.
class CountingView final : public UpdateDialogView {
public:
    explicit CountingView(std::vector<UpdateDialogContent>& shown) : shown_(shown) {}
    void Show(const UpdateDialogContent& content) override { shown_.push_back(content); }
    void Close() override {}

private:
    std::vector<UpdateDialogContent>& shown_;
};

class UpdateDialogContentUpdateTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NurvoFS::InitPath((dir_.path() / "internal").string(), (dir_.path() / "external").string());
        UpdateDialog::SetViewFactory([this] { return std::make_unique<CountingView>(shown_); });
    }
    void TearDown() override {
        UpdateDialog::SetViewFactory(nullptr);
        UpdateManager::Release();
        NurvoFS::Release();
        EngineTest::TearDown();
    }
    test::TempDir dir_;
    std::vector<UpdateDialogContent> shown_;
};

TEST_F(UpdateDialogContentUpdateTest, EveryStepOfTheUpdateFlowShowsItsText) {
    UpdateDialog dialog;
    dialog.InitWidgetComponent([] {});
    struct Case {
        std::function<void()> post;
        Tag tag;
        const char* text;
    } cases[] = {
        {[] { UpdateManager::PostEvent_MainRes_DownloadMainUpdateMeta(); }, Tag::MainRes, "检查主包"},
        {[] { UpdateManager::PostEvent_SubRes_DownloadSubUpdateMeta(); }, Tag::SubRes, "检查分包"},
        {[] { UpdateManager::PostEvent_HasNewVersion_CheckNewVersion(); }, Tag::CheckNewVersion, "检查是否有新版本"},
        {[] { UpdateManager::PostEvent_HasNewVersion_HasNewVersion([] {}); }, Tag::HasNewVersion, "有新版本"},
        {[] { UpdateManager::PostEventDownloadPatches(); }, Tag::Downloading, "下载中"},
        {[] { UpdateManager::PostEventCheckDownloadPatches(); }, Tag::DownloadCheck, "正在校验"},
        {[] { UpdateManager::PostEventMergeBegin(); }, Tag::MergeBegin, "开始文件合并"},
        {[] { UpdateManager::PostEventMergeing(); }, Tag::Merging, "合并中"},
        {[] { UpdateManager::PostEventClean(); }, Tag::Clean, "清理中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.post();
        EXPECT_EQ(dialog.currentProcessTag(), c.tag);
        EXPECT_EQ(dialog.content().progressTips, c.text);
        ASSERT_FALSE(shown_.empty());
        EXPECT_EQ(shown_.back().progressTips, c.text);
    }
    // A failure leaves the last step on show; the flow that retries it tells the user.
    UpdateManager::PostEventMergeFail([] {});
    UpdateManager::PostEventDownloadPatchesFail([] {});
    UpdateManager::PostEvent_MainRes_NoBaseVerFail();
    EXPECT_EQ(dialog.currentProcessTag(), Tag::Clean);
    EXPECT_EQ(dialog.content().progressTips, "清理中");
}

TEST_F(UpdateDialogContentUpdateTest, UpdateShowsTheProgressOnlyWhileDownloadingOrMerging) {
    UpdateDialog dialog;
    dialog.InitWidgetComponent([] {});
    dialog.SetNeedUpdateTotalSize(2048);
    dialog.SetProgress(512, 2048, 100);
    const std::string before = dialog.content().progressText;
    ASSERT_EQ(before, "25.00%");
    // No step yet, and steps other than the two: the start-up patch's line stays.
    dialog.Update();
    UpdateManager::PostEventCheckDownloadPatches();
    dialog.Update();
    EXPECT_EQ(dialog.content().progressText, before);
    EXPECT_FALSE(dialog.content().progressBarVisible);
    // Downloading with nothing tracked yet: 0 % and an empty bar, never a division by zero.
    for (auto post : {&UpdateManager::PostEventDownloadPatches, &UpdateManager::PostEventMergeing}) {
        post();
        dialog.Update();
        EXPECT_EQ(dialog.content().progressText, "0%");
        EXPECT_DOUBLE_EQ(dialog.content().progressBar, 0);
        EXPECT_TRUE(dialog.content().progressBarVisible);
        EXPECT_TRUE(shown_.back().progressBarVisible);
    }
    // Once the view is gone, nothing is drawn any more.
    dialog.Destory();
    const size_t drawn = shown_.size();
    dialog.Update();
    UpdateManager::PostEventClean();
    EXPECT_EQ(shown_.size(), drawn);
}

TEST_F(UpdateDialogContentUpdateTest, TheVersionLineNamesTheMainResourceOrEachSubResource) {
    UpdateDialog dialog;
    dialog.InitWidgetComponent([] {});
    // No main state: the line keeps what it had.
    const std::string first = dialog.content().version;
    dialog.RefreshMainVersion();
    EXPECT_EQ(dialog.content().version, first);
    auto main = UpdateManager::CreateMainUpdateState();
    ASSERT_NE(main, nullptr);
    UpdateManager::PostEventRefreshMainVersion();
    EXPECT_EQ(dialog.content().version, "main : " + main->GetCurrentLocalVersionString());
    ASSERT_NE(UpdateManager::CreateUpdateState("voice"), nullptr);
    ASSERT_NE(UpdateManager::CreateUpdateState("dlc"), nullptr);
    UpdateManager::PostEventRefreshSubVersion();
    EXPECT_EQ(dialog.content().version, "voice : null\ndlc : null\n");
    EXPECT_EQ(shown_.back().version, "voice : null\ndlc : null\n");
}

TEST_F(UpdateDialogContentUpdateTest, AGoneDialogNoLongerListens) {
    const bool wasEmpty = UpdateManager::event_Merge_Ing.IsEmpty();
    {
        UpdateDialog dialog;
        EXPECT_FALSE(UpdateManager::event_Merge_Ing.IsEmpty());
        EXPECT_FALSE(UpdateManager::event_Merge_Fail.IsEmpty());
        EXPECT_FALSE(UpdateManager::event_Clean.IsEmpty());
    }
    EXPECT_EQ(UpdateManager::event_Merge_Ing.IsEmpty(), wasEmpty);
    // Raising after the dialog is gone touches nothing.
    UpdateManager::PostEventMergeing();
    UpdateManager::PostEventRefreshMainVersion();
}

}  // namespace
}  // namespace stalwyn
