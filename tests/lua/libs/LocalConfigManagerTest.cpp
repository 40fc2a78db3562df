// Local key/value files: the stored form, reading back, corrupt files, and the confinement of
// every name to the external data folder.
#include <gtest/gtest.h>

#include <random>

#include "core/buffer/Base64.h"
#include "lua/libs/LocalConfigManager.h"
#include "lua/libs/LibsTestSupport.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;
using Entries = LocalConfigManager::Entries;

// Writes key/value files below the external data folder, reads them back, and compares both the
// entries and the raw bytes left on disk. The base fixture makes the folder fresh for each test
// and keeps logged errors in `logs`. Bad input ends in one of three ways: corrupt content empties
// the file and logs an error, a name that leaves the persistent folder throws invalid_argument,
// and a missing parent folder throws runtime_error. The last tests take the same paths from Lua.
class LocalConfigManagerTest : public LibsTest {
protected:
    Entries Read(const std::string& name) {
        Entries got;
        // Entries arrive one call at a time and are kept in a list, so their order and any
        // repeated key stay visible to the comparison.
        LocalConfigManager::ReadConfig(
            name, [&](const std::string& k, const std::string& v) { got.emplace_back(k, v); });
        return got;
    }
};

TEST_F(LocalConfigManagerTest, OneEntryIsStoredAsTheBase64OfItsPlainForm) {
    LocalConfigManager::WriteConfig("a.cfg", Entries{{"a", "b"}});
    // The plain form has 8 bytes, which Base64 turns into 12 characters, the last one padding.
    EXPECT_EQ(ReadFile(fs::path(external) / "a.cfg"), "YTw6PmI8Oz4=");  // "a<:>b<;>"
    EXPECT_EQ(Read("a.cfg"), (Entries{{"a", "b"}}));
}

