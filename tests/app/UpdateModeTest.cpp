// The host's update mode against a local content server with content built by the patch tool:
// a run from scratch, a run when current, and runs killed (SIGKILL) at random moments on one
// data folder, each resumed by the next: the content always ends byte-identical, and a merged
// layer is either absent or complete whenever a run is killed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "patching/native/NurvoFS.h"
#include "patching/support/PatchServer.h"
#include "platform/android/LumoraFileSystem.h"
#include "platform/device/Application.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are created first and an existing file is replaced. The stream is a
// temporary that closes at the end of its statement, so the bytes are handed over before a test
// starts a process that reads them.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Returns 64 lower-case hex digits, the high half of each byte first: a byte 0xA7 takes digits[10]
// and digits[7] and becomes "a7".
std::string Sha256Of(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
// Captures standard output; a caller that wants the error stream too puts "2>&1" into the command.
// The status is -1 when the command did not exit normally, and is left untouched when popen fails,
// which is why callers start theirs at -1.
std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        const int rc = ::pclose(pipe);
        if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    return out;
}
std::string VersionJson(uint32_t from, uint32_t to, const std::vector<std::string>& servers,
                        const std::vector<std::string>& downloads) {
    // A braced list of pairs whose first parts are strings becomes a JSON object, and ordered_json
    // keeps the keys in the order written here.
    return nlohmann::ordered_json{{"name", "main"},       {"fromVersion", from},    {"version", to},
                                  {"branch", "b1"},       {"versionServers", servers},
                                  {"downloadServers", downloads}, {"relocate", ""}}
        .dump();
}

