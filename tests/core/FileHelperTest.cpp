// File tests and streams against real temporary files and a local HTTP server, and the Lua file
// writer's confinement to its folder.
#include "core/files/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/web/LocalHttpServer.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
namespace fs = std::filesystem;

namespace {

// Collects errors as "tag|message"; an empty list also proves that a call which returned null did
// so silently.
class ErrorRecorder : public ILogger {
public:
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        // Guards against loggers being called from several threads. The tests read lines without
        // the lock, so they must do it after the logging calls have returned.
        std::lock_guard lock(mutex);
        lines.push_back(std::string(tag) + "|" + std::string(message));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

std::string ReadAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ReadAll(in);
}

// Lays out three places under dataRoot_: persistent, which scripts may read, luacode, which
// WriteToLuaFile may write, and dataRoot_ itself, which counts as outside for both.
class FileHelperTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        errors = Log::OpenLogger<ErrorRecorder>();
        // The route is registered before the server starts; a request for another path, such as
        // /absent.txt, is answered with 404.
        http.server().Get("/file.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("served bytes", "text/plain");
        });
        http.Start();
        luaCode = dataRoot_ / "luacode";  // beside the application data folder
        fs::create_directories(luaCode);
        fs::create_directories(dataRoot_ / "data");
    }
    void TearDown() override {
        http.Stop();
        Log::CloseAll();
        EngineTest::TearDown();
    }

    // Creates or replaces a file in the readable folder and returns its full path. Binary mode
    // keeps the bytes unchanged, including zero bytes.
    std::string Write(const std::string& name, const std::string& content) {
        const fs::path path = dataRoot_ / "persistent" / name;  // the scripts' own folder
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::shared_ptr<ErrorRecorder> errors;
    test::LocalHttpServer http;
    fs::path luaCode;
};

TEST_F(FileHelperTest, IsExistsTestsFilesAndNeverWaitsForAUrl) {
    const std::string file = Write("present.txt", "x");
    const std::string outside = (dataRoot_ / "outside.txt").string();
    // This file really exists, so a false result for it comes from the folder rule and not from a
    // missing file.
    std::ofstream(outside) << "x";
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {file, true},
        {(dataRoot_ / "persistent" / "absent.txt").string(), false},
        {(dataRoot_ / "persistent").string(), false},  // a folder is not a file
        {outside, false},                              // outside the data folders
        {"file://" + file, true},  // a local URL completes while it is sent
        {"file://" + (dataRoot_ / "absent.txt").string(), false},
        {"file://" + outside, false},    // a local URL is held to the data folders too
        {http.Url("/file.txt"), false},  // a transfer cannot be done right after sending
    };
    // The HTTP case expects false although the server does serve the file: the answer is taken
    // right after sending, before a transfer can finish.
    for (const auto& c : cases) EXPECT_EQ(FileHelper::IsExists(c.path), c.exists) << c.path;
}

TEST_F(FileHelperTest, ExternalStreamReadsAnExistingFileOnly) {
    const std::string file = Write("external.bin", std::string("a\0b", 3));
    auto stream = FileHelper::GetExternalStream(file);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream), std::string("a\0b", 3));
    // A missing file and a folder inside the readable area give null without an error line. The
    // log is checked for that before the outside path adds its one entry.
    EXPECT_EQ(FileHelper::GetExternalStream((dataRoot_ / "persistent" / "absent.bin").string()),
              nullptr);
    EXPECT_EQ(FileHelper::GetExternalStream((dataRoot_ / "persistent").string()), nullptr);
    EXPECT_TRUE(errors->lines.empty());
    // The scripts may read only the data folders.
    const fs::path outside = dataRoot_ / "outside.bin";
    std::ofstream(outside) << "secret";
    EXPECT_EQ(FileHelper::GetExternalStream(outside.string()), nullptr);
    ASSERT_EQ(errors->lines.size(), 1u);
    EXPECT_EQ(errors->lines[0],
              "FileHelper|GetExternalStream refused a path outside the data folders: " +
                  outside.string());
}

