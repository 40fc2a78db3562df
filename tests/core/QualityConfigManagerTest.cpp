// The quality store against its real files under a temporary external data folder.
#include "core/quality/QualityConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/paths/Config.h"
#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "support/EngineFixture.h"
#include "support/SaveUntilKilled.h"
#include "support/TempDir.h"
#include "support/WriteLimit.h"

using namespace stalwyn;
namespace fs = std::filesystem;

namespace {

// Keeps each log line as "level|tag|message" so that a test can compare whole lines. The time is
// left out because it differs from run to run.
class LineRecorder : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Add("Info", tag, message);
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        Add("Erro", tag, message);
    }
    // Hands over the lines and leaves an empty list, so each call returns only what was logged
    // since the one before. Tests also call it just to discard expected lines.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    void Add(const char* level, std::string_view tag, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::string(level) + "|" + std::string(tag) + "|" + std::string(message));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Levels count from 1, so level n is kTemplates[n - 1]. The values tell the levels apart:
// HeightFog is 0 only at level 1, Bloom is 2 only at level 3, and Shadows exists only at level 4.
const std::vector<std::string> kTemplates = {
    R"({"HeightFog":0,"DepthOfField":0,"Bloom":1})",
    R"({"HeightFog":1,"DepthOfField":0,"Bloom":1})",
    R"({"HeightFog":1,"DepthOfField":1,"Bloom":2})",
    R"({"HeightFog":1,"DepthOfField":1,"Bloom":3,"Shadows":4})",
};

// Reads the exact bytes, without newline conversion, since the tests compare the file character by
// character. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class QualityConfigManagerTest : public test::EngineTest {
protected:
    // The paths are worked out after the base SetUp, which prepares the data folder, and the
    // logger is opened before any test touches the store, so its first messages are recorded.
    void SetUp() override {
        EngineTest::SetUp();
        log = Log::OpenLogger<LineRecorder>();
        folder = fs::path(Config::ExternalPath()) / "QualityCfg";
        file = folder / "CurrentCfg.json";
    }
    void TearDown() override {
        Log::CloseAll();
        EngineTest::TearDown();
    }

    // Prepares the store but does not load it, so that a test can put a file in place first. Call
    // it once per test: SetQualityTemplates appends, and a second call would add the templates
    // again.
    QualityConfigManager& Store(int defaultLevel = 2) {
        auto& store = QualityConfigManager::Instance();
        store.SetConst(R"({"DefaultLevel":)" + std::to_string(defaultLevel) + "}");
        store.SetQualityTemplates(kTemplates);
        return store;
    }
    // Creates the folder itself because the store may not have saved anything yet. The stream is a
    // temporary that closes at the end of the statement, so the content is on file before the next
    // LoadConfig.
    void WriteConfigFile(const std::string& content) {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << content;
    }

    // Matches by prefix, so temporary names with something after ".tmp" are counted as well. The
    // folder must exist, or the iterator throws.
    size_t TemporaryFiles() const {
        size_t n = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            n += entry.path().filename().string().starts_with("CurrentCfg.json.tmp");
        return n;
    }

    std::shared_ptr<LineRecorder> log;
    fs::path folder;
    fs::path file;
};

// Level 3 selects the third template, so the new file must hold its values. The level is already 3
// before LoadConfig, since SetConst sets it.
TEST_F(QualityConfigManagerTest, WithoutAFileTheDefaultLevelIsWrittenIndented) {
    auto& store = Store(3);
    EXPECT_EQ(store.CurrentQualityLevel(), 3);  // taken over from the constants
    store.LoadConfig();

    EXPECT_EQ(log->Take(), std::vector<std::string>{"Info|QualityConfigManager|Config file not "
                                                    "found, creating new at " +
                                                    file.string()});
    // The template's key order, two-space indentation, one member per line.
    EXPECT_EQ(ReadFile(file), "{\n  \"HeightFog\": 1,\n  \"DepthOfField\": 1,\n  \"Bloom\": 2\n}");
    EXPECT_EQ(store.CurrentQualityLevel(), 3);
    EXPECT_EQ(store.Get("Bloom"), 2);
    EXPECT_FALSE(fs::exists(folder / "CurrentCfg.json.tmp"));
}

// The file is taken as it stands and not filled up from the template: HeightFog, which every
// template has, stays absent. The level comes from the constants, as the file does not record one.
TEST_F(QualityConfigManagerTest, AnExistingFileIsLoadedAndTheLevelKept) {
    WriteConfigFile(R"({"Bloom":7,"Custom":-3})");
    auto& store = Store(2);
    store.LoadConfig();
    EXPECT_TRUE(log->Take().empty());
    EXPECT_EQ(store.Get("Bloom"), 7);
    EXPECT_EQ(store.Get("Custom"), -3);
    EXPECT_FALSE(store.ContainsKey("HeightFog"));
    EXPECT_EQ(store.CurrentQualityLevel(), 2);
    EXPECT_EQ(ReadFile(file), R"({"Bloom":7,"Custom":-3})");  // loading does not rewrite
}

