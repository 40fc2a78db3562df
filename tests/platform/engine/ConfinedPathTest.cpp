// The one guard for names from outside, and whole-file replacement, against real folders holding
// planted links.
#include "platform/device/ConfinedPath.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/device/AtomicFile.h"
#include "support/TempDir.h"

using namespace stalwyn;
using engine::AtomicFile;
using engine::ConfinedPath;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A data folder with a sub-folder, and links planted in it: one to a folder outside, one to a
/// file outside, one dangling to a place outside, and one that stays inside.
class ConfinedPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root() / "sub");
        std::ofstream(root() / "sub" / "file.txt") << "inside";
        std::ofstream(outside.path() / "secret.txt") << "secret";
        fs::create_directory_symlink(outside.path(), root() / "out");
        fs::create_symlink(outside.path() / "secret.txt", root() / "secret-link");
        fs::create_symlink(outside.path() / "created-through-link", root() / "dangling");
        fs::create_directory_symlink(root() / "sub", root() / "sub-link");
    }
    fs::path root() const { return data.path() / "data"; }

    test::TempDir data;
    test::TempDir outside;
};

TEST_F(ConfinedPathTest, BeneathRefusesEveryWayOut) {
    struct Case {
        std::string relative;
        bool inside;
    };
    const Case cases[] = {
        {"sub/file.txt", true},
        {"sub/new.txt", true},  // need not exist
        {"sub/../sub/file.txt", true},
        {"sub-link/file.txt", true},  // a link that stays inside is fine
        {"", true},                   // the folder itself
        {"../x", false},
        {"sub/../../x", false},
        {"/etc/passwd", false},
        {"\\etc", false},
        {"out/secret.txt", false},   // through a linked folder
        {"secret-link", false},      // a linked file
        {"dangling", false},         // writing would create the file outside
        {"out/new.txt", false},      // a new file below a linked folder
        {"sub-link/../out/x", false},
        {std::string("sub/file.txt\0.png", 17), false},  // a NUL would cut the name short
        {"sub/line\nbreak", false},
        {"sub/carriage\rreturn", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto path = ConfinedPath::Beneath(root().string(), c.relative);
        EXPECT_EQ(path.has_value(), c.inside);
        if (path && !c.relative.empty()) {
            EXPECT_EQ(*path, root().string() + "/" + c.relative);
        }
    }
    EXPECT_EQ(ConfinedPath::Beneath(root().string() + "/", "sub"), root().string() + "/sub");
    EXPECT_FALSE(ConfinedPath::Beneath("", "sub"));
}

TEST_F(ConfinedPathTest, WithinResolvesLinksOfWholePaths) {
    const std::vector<std::string> roots = {"", root().string()};
    EXPECT_TRUE(ConfinedPath::Within((root() / "sub" / "file.txt").string(), roots));
    EXPECT_TRUE(ConfinedPath::Within(root().string(), roots));
    EXPECT_FALSE(ConfinedPath::Within((root() / "out" / "secret.txt").string(), roots));
    EXPECT_FALSE(ConfinedPath::Within((root() / "secret-link").string(), roots));
    EXPECT_FALSE(ConfinedPath::Within((root() / "dangling").string(), roots));
    EXPECT_FALSE(ConfinedPath::Within((root() / ".." / "data2").string(), roots));
    EXPECT_FALSE(ConfinedPath::Within(root().string() + "2/x", roots));  // a prefix is no parent
    EXPECT_FALSE(ConfinedPath::Within((outside.path() / "secret.txt").string(), roots));
    EXPECT_FALSE(ConfinedPath::Within((root() / "sub" / "a\nb").string(), roots));
    EXPECT_FALSE(ConfinedPath::Within("", roots));
    // A root that is itself reached through a link is compared by where it leads.
    const fs::path alias = data.path() / "alias";
    fs::create_directory_symlink(root(), alias);
    EXPECT_TRUE(ConfinedPath::Within((root() / "sub").string(), {{alias.string()}}));
}

TEST_F(ConfinedPathTest, ReplaceWritesWholeFilesAndNeverThroughALink) {
    const fs::path target = root() / "sub" / "store.json";
    EXPECT_EQ(AtomicFile::Replace(target.string(), "first", AtomicFile::Durability::PowerLoss), "");
    EXPECT_EQ(AtomicFile::Replace(target.string(), "second", AtomicFile::Durability::Process), "");
    EXPECT_EQ(ReadFile(target), "second");

    // A link at the target is replaced by the file, and what it pointed to is left alone.
    EXPECT_EQ(AtomicFile::Replace((root() / "secret-link").string(), "planted?",
                                  AtomicFile::Durability::Process),
              "");
    EXPECT_FALSE(fs::is_symlink(root() / "secret-link"));
    EXPECT_EQ(ReadFile(outside.path() / "secret.txt"), "secret");

    // A missing folder is created; a file in the way of one is an error, and nothing is left.
    EXPECT_EQ(AtomicFile::Replace((root() / "new" / "deeper" / "f").string(), "x",
                                  AtomicFile::Durability::Process),
              "");
    EXPECT_NE(AtomicFile::Replace((root() / "sub" / "file.txt" / "f").string(), "x",
                                  AtomicFile::Durability::Process),
              "");
    for (const auto& entry : fs::recursive_directory_iterator(root()))
        EXPECT_FALSE(AtomicFile::IsTemporaryName(entry.path().filename().string()))
            << entry.path();
}

TEST_F(ConfinedPathTest, StaleTemporariesOfOneFileAreRemovedAndNothingElse) {
    const fs::path target = root() / "store.json";
    for (const char* name : {"store.json", "store.json.tmp-1-2-3", "store.json.tmp-x",
                             "other.json.tmp-1-2-3", "store.json.bak"})
        std::ofstream(root() / name) << name;
    fs::create_symlink(outside.path() / "secret.txt", root() / "store.json.tmp-link");
    fs::create_directory(root() / "store.json.tmp-folder");
    AtomicFile::RemoveStaleTemporaries(target.string());
    EXPECT_TRUE(fs::exists(root() / "store.json"));
    EXPECT_FALSE(fs::exists(root() / "store.json.tmp-1-2-3"));
    EXPECT_FALSE(fs::exists(root() / "store.json.tmp-x"));
    EXPECT_FALSE(fs::is_symlink(root() / "store.json.tmp-link"));  // the link, not its target
    EXPECT_EQ(ReadFile(outside.path() / "secret.txt"), "secret");
    EXPECT_TRUE(fs::exists(root() / "store.json.tmp-folder"));
    EXPECT_TRUE(fs::exists(root() / "other.json.tmp-1-2-3"));
    EXPECT_TRUE(fs::exists(root() / "store.json.bak"));
}

}  // namespace

