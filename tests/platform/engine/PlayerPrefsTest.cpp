// Stored preferences: persistence across a restart, damaged files, type rules and safe saving.
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "support/SaveUntilKilled.h"
#include "support/TempDir.h"
#include "support/WriteLimit.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// The store, the application paths and the console are static, so every test starts from defaults
// and points the store at a temporary folder of its own. Errors are collected, because many tests
// check that a fault was reported, or that nothing was.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::RestoreDefaults();
        Console::Reset();
        Console::SetEchoToStderr(false);
        Application::SetPersistentDataPath(dir.path().string());
        // Subscribed after the resets and the path change, so the list holds only what the test
        // itself causes.
        subscription =
            Console::Subscribe([this](const std::string& c, const std::string&, LogType t) {
                std::lock_guard lock(mutex);
                if (t == LogType::Error) errors.push_back(c);
            });
    }
    void TearDown() override {
        // The subscriber captures this and must be gone before the members are.
        Console::Reset();
        Application::RestoreDefaults();
    }

    /// What a restart does to the store: forget memory, read the file on next use.
    static void Restart() { PlayerPrefs::RestoreDefaults(); }

    std::filesystem::path file() const { return dir.path() / PlayerPrefs::kFileName; }
    // Counts by prefix, because the names of temporaries vary after ".tmp", as in
    // ".tmp-123-4-5678".
    size_t TemporaryFiles() const {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            n += entry.path().filename().string().starts_with(std::string(PlayerPrefs::kFileName) +
                                                              ".tmp");
        return n;
    }
    void WriteFile(const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the store reads it. Binary mode keeps the bytes as given.
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Errors() {
        // Returns a copy made under the lock, so a test can look through it while messages may
        // still arrive.
        std::lock_guard lock(mutex);
        return errors;
    }

    test::TempDir dir;
    Console::SubscriptionId subscription = 0;
    std::mutex mutex;
    std::vector<std::string> errors;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartExactly) {
    // Covers both ends of the int range, where a detour through a narrower or floating type would
    // show, and the empty string as a key.
    const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                           {"neg", -7},
                                                           {"min", std::numeric_limits<int>::min()},
                                                           {"max", std::numeric_limits<int>::max()},
                                                           {"", 5}};
    // JSON has no literal for infinity or NaN, so those values need a form of their own in the
    // file. The smallest and largest floats show whether enough digits are written.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"whole", 2.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"negzero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()}};
    // The long digit string must stay text, and quotes, backslashes and control characters must
    // come through the escaping unchanged.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"MyUniqueIdentifier", "123456789012345678"},
        {"empty", ""},
        {"chinese", "用户协议和隐私保护指引"},
        {"quotes", "a\"b\\c\n\td"}};
    for (const auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
    for (const auto& [k, v] : floats) PlayerPrefs::SetFloat(k, v);
    for (const auto& [k, v] : texts) PlayerPrefs::SetString(k, v);
    // Kept out of the table because NaN is unequal to itself, so the comparison in the loop would
    // fail even for a correct value.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    for (const auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 99), v) << k;
    for (const auto& [k, v] : floats) {
        const float got = PlayerPrefs::GetFloat(k, 99.0f);
        EXPECT_EQ(got, v) << k;
        // -0.0f == 0.0f holds, so a lost sign would slip past the comparison above.
        EXPECT_EQ(std::signbit(got), std::signbit(v)) << k;
    }
    for (const auto& [k, v] : texts) EXPECT_EQ(PlayerPrefs::GetString(k, "default"), v) << k;
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
    // A whole float stays a float: it is not readable as an int.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, ChangesNotSavedAreGoneAfterARestart) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 2);
    PlayerPrefs::DeleteKey("kept");
    // Drops the unsaved deletion along with the unsaved value: both lived in memory alone, and the
    // file still has "kept".
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFileAtSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetFloat("c", 1.5f);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key is no error and does not hinder the save.
    PlayerPrefs::DeleteKey("no such key");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 42), 42);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without the restart the checks would read memory and say nothing about the file.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();  // the rule holds for values read from the file as well

    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    // There is no conversion between types: the text "7" is not parsed as a number, just as the
    // int 3 is not widened to a float above.
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    // HasKey ignores the type, so a key can exist and still give the default.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;

    // Setting with another type replaces the value and its type.
    PlayerPrefs::SetString("i", "now text");
    // A key holds one value of one type. The old int 3 must not survive beside the new text.
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("none", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("none"));
    EXPECT_TRUE(Errors().empty());  // no file yet is the normal first start
}