// Every bad file must end the same way: one error line, no exception and an empty store, with no
// values left over from an earlier load. One store goes through all the cases in turn.
TEST_F(QualityConfigManagerTest, ADamagedOrWrongTypedFileIsLoggedAndLeavesAnEmptyStore) {
    const char* damaged[] = {
        "{\"Bloom\": 2,",           // cut short by an interrupted save
        "",                         // empty
        "null",                     // JSON, but no map
        "[1, 2, 3]",                // not an object
        "{\"Bloom\": \"high\"}",    // a text value
        "{\"Bloom\": 1.5}",         // not an integer
        "{\"Bloom\": 4294967296}",  // beyond 32 bits
        "{\"Bloom\": {\"x\": 1}}",  // nested
        "\xff\xfe\x00garbage",      // random bytes
    };
    auto& store = Store();
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        WriteConfigFile(content);
        store.LoadConfig();
        const auto lines = log->Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("Erro|QualityConfigManager|Error loading config: "))
            << lines[0];
        EXPECT_TRUE(store.GetAllConfig().empty());
        // Get on the emptied store gives 0 and logs the missing key, which the next check consumes
        // so that the following round starts with no lines.
        EXPECT_EQ(store.Get("Bloom"), 0);
        EXPECT_EQ(log->Take(),
                  std::vector<std::string>{"Erro|QualityConfigManager|Key not found: Bloom"});
    }
    // The next change replaces the damaged file with a sound one.
    store.Set("Bloom", 1);
    // Only the key just set is written: a failed load does not bring in the template's values.
    EXPECT_EQ(ReadFile(file), "{\n  \"Bloom\": 1\n}");
}

// Size, nesting and key count are all bounded, and going over a bound is reported like any other
// load error. The message must stay short too, so it cannot quote the refused content in full.
TEST_F(QualityConfigManagerTest, HugeOrDeepFilesAreRefusedWithAShortMessage) {
    // Builds an object with n distinct keys, all set to 1; keys(2) gives {"k0":1,"k1":1}.
    auto keys = [](size_t n) {
        std::string text = "{";
        for (size_t i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
        return text + "}";
    };
    const struct {
        const char* what;
        std::string content;
    } refused[] = {
        // Serializing such a value for the message once overflowed the stack.
        {"deep under a key", "{\"Bloom\":" + std::string(200000, '[') + std::string(200000, ']') + "}"},
        {"deep at the top", std::string(200000, '[') + std::string(200000, ']')},
        {"a long value", "{\"Bloom\":[" + [] {
             std::string list = "7";
             for (int i = 0; i < 50000; ++i) list += ",7";
             return list;
         }() + "]}"},
        {"more keys than a game ships", keys(100000)},
        {"larger than a configuration", "{\"Bloom\":1" + std::string(QualityConfigManager::kMaxFileBytes, ' ') + "}"},
    };
    auto& store = Store();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        WriteConfigFile(c.content);
        store.LoadConfig();
        const auto lines = log->Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("Erro|QualityConfigManager|Error loading config: ")) << lines[0];
        // The refused contents run to many thousands of characters, so this fails if the message
        // repeats them.
        EXPECT_LT(lines[0].size(), 300u) << lines[0];
        EXPECT_TRUE(store.GetAllConfig().empty());
    }
    // Up to the bound, every key loads, in the file's order; a repeated key counts once, with
    // its last value.
    WriteConfigFile(keys(QualityConfigManager::kMaxKeys - 1).insert(1, "\"k5\":9,"));
    // The extra "k5" goes in right after the opening brace, so the text has kMaxKeys members but
    // only kMaxKeys - 1 distinct keys, which is still accepted. "k5" keeps its first position,
    // ahead of "k0", but takes the later value 1 instead of 9.
    store.LoadConfig();
    EXPECT_TRUE(log->Take().empty());
    ASSERT_EQ(store.GetAllConfig().size(), QualityConfigManager::kMaxKeys - 1);
    EXPECT_EQ(store.GetAllConfig().begin()->first, "k5");
    EXPECT_EQ(store.Get("k5"), 1);
    // The generated keys count from 0, so the last of kMaxKeys - 1 keys has the number kMaxKeys -
    // 2.
    EXPECT_EQ(store.GetAllConfig().back().first, "k" + std::to_string(QualityConfigManager::kMaxKeys - 2));
}

