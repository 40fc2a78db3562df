#include "patching/meta/AppUpdateMeta.h"

#include <gtest/gtest.h>

#include "PatchingTestSupport.h"
#include "patching/meta/DownloadPatchInfo.h"

namespace stalwyn::test {
namespace {

class AppUpdateMetaTest : public PatchingTest {
protected:
    static std::shared_ptr<AppUpdateMeta> Meta(const std::string& entryVersion) {
        return AppUpdateMeta::LoadFromJson(meta::Json::parse(
            R"({"com.game":[{"version":")" + entryVersion + R"(","latestversion":")" +
            entryVersion +
            R"(","appurl":"u","packageurl":"p","sdkparam":"s","media":""}],"skipped":null})"));
    }
};

TEST_F(AppUpdateMetaTest, ComparesVersionsPartByPart) {
    struct Case {
        const char* given;
        const char* entry;
        bool newer;
    };
    // A missing part counts as 0 (1.2 and 1.2.0 are the same version).
    for (const Case& c : std::vector<Case>{{"1.2.3", "1.2.10", true},
                                           {"1.10.0", "1.9.9", false},
                                           {"1.2", "1.2.0", false},
                                           {"1.2.0", "1.2", false},
                                           {"1.2", "1.2.1", true},
                                           {"1.2.3", "1.2.3", false},
                                           {"2", "10", true}}) {
        SCOPED_TRACE(std::string(c.given) + " vs " + c.entry);
        EXPECT_EQ(Meta(c.entry)->HasNewAppVersion("com.game", c.given, ""), c.newer);
        EXPECT_EQ(Meta(c.entry)->HasLatestAppVersion("com.game", c.given, ""), c.newer);
    }
    EXPECT_FALSE(Meta("1.2.3")->HasNewAppVersion("other", "1.0", ""));
    log_->Clear();
    EXPECT_FALSE(Meta("1..2")->HasNewAppVersion("com.game", "1.0", ""));
    ASSERT_EQ(log_->LinesOf("AppUpdateMeta").size(), 1u);
    EXPECT_TRUE(log_->LinesOf("AppUpdateMeta")[0].message.starts_with("HasNewAppVersion e = "));
    EXPECT_FALSE(Meta("1.2")->HasLatestAppVersion("com.game", "x.1", ""));
    EXPECT_TRUE(
        log_->LinesOf("AppUpdateMeta").back().message.starts_with("HasLatestAppVersion e = "));
    const auto info = log_->LinesOf("Lumora.FileSystem.Update.AppUpdateMeta");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back().message,
              "HasLatestAppVersion\xEF\xBC\x9A oldVersion = x.1, latestVersion = 1.2");
}

TEST_F(AppUpdateMetaTest, ChoosesTheEntryForTheMedia) {
    auto meta = AppUpdateMeta::LoadFromJson(meta::Json::parse(
        R"({"pkg":[{"version":"1","media":""},{"version":"2","media":"A"},{"version":"3","media":"A"}]})"));
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->GetAppUpdateMetaDate("pkg", "A")->version, "2");
    EXPECT_EQ(meta->GetAppUpdateMetaDate("pkg", "B")->version, "1");
    EXPECT_EQ(meta->GetAppUpdateMetaDate("pkg", "")->version, "1");
    EXPECT_EQ(meta->GetAppUpdateMetaDate("none", "A"), nullptr);
    auto onlyMedia =
        AppUpdateMeta::LoadFromJson(meta::Json::parse(R"({"pkg":[{"version":"1","media":"A"}]})"));
    EXPECT_EQ(onlyMedia->GetAppUpdateMetaDate("pkg", "B"), nullptr);
    EXPECT_FALSE(AppUpdateMeta::LoadFromJson(meta::Json()));
    EXPECT_THROW(AppUpdateMeta::LoadFromJson(meta::Json::parse(R"({"pkg":[{"version":1}]})")),
                 std::exception);
    EXPECT_TRUE(Meta("1")->dic.contains("com.game"));
    EXPECT_FALSE(Meta("1")->dic.contains("skipped"));
}

TEST(DownloadPatchInfo, TheReadOnlyViewFollowsTheRecord) {
    auto info = std::make_shared<DownloadPatchInfo>();
    EXPECT_TRUE(info->urls.empty());
    EXPECT_FALSE(info->needDownload);
    const ReadOnlyDownloadPatchInfo view = info->AsReadOnly();
    info->urls = {"http://a/b/main"};
    info->filename = "001.patch.nurvodata";
    info->size = 42;
    info->needDownload = true;
    EXPECT_EQ(view.urls(), info->urls);
    EXPECT_EQ(view.filename(), "001.patch.nurvodata");
    EXPECT_EQ(view.size(), 42);
    EXPECT_TRUE(view.needDownload());
    info->needDownload = false;
    EXPECT_FALSE(view.needDownload());
}

}  // namespace
}  // namespace stalwyn::test