TEST_F(PlayerPrefsTest, DamagedFileIsReportedAndTreatedAsEmpty) {
    // The cases fail at different points: "array" is valid JSON but not an object, so parsing
    // alone does not catch it. The binary case passes its length because the text starts with a
    // zero byte, which would otherwise end it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{\"int\": {\"a\": 1"},
        {"empty file", ""},
        {"array", "[1, 2, 3]"},
        {"binary", std::string("\x00\xff\xfe\x01", 4)},
        {"text", "hello"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // Makes the store forget the previous case. The file is read on next use, so writing the
        // content after this is early enough.
        Restart();
        {
            std::lock_guard lock(mutex);
            errors.clear();
        }
        WriteFile(content);
        // The first access reads the file and reports the damage. GetInt after it must not report
        // it again, hence exactly one error below.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("damaged"), std::string::npos) << Errors()[0];

        // The store works on, and the next save replaces the damaged file with a sound one.
        PlayerPrefs::SetInt("b", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        // With exceptions turned off, parse marks invalid text as discarded instead of throwing.
        EXPECT_FALSE(nlohmann::json::parse(ReadFile(), nullptr, false).is_discarded());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    }
}

TEST_F(PlayerPrefsTest, BadEntriesAreSkippedAndGoodOnesKept) {
    // Each section fails in its own way: a wrong type, a number above the int maximum of
    // 2147483647, an array where a float belongs, and a whole section that is not an object. The
    // out-of-range number must be dropped, not cut down to fit.
    WriteFile(R"({"int": {"a": 1, "b": "x", "big": 5000000000},
                  "float": {"f": 0.5, "g": [1]},
                  "string": "not an object"})");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_FALSE(PlayerPrefs::HasKey("g"));
    const auto errs = Errors();
    // One message for the whole file, naming all four bad entries.
    ASSERT_EQ(errs.size(), 1u);
    for (const char* named : {"\"b\"", "\"big\"", "\"g\"", "\"string\""})
        EXPECT_NE(errs[0].find(named), std::string::npos) << errs[0];
}

TEST_F(PlayerPrefsTest, FailedSaveLeavesThePreviousFileWhole) {
    PlayerPrefs::SetString("key", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The exact bytes of the good save, compared again after the failed one.
    const std::string before = ReadFile();

    // A write limit below the new file's size makes the write fail before the rename.
    PlayerPrefs::SetString("key", "new and much longer than the old one");
    {
        // The new text is longer than the old, so the file would outgrow the limit. The inner
        // block ends the limit before the checks below.
        test::WriteLimit limit(before.size());
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    EXPECT_EQ(ReadFile(), before);
    // A failed save removes its own temporary.
    EXPECT_EQ(TemporaryFiles(), 0u);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("save failed"), std::string::npos);

    Restart();
    // The new text was only in memory, and the restart falls back to what the file holds.
    EXPECT_EQ(PlayerPrefs::GetString("key"), "old");
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileOfAnInterruptedSaveIsIgnoredAndReplaced) {
    PlayerPrefs::SetInt("v", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Cut off mid-write by a kill.
    std::ofstream(file().string() + ".tmp-123-4-5678") << "{\"int\": {\"v\": 2";
    Restart();
    // The leftover holds 2 for the same key, so reading 1 shows that it was not taken for the
    // store.
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 1);
    EXPECT_EQ(TemporaryFiles(), 0u);  // removed when the store opened
    PlayerPrefs::SetInt("v", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(TemporaryFiles(), 0u);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlayerPrefsTest, WithoutAPersistentFolderValuesStayInMemoryAndSaveFails) {
    Application::SetPersistentDataPath("");
    PlayerPrefs::SetInt("early", 4);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Errors().size(), 1u);
    // A failed save reports once but keeps the values in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 4);
    EXPECT_EQ(PlayerPrefs::filePath(), "");

    // Once the host names the folder, its file is read and the early value is kept on top.
    {
        nlohmann::json j = {{"int", {{"stored", 8}}}};
        // Written behind the store's back, so that the file has a key which memory lacks.
        WriteFile(j.dump());
    }
    Application::SetPersistentDataPath(dir.path().string());
    // Naming the folder brings in the file without a restart. It is merged with what was set
    // before: "stored" comes from the file, "early" from memory.
    EXPECT_EQ(PlayerPrefs::GetInt("stored"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 4);
}

TEST_F(PlayerPrefsTest, SaveCreatesAMissingPersistentFolder) {
    // Neither level exists yet, so creating just the last folder would not do.
    const auto nested = dir.path() / "a" / "b";
    Application::SetPersistentDataPath(nested.string());
    PlayerPrefs::SetInt("k", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(nested / PlayerPrefs::kFileName));
}

TEST_F(PlayerPrefsTest, ConcurrentWritersAndSavesLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kKeys; ++i) {
                // Keys are unique to the thread and index, so no write replaces another and each
                // final value is known.
                PlayerPrefs::SetInt("t" + std::to_string(t) + "-" + std::to_string(i), i);
                // Saves at i = 0, 50, 100 and 150, which makes 32 saves in all that can overlap
                // with each other and with the writes. Their results do not matter here, since the
                // save after the joins must contain everything.
                if (i % 50 == 0) PlayerPrefs::Save();
            }
        });
    }
    for (auto& th : threads) th.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "-" + std::to_string(i), -1),
                      i);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlayerPrefsTest, ALinkPlantedAtATemporaryNameIsNotWrittenThrough) {
    // A second folder, so that a write through a link would land outside the store's own.
    test::TempDir outside;
    const auto victim = outside.path() / "victim.txt";
    std::ofstream(victim) << "untouched";
    // The names a save once used for its temporary, and a link in place of the file itself.
    std::filesystem::create_symlink(victim, file().string() + ".tmp");
    PlayerPrefs::SetString("key", "value");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::ifstream in(victim);
    // Had the save opened the linked name for writing, the text would have changed here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");

    std::filesystem::remove(file());
    // Now the store's file itself is the link. Nothing was set since the last save, so this also
    // needs Save() to write when there are no changes.
    std::filesystem::create_symlink(victim, file());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::is_symlink(file()));  // the link is replaced, not followed
    std::ifstream again(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "untouched");
    // Reads the value back from the file that took the link's place.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("key"), "value");
}