// A stored 0 and a missing key return the same number, so the log line is what tells them apart; a
// caller that needs to know uses ContainsKey. Level 1 is chosen because its HeightFog is 0.
TEST_F(QualityConfigManagerTest, GetGivesZeroForZeroAndMissingButLogsOnlyTheMissing) {
    auto& store = Store(1);
    EXPECT_FALSE(store.ContainsKey("HeightFog"));  // nothing loaded yet
    store.LoadConfig();
    // Discards the message about creating the file, so that the checks below see only what Get
    // logs.
    log->Take();
    EXPECT_EQ(store.Get("HeightFog"), 0);
    EXPECT_TRUE(log->Take().empty());
    EXPECT_EQ(store.Get("Absent"), 0);
    EXPECT_EQ(log->Take(),
              std::vector<std::string>{"Erro|QualityConfigManager|Key not found: Absent"});
}

// Each Set rewrites the file: a known key keeps its place with the new value, a new key goes to
// the end, and the level does not change. OverwriteCfg replaces everything with the template, so
// Bloom goes from 5 to 3 and NewKey disappears.
TEST_F(QualityConfigManagerTest, SetSavesAtOnceAndOverwriteDropsForeignKeys) {
    auto& store = Store(1);
    store.LoadConfig();
    store.Set("Bloom", 5);
    store.Set("NewKey", 9);
    EXPECT_EQ(
        ReadFile(file),
        "{\n  \"HeightFog\": 0,\n  \"DepthOfField\": 0,\n  \"Bloom\": 5,\n  \"NewKey\": 9\n}");
    EXPECT_EQ(store.CurrentQualityLevel(), 1);

    auto& config = store.OverwriteCfg(4);
    // The returned reference is the store's own map, so it shows later changes as well.
    EXPECT_EQ(&config, &store.GetAllConfig());
    EXPECT_FALSE(store.ContainsKey("NewKey"));
    EXPECT_EQ(store.CurrentQualityLevel(), 4);
    EXPECT_EQ(
        ReadFile(file),
        "{\n  \"HeightFog\": 1,\n  \"DepthOfField\": 1,\n  \"Bloom\": 3,\n  \"Shadows\": 4\n}");
}

// Four templates make levels 1 to 4 valid, so 0 and 5 are the nearest bad levels on either side.
// The level has to be checked before anything is changed; otherwise the throw would leave memory,
// level or file half switched. Bloom is first set to 8, a value no template has, so that an
// overwrite would show.
TEST_F(QualityConfigManagerTest, OverwriteWithoutATemplateChangesNothing) {
    auto& store = Store(2);
    store.LoadConfig();
    store.Set("Bloom", 8);
    const std::string before = ReadFile(file);
    for (int level : {0, -1, 5}) {
        SCOPED_TRACE(level);
        EXPECT_THROW(store.OverwriteCfg(level), std::out_of_range);
        EXPECT_EQ(store.Get("Bloom"), 8);
        EXPECT_EQ(store.CurrentQualityLevel(), 2);
        EXPECT_EQ(ReadFile(file), before);
    }
}