TEST_F(FileHelperTest, InternalStreamBlocksUntilTheFetchEnds) {
    const std::string file = Write("internal.txt", "local bytes");
    const std::string empty = Write("empty.txt", "");
    const std::string outside = (dataRoot_ / "outside.txt").string();
    std::ofstream(outside) << "secret";
    // The found flag is kept apart from the content because an empty file must give a stream with
    // no bytes, while a failed fetch must give no stream at all.
    struct Case {
        std::string path;
        bool found;
        std::string content;
    };
    const Case cases[] = {
        {file, true, "local bytes"},
        {"file://" + file, true, "local bytes"},
        {empty, true, ""},
        {http.Url("/file.txt"), true, "served bytes"},
        {http.Url("/absent.txt"), false, ""},
        {test::LocalHttpServer::RefusedUrl("/file.txt"), false, ""},
        {(dataRoot_ / "absent.txt").string(), false, ""},
        // Local targets lie in the data folders, like every file the scripts read.
        {outside, false, ""},
        {"file://" + outside, false, ""},
        {"file://localhost" + outside, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto stream = FileHelper::GetInternalStream(c.path);
        // The assertion ends the test on a mismatch, and the null test below keeps the expected
        // misses from being dereferenced.
        ASSERT_EQ(stream != nullptr, c.found);
        if (stream) {
            EXPECT_EQ(ReadAll(*stream), c.content);
        }
    }
}

TEST_F(FileHelperTest, WriteToLuaFileReplacesFilesInsideTheLuaCodeFolder) {
    fs::create_directories(luaCode / "sub");
    FileHelper::WriteToLuaFile("sub/module.lua", "first version, longer");
    // The second text is shorter on purpose: writing over the old file without truncating it would
    // leave "secondversion, longer".
    FileHelper::WriteToLuaFile("sub/module.lua", "second");
    EXPECT_EQ(ReadFile(luaCode / "sub" / "module.lua"), "second");
    // The path resolves to top.lua in the folder, so the rule looks at where a path ends and does
    // not ban ".." as such.
    FileHelper::WriteToLuaFile("sub/../top.lua", "return 1");  // climbs but stays inside
    EXPECT_EQ(ReadFile(luaCode / "top.lua"), "return 1");
    EXPECT_TRUE(errors->lines.empty());
}

TEST_F(FileHelperTest, WriteToLuaFileRefusesPathsLeavingItsFolder) {
    // Joining an absolute path with std::filesystem replaces the base, so /tmp/escaped.lua would
    // leave the folder without any "..". The second path starts with a folder name and still
    // climbs out, so looking at the first part is not enough.
    const char* escapes[] = {"../escaped.lua", "sub/../../escaped.lua", "/tmp/escaped.lua",
                             "../../persistent/escaped.lua"};
    for (const char* path : escapes) {
        SCOPED_TRACE(path);
        // Clearing the list for each path ties the single expected line to that path.
        errors->lines.clear();
        FileHelper::WriteToLuaFile(path, "os.exit()");
        ASSERT_EQ(errors->lines.size(), 1u);
        EXPECT_EQ(errors->lines[0],
                  std::string("FileHelper|WriteToLuaFile refused a path outside the Lua code "
                              "folder: ") +
                      path);
    }
    EXPECT_FALSE(fs::exists(dataRoot_ / "escaped.lua"));
    EXPECT_FALSE(fs::exists(dataRoot_ / "persistent" / "escaped.lua"));
}

TEST_F(FileHelperTest, WriteToLuaFileLogsAWriteThatFails) {
    // With a plain file in the place of the folder, plain/module.lua cannot be created. The path
    // itself lies inside luacode, so this reaches the write failure and not the refusal.
    std::ofstream(luaCode / "plain") << "a file where a folder would be needed";
    FileHelper::WriteToLuaFile("plain/module.lua", "x");
    ASSERT_EQ(errors->lines.size(), 1u);
    // The text after the prefix is left open and shown if the check fails.
    EXPECT_TRUE(errors->lines[0].starts_with("FileHelper|WriteToLuaFile failed: "))
        << errors->lines[0];
}

}  // namespace
