#include "patching/native/NurvoFS.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PatchingTestSupport.h"
#include "patching/meta/LayerVersion.h"
#include "patching/native/Merger.h"
#include "patching/native/NurvoFSDLL.h"

namespace stalwyn::test {
namespace {

struct Branch {
    std::string branch;
    bool dirExist;
};

class NurvoFSTest : public PatchingTest {
protected:
    void SetUp() override {
        PatchingTest::SetUp();
        NurvoFS::InitPath("res", Ext());
    }
    void TearDown() override {
        NurvoFS::Release();
        PatchingTest::TearDown();
    }
    std::shared_ptr<OverlayFileSystem> Build(const std::string& res,
                                             std::optional<std::string> internal,
                                             const std::vector<Branch>* branches) {
        auto task = NurvoFS::CreateResOverLayFileSystemAsync(res, internal, branches);
        task.Wait();
        return task.Result();
    }
    static std::string Text(std::unique_ptr<FileIStream> in) {
        if (!in) return "<null>";
        std::vector<uint8_t> buffer(size_t(in->Length()));
        const int32_t got = in->Read(buffer, 0, int32_t(buffer.size()));
        return std::string(buffer.begin(), buffer.begin() + got);
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const LogLine& line : log_->LinesOf("NurvoFS"))
            out.push_back(line.level + " " + line.message);
        return out;
    }
};

TEST_F(NurvoFSTest, BuildsAppPackageLayerThenExistingBranchesInChainOrder) {
    WriteFile(App("res/main/a.txt"), "app");
    WriteFile(App("res/main/only-app.txt"), "app only");
    WriteFile(Ext("main/b1/a.txt"), "b1");
    WriteFile(Ext("main/b2/a.txt"), "b2 (absent on purpose)");
    WriteFile(Ext("main/b3/a.txt"), "b3");
    WriteFile(
        Ext("main/b3/version.json"),
        R"({"name":"main","version":1020300,"fromVersion":0,"branch":"b3","versionServers":[],"downloadServers":[]})");
    const std::vector<Branch> chain{{"b1", true}, {"b2", false}, {"b3", true}};
    auto overlay = Build("main", "res", &chain);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(Text(overlay->OpenIStream("a.txt")), "b3");
    EXPECT_EQ(Text(overlay->OpenIStream("only-app.txt")), "app only");
    EXPECT_EQ(overlay->GetFileType("a.txt"), NurvoFS_FileType::REGULAR);
    auto version = overlay->GetLayerVersion();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Version(), 1020300u);
    ASSERT_TRUE(overlay->GetFileURI("a.txt"));
    EXPECT_TRUE(overlay->GetFileURI("a.txt")->ends_with("/main/b3/a.txt"));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "Info CreateResOverLayFileSystemAsync:main");
    EXPECT_EQ(messages[1], "Info CreateResOverLayFileSystemAsync:main add internal layer success");
    EXPECT_EQ(
        messages[2],
        "Info CreateResOverLayFileSystemAsync:main branch = b1 add external base layer success");
    EXPECT_EQ(
        messages[3],
        "Info CreateResOverLayFileSystemAsync:main branch = b3 add external base layer success");
    EXPECT_TRUE(messages[4].starts_with(
        "Info CreateResOverLayFileSystemAsync:main RefreshFileList success "));
    EXPECT_TRUE(messages[4].ends_with("ms"));
}

TEST_F(NurvoFSTest, AFailedStepDisposesTheOverlayAndGivesNull) {
    // A missing app-package folder (and no branch list at all).
    auto task = NurvoFS::CreateResOverLayFileSystemAsync("main", "res", nullptr);
    task.Wait();
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Info CreateResOverLayFileSystemAsync:main",
                  "Error CreateResOverLayFileSystemAsync:main add internal layer failed!!!",
                  "Info CreateResOverLayFileSystemAsync:main failed!!!"}));
    log_->Clear();
    // A branch said to exist that does not.
    const std::vector<Branch> chain{{"gone", true}};
    EXPECT_FALSE(Build("sub", std::nullopt, &chain));
    EXPECT_EQ(Messages()[1],
              "Error CreateResOverLayFileSystemAsync:sub branch = gone add external base layer "
              "failed!!!");
    log_->Clear();
    // No layer at all: the refresh decides, and an empty overlay is refused.
    const std::vector<Branch> none{{"b1", false}};
    EXPECT_FALSE(Build("sub", "", &none));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[1].starts_with(
        "Error CreateResOverLayFileSystemAsync:sub RefreshFileList failed!!! "));
}