// Level 9 has no template, so creating the file fails after it has been announced: the log shows
// both lines, and no file is left behind. LoadConfig reports this instead of throwing, unlike
// OverwriteCfg, and the level stays as the constants gave it.
TEST_F(QualityConfigManagerTest, ADefaultLevelWithoutTemplateIsALoadError) {
    auto& store = Store(9);
    store.LoadConfig();
    const auto lines = log->Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Info|QualityConfigManager|Config file not found"));
    EXPECT_TRUE(lines[1].starts_with("Erro|QualityConfigManager|Error loading config: "));
    EXPECT_TRUE(store.GetAllConfig().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(store.CurrentQualityLevel(), 9);
}

// A failed save is logged and not thrown. The old file survives byte for byte, which would be
// impossible if the save wrote straight into it, while the new value stays in memory for a later
// save.
TEST_F(QualityConfigManagerTest, AFailedSaveKeepsTheOldFileAndTheMemory) {
    auto& store = Store(1);
    store.LoadConfig();
    const std::string before = ReadFile(file);
    log->Take();
    {
        // The new file cannot be written beyond the old one's size.
        test::WriteLimit limit(before.size() / 2);
        store.Set("Bloom", 6);
    }
    const auto lines = log->Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Erro|QualityConfigManager|Error saving config: "))
        << lines[0];
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(store.Get("Bloom"), 6);
}

// Works on the instance directly rather than through Store, because the effect of each single call
// is checked here.
TEST_F(QualityConfigManagerTest, ConstantsAndTemplatesAccumulateAndValidate) {
    auto& store = QualityConfigManager::Instance();
    store.SetConst(R"({"DefaultLevel":2,"Other":5})");
    EXPECT_EQ(store.DefaultQualityLevel, 2);
    EXPECT_EQ(store.CurrentQualityLevel(), 2);
    store.SetConst(R"({"DefaultLevel":3})");
    EXPECT_EQ(store.DefaultQualityLevel, 3);
    // The default follows every SetConst, but the current level takes it over only while it is 0,
    // so a level already in use is not changed.
    EXPECT_EQ(store.CurrentQualityLevel(), 2);  // only taken while still 0
    // DefaultLevel is required: constants without it are refused even though they are valid JSON.
    EXPECT_THROW(store.SetConst(R"({"Other":1})"), std::out_of_range);
    EXPECT_ANY_THROW(store.SetConst("not json"));

    store.SetQualityTemplates({kTemplates[0], kTemplates[1]});
    store.SetQualityTemplates({kTemplates[2]});
    EXPECT_EQ(store.GetQualityTemplates().size(), 3u);
    // Templates are added one by one until the bad one throws: 3 + 1 = 4. The one after it is not
    // reached, and the fourth has Shadows, which shows that it was the one before the bad entry.
    EXPECT_ANY_THROW(store.SetQualityTemplates({kTemplates[3], R"({"Bloom":"x"})", kTemplates[0]}));
    ASSERT_EQ(store.GetQualityTemplates().size(), 4u);  // those before the bad one stay
    EXPECT_EQ(store.GetQualityTemplates()[3].at("Shadows"), 4);
}

// A single bad key must not block saving for the others. Both saves have to pass without an error
// line, and after a reload the key is found under its replaced form.
TEST_F(QualityConfigManagerTest, AKeyThatIsNotUtf8StopsNoLaterSave) {
    auto& store = Store(1);
    store.LoadConfig();
    log->Take();
    store.Set("Bad\xff", 1);  // saved with its bad byte replaced, as the preferences do
    store.Set("Bloom", 6);
    for (const auto& line : log->Take()) EXPECT_FALSE(line.starts_with("Erro|")) << line;
    store.LoadConfig();  // the next start
    EXPECT_EQ(store.Get("Bloom"), 6);
    // The three bytes are the UTF-8 form of U+FFFD, the replacement character, which stands where
    // the bad byte was.
    EXPECT_EQ(store.Get("Bad\xef\xbf\xbd"), 1);
}

// A link already sits at the name the save might use for its temporary file. The save must leave
// the link's target as it is and still succeed, which the reload confirms by finding the new
// value.
TEST_F(QualityConfigManagerTest, ALinkPlantedAtATemporaryNameIsNotWrittenThrough) {
    test::TempDir outside;
    const fs::path victim = outside.path() / "victim.txt";
    std::ofstream(victim) << "untouched";
    auto& store = Store(1);
    store.LoadConfig();
    fs::create_symlink(victim, folder / "CurrentCfg.json.tmp");
    store.Set("Bloom", 6);
    EXPECT_EQ(ReadFile(victim), "untouched");
    store.LoadConfig();
    EXPECT_EQ(store.Get("Bloom"), 6);
}

// Each round starts from the saved file, saves rising values of "Kill" until it is stopped, and
// loads again. Replacing the file has to be all or nothing: the load finds either the last
// reported save or the one after it, with every key present.
TEST_F(QualityConfigManagerTest, AKillAtAnyMomentLeavesTheOldOrTheNewSaveAndNoTemporary) {
    // The seed comes from the test framework, so a run can repeat the same random choices by
    // passing the same seed.
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    auto& store = Store(1);
    store.LoadConfig();
    // Enough keys that a save takes a while and a cut-off file would be noticed.
    for (int k = 0; k < 300; ++k) store.Set("Filler" + std::to_string(k), k);
    store.Set("Kill", 0);
    const size_t keys = store.GetAllConfig().size();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        store.LoadConfig();  // the next start
        // Counted after LoadConfig, not before it: a save cut off midway may leave a temporary
        // file, and the next load has to clear it away.
        ASSERT_EQ(TemporaryFiles(), 0u);
        const int start = store.Get("Kill");
        const auto saves = test::SaveUntilKilled(
            [&store, start](int i) { store.Set("Kill", start + i); },
            static_cast<int>(random() % 3), std::chrono::microseconds(random() % 3000));
        ASSERT_TRUE(saves.killed);
        store.LoadConfig();
        const int n = store.Get("Kill");
        // The stop can come after a save reached the file but before it was reported, so one more
        // than reported is also right. With start 10 and 4 reported, 14 and 15 pass; 13 would mean
        // a lost save.
        ASSERT_TRUE(n == start + saves.reported || n == start + saves.reported + 1)
            << "start " << start << ", reported " << saves.reported << ", found " << n;
        // A file cut short or mixed from two saves could still show a valid "Kill"; the key count
        // catches missing entries.
        ASSERT_EQ(store.GetAllConfig().size(), keys);
        ASSERT_EQ(TemporaryFiles(), 0u);
    }
    // No load in any round may have met a damaged file, since that would have logged an error.
    for (const auto& line : log->Take()) EXPECT_FALSE(line.starts_with("Erro|")) << line;
}

}  // namespace