TEST_F(LocalConfigManagerTest, TablesComeBackAsWrittenExceptForTheSeparators) {
    // Separators inside a value are not escaped. "a<;>b" is stored as k<:>a<;>b<;> and falls into
    // the pieces "k<:>a" and "b". "a<:>b" gives k<:>a<:>b, where the part after the second <:> is
    // dropped.
    struct Case {
        const char* what;
        Entries written;
        Entries read;
    } cases[] = {
        {"two entries", {{"x", "1"}, {"y", "2"}}, {{"x", "1"}, {"y", "2"}}},
        {"UTF-8 text", {{"名字", "李雷"}, {"k", "é€𝄞"}}, {{"名字", "李雷"}, {"k", "é€𝄞"}}},
        {"empty value", {{"k", ""}}, {{"k", ""}}},
        {"value with <;>", {{"k", "a<;>b"}}, {{"k", "a"}}},  // "b" has no "<:>": file emptied
        {"value with <:>", {{"k", "a<:>b"}}, {{"k", "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalConfigManager::WriteConfig("t.cfg", c.written);
        EXPECT_EQ(Read("t.cfg"), c.read);
    }
}

TEST_F(LocalConfigManagerTest, AnEmptyTableGivesAnEmptyFile) {
    LocalConfigManager::WriteConfig("e.cfg", Entries{});
    EXPECT_EQ(ReadFile(fs::path(external) / "e.cfg"), "");
    EXPECT_TRUE(Read("e.cfg").empty());
    // An empty file is a valid empty table and not a corrupt one, so nothing is logged.
    EXPECT_TRUE(logs->errors.empty());
}

TEST_F(LocalConfigManagerTest, APieceWithoutSeparatorEmptiesTheFileAfterTheKeysBeforeIt) {
    WriteFile(fs::path(external) / "h.cfg", Base64::Encode(std::string("a<:>1<;>broken<;>b<:>2<;>")));
    // The pieces are handled in order: "a" has been delivered when "broken" stops the reading, and
    // "b" is never delivered although it is well formed. A caller can therefore receive part of a
    // table.
    EXPECT_EQ(Read("h.cfg"), (Entries{{"a", "1"}}));
    EXPECT_EQ(ReadFile(fs::path(external) / "h.cfg"), "");
    // The whole list is compared, so exactly one line is logged, in the "tag: message" form that
    // LogLines builds.
    EXPECT_EQ(logs->errors,
              std::vector<std::string>{"LocalConfigManager: 配置格式出错,已删除所有配置"});
    EXPECT_TRUE(Read("h.cfg").empty());  // the next read finds an empty file
}

TEST_F(LocalConfigManagerTest, TextThatIsNotBase64IsEmptied) {
    WriteFile(fs::path(external) / "plain.txt", "volume=3\n");
    EXPECT_TRUE(Read("plain.txt").empty());
    // Reading is destructive here: calling ReadConfig on a text file that is not in the stored
    // form wipes its content.
    EXPECT_EQ(ReadFile(fs::path(external) / "plain.txt"), "");
    EXPECT_EQ(logs->errors.size(), 1u);
}

TEST_F(LocalConfigManagerTest, ReadingAMissingFileCreatesItEmpty) {
    // There is no folder "sub"; the step into it and back cancels out, and the file lands directly
    // in the external folder.
    EXPECT_TRUE(Read("sub/../new.cfg").empty());
    EXPECT_TRUE(fs::exists(fs::path(external) / "new.cfg"));
    EXPECT_TRUE(logs->errors.empty());
}

TEST_F(LocalConfigManagerTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFile) {
    // The first text is the longer one, so a write that did not cut the file would leave its tail
    // behind "short". The string_view form stores the text as it is, without Base64.
    LocalConfigManager::WriteConfig("w.cfg", std::string_view("a long first content"));
    LocalConfigManager::WriteConfig("w.cfg", std::string_view("short"));
    EXPECT_EQ(ReadFile(fs::path(external) / "w.cfg"), "short");
    for (const auto& e : fs::directory_iterator(external))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(LocalConfigManagerTest, AMissingParentFolderIsAnError) {
    // Writing does not create folders. CreateDir has to come first, and it makes both missing
    // levels in one call.
    EXPECT_THROW(LocalConfigManager::WriteConfig("nofolder/x.cfg", Entries{{"a", "b"}}),
                 std::runtime_error);
    LocalConfigManager::CreateDir("nofolder/deeper");
    LocalConfigManager::WriteConfig("nofolder/deeper/x.cfg", Entries{{"a", "b"}});
    EXPECT_EQ(Read("nofolder/deeper/x.cfg"), (Entries{{"a", "b"}}));
}

TEST_F(LocalConfigManagerTest, WriteLineFileAppendsLinesAndClosingOnlyCreates) {
    // With the last argument true the text is dropped, yet the file is still created.
    LocalConfigManager::WriteLineFile("log.txt", "ignored", true);
    EXPECT_EQ(ReadFile(fs::path(external) / "log.txt"), "");
    LocalConfigManager::WriteLineFile("log.txt", "one", false);
    LocalConfigManager::WriteLineFile("log.txt", "two", false);
    // Closing adds nothing to an existing file, not even a line end.
    LocalConfigManager::WriteLineFile("log.txt", "", true);
    EXPECT_EQ(ReadFile(fs::path(external) / "log.txt"), "one\ntwo\n");
    LocalConfigManager::CreateFile("log.txt");  // exists: untouched
    EXPECT_EQ(ReadFile(fs::path(external) / "log.txt"), "one\ntwo\n");
    LocalConfigManager::CreateFile("empty.txt");
    EXPECT_TRUE(fs::exists(fs::path(external) / "empty.txt"));
}

// Every operation refuses names that leave the persistent data folder, and nothing outside changes.
TEST_F(LocalConfigManagerTest, NamesOutsideThePersistentFolderAreRefused) {
    const fs::path outside = dataRoot_ / "outside";
    fs::create_directories(outside);
    const std::string victim = (outside / "victim.txt").string();
    WriteFile(victim, "keep me");
    // The links sit inside the allowed folder but point out of it, so a check of the name's text
    // alone would let them through.
    fs::create_directory_symlink(outside, fs::path(external) / "link");
    fs::create_directories(fs::path(external) / "inner");
    fs::create_symlink(victim, fs::path(external) / "inner" / "alias.txt");

    // Relative to the persistent folder the path leads to the victim, and the added "../" first
    // climbs from the external folder to the persistent one. The name hits the real file, so an
    // operation that was not refused would change it.
    const std::string climb = "../" + fs::relative(victim, fs::path(external).parent_path()).string();
    const std::vector<std::string> refused = {
        victim,           // absolute
        climb,                 // climbs out to the real file
        "../../victim.txt",    // climbs out of the persistent folder
        "a/../../../victim.txt",
        "link/victim.txt",     // a folder link leading out
        "inner/alias.txt",     // a file link leading out
        "..",                  // the persistent folder itself
    };
    // ReadConfig gets a null callback, which is fine here because the name must be refused before
    // any entry is delivered.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> operations = {
        {"WriteConfig(table)", [](const std::string& n) { LocalConfigManager::WriteConfig(n, Entries{{"a", "b"}}); }},
        {"WriteConfig(text)", [](const std::string& n) { LocalConfigManager::WriteConfig(n, std::string_view("x")); }},
        {"ReadConfig", [](const std::string& n) { LocalConfigManager::ReadConfig(n, nullptr); }},
        {"WriteLineFile", [](const std::string& n) { LocalConfigManager::WriteLineFile(n, "x", false); }},
        {"CreateDir", [](const std::string& n) { LocalConfigManager::CreateDir(n); }},
        {"CreateFile", [](const std::string& n) { LocalConfigManager::CreateFile(n); }},
    };
    for (const auto& name : refused)
        for (const auto& [what, op] : operations) {
            SCOPED_TRACE(std::string(what) + " of " + name);
            // The type matters: a refused name gives invalid_argument, while a missing folder
            // gives runtime_error.
            EXPECT_THROW(op(name), std::invalid_argument);
        }
    EXPECT_EQ(ReadFile(victim), "keep me");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(outside)) ++entries;
    // Several operations create files or folders, so the count must still be 1, the victim itself.
    EXPECT_EQ(entries, 1u);
    // Refusals are thrown to the caller and not logged.
    EXPECT_TRUE(logs->errors.empty());

    // Names that stay inside still work, "." and inner ".." included.
    for (const std::string name : {"ok.cfg", "./ok2.cfg", "inner/../ok3.cfg", "inner/ok4.cfg"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(LocalConfigManager::WriteConfig(name, Entries{{"k", "v"}}));
        // The same spelling is used to read, so writing and reading must resolve a name alike.
        EXPECT_EQ(Read(name), (Entries{{"k", "v"}}));
    }
}

// A name may start with "../": it climbs from the external data folder into the persistent data
// folder that holds it.
TEST_F(LocalConfigManagerTest, LeadingParentStepsReachThePersistentFolder) {
    const fs::path persistent = fs::path(external).parent_path();
    LocalConfigManager::WriteConfig("../shared.cfg", Entries{{"k", "v"}});
    EXPECT_TRUE(fs::exists(persistent / "shared.cfg"));
    EXPECT_EQ(Read("../shared.cfg"), (Entries{{"k", "v"}}));
    LocalConfigManager::CreateDir("../settings");
    LocalConfigManager::WriteLineFile("../settings/log.txt", "one", false);
    EXPECT_EQ(ReadFile(persistent / "settings" / "log.txt"), "one\n");
    // "a" cancels the first "..", which leaves "../shared.cfg", the file written above. No folder
    // "a" is needed.
    EXPECT_EQ(Read("a/../../shared.cfg"), (Entries{{"k", "v"}}));
}

TEST_F(LocalConfigManagerTest, RandomFileContentNeverBreaksReading) {
    // The fixed seed gives the same contents on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    // The characters mix Base64 letters and padding with the pieces of both separators, so damaged
    // separators turn up as well.
    const std::string alphabet = "ABCab01+/=<:;>\n ";
    for (int round = 0; round < 300; ++round) {
        std::string content;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) content.push_back(alphabet[random() % alphabet.size()]);
        // Raw contents mostly test the decoding step. Encoding every second round gets past it, so
        // the splitting of odd plain text is tested too.
        if (round % 2) content = Base64::Encode(content);  // valid Base64 of random plain text
        WriteFile(fs::path(external) / "r.cfg", content);
        // The content is printed on failure because reading may already have emptied the file.
        EXPECT_NO_THROW(Read("r.cfg")) << content;
    }
}

TEST_F(LocalConfigManagerTest, ScriptsWriteAndReadTables) {
    Run(R"(
        LocalConfigManager.WriteConfig("s.cfg", {name = "李雷", level = 3})
        t = {}
        LocalConfigManager.ReadConfig("s.cfg", t)
        name, level = t.name, t.level
        f = LocalConfigManager.Format({a = "b"})
        -- keys that are not texts read back empty: the value is looked up under "1"
        LocalConfigManager.WriteConfig("n.cfg", {"first"})
        n = {}
        LocalConfigManager.ReadConfig("n.cfg", n)
        one = n["1"]
        LocalConfigManager.WriteConfig("raw.txt", "plain text")
        LocalConfigManager.CreateDir("d")
        LocalConfigManager.CreateFile("d/f")
        LocalConfigManager.WriteLineFile("d/f", "line", false)
    )");
    EXPECT_EQ(GlobalString("name"), "李雷");
    EXPECT_EQ(GlobalString("level"), "3");
    // Format returns the same text that WriteConfig stores for this table, without touching a
    // file.
    EXPECT_EQ(GlobalString("f"), "YTw6PmI8Oz4=");
    EXPECT_EQ(GlobalString("one"), "");
    // The second argument decides the form: a string is stored as it is, a table is encoded.
    EXPECT_EQ(ReadFile(fs::path(external) / "raw.txt"), "plain text");
    EXPECT_EQ(ReadFile(fs::path(external) / "d" / "f"), "line\n");
}

TEST_F(LocalConfigManagerTest, ScriptsGetErrorsForRefusedNamesAndMissingFolders) {
    // The C++ exceptions reach the script as Lua errors that keep their message, so a script can
    // tell a refused name from a folder that is missing.
    EXPECT_NE(Error(R"(LocalConfigManager.WriteConfig("../../x.cfg", {a = "b"}))")
                  .find("does not name a file inside the persistent data folder"),
              std::string::npos);
    // An absolute path is refused for reading as well, whether or not the file exists.
    EXPECT_NE(Error(R"(LocalConfigManager.ReadConfig("/etc/hostname", {}))").find("inside"),
              std::string::npos);
    EXPECT_NE(Error(R"(LocalConfigManager.WriteConfig("none/x.cfg", "text"))").find("cannot write"),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test