TEST_F(ConfinedPathTest, ContentReadsTakeOnlyRegularFilesAndNeverWaitOnAFifo) {
    ASSERT_EQ(::mkfifo((root() / "sub" / "fifo").c_str(), 0644), 0);
    std::ofstream(root() / "sub" / "big.bin") << std::string(5000, 'b');
    struct Case {
        std::string path;
        std::optional<std::string> bytes;
        std::string problem;
    } cases[] = {
        {(root() / "sub" / "file.txt").string(), "inside", ""},
        {(root() / "sub" / "fifo").string(), std::nullopt, "not a regular file"},  // returns, no writer needed
        {(root() / "sub").string(), std::nullopt, "not a regular file"},
        {"/dev/null", std::nullopt, "not a regular file"},
        {(root() / "sub" / "missing").string(), std::nullopt, "not found"},
        {(root() / "sub" / "big.bin").string(), std::nullopt, "larger than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem;
        EXPECT_EQ(ConfinedPath::ReadRegularFile(c.path, &problem, 4096), c.bytes);
        EXPECT_EQ(problem, c.problem);
    }
    std::string problem;
    EXPECT_EQ(ConfinedPath::ReadRegularFileBeneath(root().string(), "secret-link", &problem), std::nullopt);
    EXPECT_EQ(problem, "outside the content folder");
    EXPECT_EQ(ConfinedPath::ReadRegularFileBeneath(root().string(), "sub-link/file.txt", &problem), "inside");
    // The descriptor reads as a blocking one once the check has passed.
    const int fd = ConfinedPath::OpenRegularFile((root() / "sub" / "file.txt").string(), &problem);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
}