// Gives each test its own folder tree, content server and freshly built patch. The app's content
// is at version 100 and the server offers 300, so a first update has exactly one step to take.
class UpdateModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time apart; the
        // remove_all clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("stalwyn-update-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        content_ = root_ / "content";
        data_ = root_ / "data";
        const std::string server = server_.Url("/files");
        // The app's own version file names a version server but no download server. The download
        // server comes with the version.json that is served further down.
        Write(content_ / "StreamingAssets/gamedata/main/version.json", VersionJson(0, 100, {server}, {}));
        Write(content_ / "StreamingAssets/gamedata/main/base.txt", "from the app");
        // The new layer: 40 files, about 6 MiB, in volumes of 1 MiB.
        const fs::path layer = root_ / "layer";
        // The fixed seed gives the same sizes (50000 to 299999 bytes) and the same contents on
        // every run, so a failure can be repeated.
        std::mt19937 random(29);
        for (int i = 0; i < 40; ++i) {
            std::string bytes(size_t(50000 + random() % 250000), '\0');
            // Random bytes hardly compress, so the packed layer stays large enough to fill several
            // volumes.
            for (char& c : bytes) c = char(random());
            expected_["f" + std::to_string(i) + ".bin"] = bytes;
        }
        // The app holds a file of this name with other text, so reading it tells which of the two
        // layers answered.
        expected_["base.txt"] = "patched";
        for (const auto& [name, bytes] : expected_) Write(layer / name, bytes);
        Write(layer / "version.json", VersionJson(100, 300, {}, {}));
        // The old side of the patch is an empty folder, so the patch has to bring every file of
        // the layer.
        fs::create_directories(root_ / "empty");
        const std::string printed = Shell(std::string(NURVOPACK_PATH) + " patch " + (root_ / "empty").string() +
                                        " " + layer.string() + " " + (root_ / "out").string() +
                                        " --name main300 --volume-size 1048576 2>/dev/null");
        // Parsing without exceptions turns unreadable output into a value that is not an array,
        // and the assertion then prints what the tool wrote. A fatal failure in SetUp also keeps
        // the test body from running.
        auto volumes = nlohmann::ordered_json::parse(printed, nullptr, false);
        ASSERT_TRUE(volumes.is_array() && volumes.size() >= 4) << printed;
        // Size and digest are taken from the volume files on disk, so the patch list describes the
        // very bytes the server hands out.
        for (auto& volume : volumes) {
            const std::string name = volume["name"];
            const std::string bytes = Slurp(root_ / "out" / name);
            volume["size"] = bytes.size();
            volume["sha256"] = Sha256Of(bytes);
            server_.Put("b1/main/" + name, bytes);
        }
        server_.Put("b1/main/version.json", VersionJson(0, 300, {server}, {server}));
        // The "from" of 100 has to match the version in the app's content, and the "to" of 300 the
        // version in the served version.json.
        server_.Put("b1/main/patch.json",
                    nlohmann::ordered_json::array({{{"from", 100}, {"to", 300}, {"volumes", volumes}}}).dump());
    }
    void TearDown() override {
        // The file system's state is static and outlives the fixture, so it is released before its
        // folders go. The error_code overload keeps a failed clean-up from throwing.
        NurvoFS::Release();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string Command() const {
        return std::string(STALWYN_HOST) + " update --content " + content_.string() + " --data " +
               data_.string();
    }
    /// Starts the update mode as a child with its output thrown away.
    pid_t Start() const {
        // The host is executed directly and not through a shell, so the returned pid is the host's
        // own and a SIGKILL hits it. The caller has to check for a failed fork and reap the child.
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(STALWYN_HOST, STALWYN_HOST, "update", "--content", content_.c_str(), "--data",
                    data_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    fs::path Layer() const { return data_ / "gamedata/main/b1"; }

    /// Reads every expected file through the overlay of main as the client would build it.
    /// Returns "" when all match, else the first difference.
    std::string ReadThroughOverlay(bool expectUpdated) {
        // Runs inside the test process and sets up static state, so NurvoFS::Release has to follow
        // before the data folder is used afresh; the kill loop does this per round, TearDown at
        // the end.
        engine::Application::SetStreamingAssetsPath((content_ / "StreamingAssets").string());
        android::LumoraFileSystem::InitAssetManager();
        NurvoFS::InitPath("gamedata", (data_ / "gamedata").string());
        struct Branch {
            std::string branch;
            bool dirExist;
        };
        // Whether the branch's folder exists is looked up on disk at this moment. The vector is
        // passed by address and stays alive past the Wait below.
        const std::vector<Branch> branches{{"b1", fs::is_directory(Layer())}};
        auto task = NurvoFS::CreateResOverLayFileSystemAsync("main", std::optional<std::string>("gamedata"),
                                                             &branches);
        task.Wait();
        const auto overlay = task.Result();
        if (!overlay) return "no overlay";
        std::string problem;
        // The marker keeps a file that cannot be opened apart from one that is empty. Reading goes
        // on in pieces of 64 KiB until a read returns zero or less.
        auto read = [&](const std::string& name) {
            auto in = overlay->OpenIStream(name);
            if (!in) return std::string("<missing>");
            std::string out;
            std::vector<uint8_t> buffer(1 << 16);
            for (int32_t got; (got = in->Read(buffer, 0, int32_t(buffer.size()))) > 0;)
                out.append(reinterpret_cast<const char*>(buffer.data()), size_t(got));
            return out;
        };
        // With the update in place all 41 files are compared, in name order, up to the first
        // difference. Without it, base.txt alone shows that the app's content is still served.
        if (expectUpdated) {
            for (const auto& [name, bytes] : expected_)
                if (read(name) != bytes) {
                    problem = name + " differs";
                    break;
                }
        } else if (read("base.txt") != "from the app") {
            problem = "base.txt is not the app's";
        }
        overlay->Dispose();
        return problem;
    }

    PatchServer server_;
    fs::path root_, content_, data_;
    // File name to bytes for the new layer. Its version.json is left out, so the overlay check
    // does not compare that file.
    std::map<std::string, std::string> expected_;
};

TEST_F(UpdateModeTest, UpdatesFromScratchThenReportsCurrent) {
    int status = -1;
    const std::string out = Shell(Command() + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    // Version 300 is expected to be shown as 0.0.3.
    for (const char* line : {"update: downloading patches", "update: merging", "update: building the new content",
                             "update: content is current at version 0.0.3"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(ReadThroughOverlay(true), "");
    // The download line ends whole, its sizes in MiB.
    EXPECT_NE(out.find("download 100% ("), std::string::npos) << out;
    EXPECT_EQ(out.find("0.0 MiB"), std::string::npos) << out;

    // The second run uses the same data folder, so it must find the layer in place and skip the
    // download.
    const std::string again = Shell(Command() + " 2>&1", &status);
    EXPECT_EQ(status, 0) << again;
    EXPECT_EQ(again.find("downloading patches"), std::string::npos) << again;
    EXPECT_NE(again.find("content is current"), std::string::npos) << again;
}

TEST_F(UpdateModeTest, AServerNamingAnUnsafeBranchIsReportedAsARefusedName) {
    const std::string server = server_.Url("/files");
    std::string version = VersionJson(0, 300, {server}, {server});
    // The four characters replaced are b1 with its quotes; the first match is the branch value, as
    // the name before it is "main".
    version.replace(version.find("\"b1\""), 4, "\"../x\"");
    server_.Put("b1/main/version.json", version);
    int status = -1;
    const std::string out = Shell(Command() + " --retries 0 2>&1", &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("update failed: the server named a refused name (main: '../x')"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(data_ / "x"));
}

// After an update the scripts read the new content through NurvoFS: in a run that finds the
// content current, and in one whose update fails and mounts what is on disk.
TEST_F(UpdateModeTest, AfterAnUpdateScriptsReadTheNewContent) {
    // skip_existing keeps the version.json and base.txt that SetUp wrote, while the sample content
    // supplies the rest that the script run needs.
    fs::copy(fs::path(STALWYN_SOURCE_DIR) / "content", content_,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    int status = -1;
    const std::string updated = Shell(Command() + " 2>&1", &status);
    ASSERT_EQ(status, 0) << updated;
    // The script quits once it has read; the frame limit only stops a run that never gets there.
    Write(root_ / "read.lua", R"(
        local s = NurvoFS.OpenIStreamFromMain("base.txt")
        print("read: " .. (s and s:Read(s.Length) or "nothing"))
        Application.Quit()
    )");
    const std::string script = std::string(STALWYN_HOST) + " script " + (root_ / "read.lua").string() +
                               " --content " + content_.string() + " --data " + data_.string() +
                               " --fixed-step 0.016 --frames 100000 2>&1";
    std::string out = Shell(script, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("read: patched"), std::string::npos) << out;

    // The data folder still holds the merged layer, so the text "patched" can be read although the
    // server now fails. Unlike the update mode, the script run is expected to exit with 0 here.
    Write(content_ / "StreamingAssets/gamedata/main/version.json",
          VersionJson(0, 100, {server_.Url("/fail")}, {}));
    out = Shell(script, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("content update failed"), std::string::npos) << out;
    EXPECT_NE(out.find("read: patched"), std::string::npos) << out;
}

TEST_F(UpdateModeTest, AnUnreachableServerFailsAfterItsRetries) {
    Write(content_ / "StreamingAssets/gamedata/main/version.json",
          VersionJson(0, 100, {server_.Url("/fail")}, {}));
    int status = -1;
    const std::string out = Shell(Command() + " --retries 1 2>&1", &status);
    EXPECT_EQ(status, 1) << out;
    // One retry means two attempts: the first failure announces the retry with none left after it,
    // the second ends the run with status 1.
    EXPECT_NE(out.find("retrying (0 left)"), std::string::npos) << out;
    EXPECT_NE(out.find("update failed: the version metadata could not be downloaded"), std::string::npos) << out;
}

TEST_F(UpdateModeTest, KilledAtRandomMomentsItAlwaysEndsIdenticalAndNeverShowsAHalfLayer) {
    // How long a whole run takes here, to spread the kills over it.
    const auto begin = std::chrono::steady_clock::now();
    int status = -1;
    Shell(Command() + " >/dev/null 2>&1", &status);
    ASSERT_EQ(status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    // The timing run left finished content behind; without this the first killed run would have
    // nothing to download.
    fs::remove_all(data_);

    // Up to 60 kills, fewer when the machine is so busy that the runs would outlast the test's
    // time; at least 15 either way.
    const auto killsUntil = std::chrono::steady_clock::now() + std::chrono::seconds(70);
    std::mt19937 random(4242);
    int killed = 0;
    int layersSeen = 0;
    int runs = 0;
    for (int i = 0; i < 60 && (i < 15 || std::chrono::steady_clock::now() < killsUntil); ++i, ++runs) {
        // Rounds 2, 5, 8 and so on start from an empty folder; the rounds between them resume
        // whatever the killed run before left.
        if (i % 3 == 2) fs::remove_all(data_);  // start over often: kills land in every step
        const pid_t pid = Start();
        ASSERT_GT(pid, 0);
        // The delay lies between zero and the length of a whole run, both included; the added one
        // also keeps the divisor from being zero.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (whole.count() + 1)));
        // The signal is sent before waitpid, because until the child is reaped its pid cannot pass
        // to another process.
        if (::kill(pid, SIGKILL) == 0) ++killed;
        int wstatus = 0;
        ::waitpid(pid, &wstatus, 0);
        // After the kill a layer is either absent or the whole new one.
        const bool present = fs::exists(Layer() / "version.json");
        layersSeen += present;
        // The presence of version.json decides what is demanded: if it is there, every file must
        // be the new one; if not, base.txt must still be the app's.
        ASSERT_EQ(ReadThroughOverlay(present), "") << "after kill " << i;
        NurvoFS::Release();
    }
    // With 60 runs at least 50 kills must have been delivered, with 15 runs at least 12.
    EXPECT_GE(killed, runs * 5 / 6);
    // The last run resumes and finishes.
    Shell(Command() + " >/dev/null 2>&1", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ReadThroughOverlay(true), "");
    // A finished run must not leave this working folder behind, even after many interrupted ones.
    EXPECT_FALSE(fs::exists(data_ / "gamedata/main/temp/out"));
    // Recorded in the test report and not checked, since the count depends on where the kills
    // happen to land.
    RecordProperty("layers_seen_after_kills", layersSeen);
}

}  // namespace
}  // namespace stalwyn::test
