#include "patching/native/NativeFileSystem.h"

#include <gtest/gtest.h>

#include "PatchingTestSupport.h"

namespace stalwyn::test {
namespace {

class NativeFileSystemTest : public PatchingTest {};

TEST_F(NativeFileSystemTest, OpenIStreamIfExistTellsFoldersFromMissingFiles) {
    WriteFile(Ext("a/file.txt"), "x");
    ConsoleCapture console;
    EXPECT_FALSE(NativeFileSystem::OpenIStreamIfExist(Ext("a/missing.txt")));
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_FALSE(NativeFileSystem::OpenIStreamIfExist(Ext("a")));
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(
        console.Lines()[0],
        (LogLine{"Error", "",
                 "NativeFileSystem OpenIStreamIfExist file = " + Ext("a") + ", type != REGULAR"}));
    auto in = NativeFileSystem::OpenIStreamIfExist(Ext("a/file.txt"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Length(), 1);
}

TEST_F(NativeFileSystemTest, CopyFile) {
    WriteFile(Ext("empty"), "");
    EXPECT_TRUE(NativeFileSystem::CopyFile(Ext("empty"), Ext("empty.copy")));
    EXPECT_EQ(NativeFileSystem::GetFileType(Ext("empty.copy")), NurvoFS_FileType::REGULAR);
    EXPECT_EQ(NativeFileSystem::GetFileSize(Ext("empty.copy")), 0);
    const std::string big(100000, 'q');
    WriteFile(Ext("big"), big);
    EXPECT_TRUE(NativeFileSystem::CopyFile(Ext("big"), Ext("big.copy")));
    EXPECT_EQ(ReadFile(Ext("big.copy")), big);
    EXPECT_FALSE(NativeFileSystem::CopyFile(Ext("missing"), Ext("x")));
    EXPECT_FALSE(NativeFileSystem::CopyFile(Ext("big"), Ext("no/such/folder/x")));
}

TEST_F(NativeFileSystemTest, FoldersAndListings) {
    EXPECT_TRUE(NativeFileSystem::CreateDirectory(Ext("d/e")));
    WriteFile(Ext("d/e/ä.txt"), "1");
    WriteFile(Ext("d/f.txt"), "2");
    EXPECT_EQ(NativeFileSystem::GetAllFiles(Ext("d")),
              (std::vector<std::string>{Ext("d/e/ä.txt"), Ext("d/f.txt")}));
    EXPECT_FALSE(NativeFileSystem::GetAllFiles(Ext("nothing")));
    EXPECT_TRUE(NativeFileSystem::MoveDirectory(Ext("d"), Ext("moved")));
    EXPECT_TRUE(NativeFileSystem::RemoveFile(Ext("moved/f.txt")));
    EXPECT_TRUE(NativeFileSystem::RemoveDirectory(Ext("moved")));
    EXPECT_EQ(NativeFileSystem::GetFileType(Ext("moved")), NurvoFS_FileType::None);
}

TEST_F(NativeFileSystemTest, AppPackageReader) {
    WriteFile(App("res/main/version.json"), "{}");
    auto in = AssetManagerSystem::OpenIStream("res/main/version.json");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Length(), 2);
    EXPECT_FALSE(AssetManagerSystem::OpenIStream("res/main/none.json"));
    EXPECT_FALSE(AssetManagerSystem::OpenIStream("../persistent/x"));
}

}  // namespace
}  // namespace stalwyn::test