TEST_F(NurvoFSTest, FacadeRegistersOverlays) {
    EXPECT_TRUE(NurvoFS::IsEditor());
    EXPECT_FALSE(NurvoFS::OpenIStream("main", "a.txt"));
    EXPECT_FALSE(NurvoFS::OpenIStreamFromMain("a.txt"));
    EXPECT_FALSE(NurvoFS::GetAllFilesFromMain(""));
    WriteFile(App("res/main/a.txt"), "main a");
    WriteFile(App("res/sub/s.txt"), "sub s");
    WriteFile(App("res/sub2/s.txt"), "sub2 s");

    auto first = Build("main", "res", nullptr);
    ASSERT_TRUE(first);
    NurvoFS::SetMainOverlayFS(first);
    EXPECT_FALSE(NurvoFS::IsEditor());
    EXPECT_EQ(Text(NurvoFS::OpenIStream("main", "a.txt")), "main a");
    EXPECT_EQ(NurvoFS::GetAllFilesFromMain(""), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(NurvoFS::OpenIStream("Main", "a.txt")) << "the name is exact";

    // A replaced main overlay is disposed; a failed build (null) keeps the current one.
    auto second = Build("main", "res", nullptr);
    NurvoFS::SetMainOverlayFS(second);
    EXPECT_EQ(first->handle(), NurvoFSDLL::INVALID_NURVOFSHANDLE);
    NurvoFS::SetMainOverlayFS(nullptr);
    EXPECT_FALSE(NurvoFS::IsEditor());
    EXPECT_EQ(NurvoFS::MainOverlay(), second);

    // Sub-resources: the first registration stays; a null one blocks nothing.
    EXPECT_FALSE(NurvoFS::TryAddSubResOverlayFS("sub", nullptr));
    EXPECT_FALSE(NurvoFS::OpenIStream("sub", "s.txt"));
    EXPECT_TRUE(NurvoFS::TryAddSubResOverlayFS("sub", Build("sub", "res", nullptr)));
    EXPECT_FALSE(NurvoFS::TryAddSubResOverlayFS("sub", Build("sub2", "res", nullptr)));
    EXPECT_EQ(Text(NurvoFS::OpenIStream("sub", "s.txt")), "sub s");

    NurvoFS::Release();
    EXPECT_TRUE(NurvoFS::IsEditor());
    EXPECT_EQ(second->handle(), NurvoFSDLL::INVALID_NURVOFSHANDLE);
    EXPECT_FALSE(NurvoFS::OpenIStream("sub", "s.txt"));
    EXPECT_EQ(NurvoFS::InternalPath(), "res") << "the roots stay";
}

TEST_F(NurvoFSTest, LibraryLinesGoToTheEngineLogByLevel) {
    ConsoleCapture console;
    NurvoFS::NurvoFSlog(1, "one");
    NurvoFS::NurvoFSlog(2, "two");
    NurvoFS::NurvoFSlog(3, "three");
    NurvoFS::NurvoFSlog(4, "four");
    EXPECT_EQ(console.Lines(), (std::vector<LogLine>{{"Log", "", "NurvoFS one"},
                                                     {"Warning", "", "NurvoFS two"},
                                                     {"Error", "", "NurvoFS three"}}));
    NurvoFS::Start();
    EXPECT_FALSE(Build("main", "missing-root", nullptr));
    bool libraryLine = false;
    for (const LogLine& line : console.Lines())
        libraryLine |= line.message.starts_with("NurvoFS overlay AddLayer");
    EXPECT_TRUE(libraryLine);
}

TEST_F(NurvoFSTest, MergerWrapperReportsProgressAndCompletesOnDispose) {
    EXPECT_FALSE(Merger::CreateAndAddPatch("{}"));
    WriteFile(Ext("main/b1/version.json"), "{}");
    WriteFile(Ext("main/b1/data.bin"), std::string(1000, 'd'));
    auto merger = Merger::CreateAndAddPatch(
        nlohmann::json({{"branchDir", Ext("main/b1")}, {"patches", nlohmann::json::array()}})
            .dump());
    ASSERT_TRUE(merger);
    int64_t complete = -1, total = -1;
    merger->GetProgress(complete, total);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(total, 1002);
    EXPECT_TRUE(merger->Merge(Ext("main/temp")));
    merger->GetProgress(complete, total);
    EXPECT_EQ(complete, total);
    merger->Dispose();
    merger->GetProgress(complete, total);
    EXPECT_EQ(complete, 1002);
    EXPECT_EQ(total, 1002);
}

}  // namespace
}  // namespace stalwyn::test