// A text whose length and letters both depend on n, so a file mixing two saves or cut short is
// never taken for a whole one.
std::string Payload(int n) {
    // For n = 0 this is 3000 times 'a', for n = 27 it is 3027 times 'b'. Neighbouring numbers give
    // different letters, so the saves just before and after a kill cannot be confused.
    return std::string(3000 + static_cast<size_t>(n % 997), static_cast<char>('a' + n % 26));
}

TEST_F(PlayerPrefsTest, AKillAtAnyMomentLeavesTheOldOrTheNewSaveAndNoTemporary) {
    // Seeded from the test framework, so running with the same seed draws the same numbers again.
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    // Gives the first round a complete save to fall back on.
    PlayerPrefs::SetInt("n", 0);
    PlayerPrefs::SetString("text", Payload(0));
    ASSERT_TRUE(PlayerPrefs::Save());
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Restart();  // the next start
        // Continues from whatever survived the previous round. This read also opens the store,
        // which removes leftover temporaries, so the count below must come after it.
        const int start = PlayerPrefs::GetInt("n", -1);
        ASSERT_EQ(TemporaryFiles(), 0u);
        const auto saves = test::SaveUntilKilled(
            [start](int i) {
                // The number and its text are set as a pair and saved together, which lets the
                // check below spot a file mixing two saves.
                PlayerPrefs::SetInt("n", start + i);
                PlayerPrefs::SetString("text", Payload(start + i));
                PlayerPrefs::Save();
            },
            static_cast<int>(random() % 3), std::chrono::microseconds(random() % 3000));
        ASSERT_TRUE(saves.killed);
        Restart();
        const int n = PlayerPrefs::GetInt("n", -1);
        // The kill can fall after a save has reached the file but before it was reported, so one
        // more than reported is also right. With start 10 and 3 reported, 13 and 14 pass, while 12
        // would be a lost save.
        ASSERT_TRUE(n == start + saves.reported || n == start + saves.reported + 1)
            << "start " << start << ", reported " << saves.reported << ", found " << n;
        // The text must belong to the very number found, not merely be one of the two allowed.
        ASSERT_EQ(PlayerPrefs::GetString("text"), Payload(n));
        ASSERT_EQ(TemporaryFiles(), 0u);
    }
    // Covers all rounds: no start after a kill may have found the file damaged.
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
