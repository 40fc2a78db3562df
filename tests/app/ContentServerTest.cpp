// The host against the content server, both as processes on 127.0.0.1: a first install of a
// newer "Main" over the app package's built-in one, a later update, a failed check-in retried,
// and a damaged bundle refused. The server's request log shows what the client fetched, in order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(STALWYN_SOURCE_DIR) + "/content";

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int raw = ::pclose(pipe);
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

/// Starts `args` as a child process with its output in `log`; returns its id.
pid_t Spawn(std::vector<std::string> args, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

/// Ends a child with SIGTERM (the host and the server both stop cleanly on it); its exit status.
int Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The content server as a child process; its request log goes to a file.
class ServerProcess {
public:
    ServerProcess(const fs::path& packages, const fs::path& log, const std::vector<std::string>& extra = {}) : log_(log) {
        std::vector<std::string> args{CONTENT_SERVER_PATH, "--packages", packages.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = Spawn(args, log);
        // The first line names the address; wait for it (the server starts in milliseconds, the
        // deadline only keeps a broken server from hanging the test).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = Read(log_);
            if (const size_t at = text.find("listening on "); at != std::string::npos && text.find('\n', at) != std::string::npos) {
                url_ = text.substr(at + 13, text.find('\n', at) - at - 13);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) Stop(pid_);
    }
    const std::string& url() const { return url_; }
    /// The request lines logged so far.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        std::istringstream in(Read(log_));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("GET ", 0) == 0) lines.push_back(line);
        return lines;
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
    std::string url_;
};

class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content host's folder: the app package's "Main" (v1) and a newer v2 whose Lua code
        // says so.
        fs::create_directories(Source());
        fs::copy(kContent + "/packsrc/Main", Source(), fs::copy_options::recursive);
        Pack("v1");
        Relabel("v2");
        Pack("v2");
    }
    fs::path Source() const { return dir_.path() / "src" / "Main"; }
    fs::path Packages() const { return dir_.path() / "packages"; }
    fs::path Data() const { return dir_.path() / "data"; }
    void Relabel(const std::string& version) {
        const fs::path lua = Source() / "assets/res/luacode/luamain.lua";
        std::string text = Read(lua);
        const std::string from = "the game runs";
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        const size_t end = text.find('"', at);
        text.replace(at, end - at, from + " " + version);
        Write(lua, text);
    }
    void Pack(const std::string& version) {
        int status = 0;
        const std::string out = RunCommand(std::string(PKGPACK_PATH) + " --version " + version + " " + Source().string() + " " +
                                    (Packages() / "Main").string(), &status);
        ASSERT_EQ(status, 0) << out;
    }
    /// Runs the host until the game's scripts run their first update (the entry script wraps
    /// luamain's update and quits), on the real clock: the run ends by itself, however long the
    /// downloads take.
    std::string Host(const ServerProcess& server) {
        Write(dir_.path() / "entry.lua",
              "require \"luamain\"\nlocal base = update\nfunction update(dt) base(dt); Application.Quit() end\n");
        int status = -1;
        std::string out = RunCommand(std::string(STALWYN_HOST) + " script " + (dir_.path() / "entry.lua").string() +
                                         " --content " + kContent + " --data " + Data().string() +
                                         " --platform android --server " + server.url(),
                                     &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("quit requested"), std::string::npos) << out;
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static size_t CountOf(const std::vector<std::string>& lines, const std::string& part) {
        size_t n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }

    stalwyn::test::TempDir dir_;
};

TEST_F(ContentServerTest, AFirstInstallFetchesTheNewVersionAndALaterUpdateOnlyWhatChanged) {
    {
        ServerProcess server(Packages(), dir_.path() / "server1.log");
        ASSERT_FALSE(server.url().empty());
        const std::string out = Host(server);
        // The states in their order, the download on the dialog's line, then the new version's Lua.
        size_t at = 0;
        for (const char* line : {"start-up: CheckInState", "start-up: HandleResourceState",
                                 "start-up: ShaderWarmUpState", "start-up: InitGameState", "luamain: the game runs v2"}) {
            const size_t found = out.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << " missing or out of order\n" << out;
            at = found;
        }
        const auto requests = server.Requests();
        ASSERT_GE(requests.size(), 5u);
        EXPECT_EQ(requests[0], "GET /checkin/");
        EXPECT_EQ(requests[1], "GET /res/Android/Main/v2/Main.version");
        EXPECT_EQ(requests[2], "GET /res/Android/Main/v2/Main_v2.hash");
        EXPECT_EQ(requests[3], "GET /res/Android/Main/v2/Main_v2.manifest.json");
        // Only the changed Lua bundle: the others are built into the app package.
        EXPECT_EQ(CountOf(requests, ".bundle"), 1u);
        EXPECT_TRUE(Has(requests, "/luacode_"));
        // The analytics events of the start-up, in their order (the host logs each one it tracks).
        const std::string applog = Read(Data() / "gamedata" / "applog.txt");
        at = 0;
        for (const char* event : {"health_notice", "checkin_startup", "cdn_init_package", "version_check", "logo_show",
                                  "start_update", "finish_update"}) {
            const size_t found = applog.find(std::string("Analytics  track ") + event, at);
            ASSERT_NE(found, std::string::npos) << event << " missing or out of order\n" << applog;
            at = found;
        }
    }
    // A v3 on the server: the next start fetches it; a start with nothing new fetches no bundle.
    Relabel("v3");
    Pack("v3");
    {
        ServerProcess server(Packages(), dir_.path() / "server2.log");
        const std::string out = Host(server);
        EXPECT_NE(out.find("luamain: the game runs v3"), std::string::npos) << out;
        EXPECT_EQ(CountOf(server.Requests(), ".bundle"), 1u);
    }
    {
        ServerProcess server(Packages(), dir_.path() / "server3.log");
        const std::string out = Host(server);
        EXPECT_NE(out.find("luamain: the game runs v3"), std::string::npos) << out;
        EXPECT_EQ(CountOf(server.Requests(), ".bundle"), 0u);
    }
}

TEST_F(ContentServerTest, AFailedCheckInIsTriedAgain) {
    ServerProcess server(Packages(), dir_.path() / "server.log", {"--fail-checkins", "1"});
    const std::string out = Host(server);
    EXPECT_NE(out.find("luamain: the game runs v2"), std::string::npos) << out;
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /checkin/");
    EXPECT_EQ(requests[1], "GET /checkin/");
}

TEST_F(ContentServerTest, ADamagedBundleIsRefusedAndNeverCached) {
    // Same size, other bytes: only the manifest's digest tells.
    for (const auto& entry : fs::directory_iterator(Packages() / "Main")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("luacode_", 0) != 0) continue;
        if (Read(Packages() / "Main" / "Main_v2.manifest.json").find(name) == std::string::npos) continue;
        if (Read(Packages() / "Main" / "Main_v1.manifest.json").find(name) != std::string::npos) continue;
        std::string bytes = Read(entry.path());
        bytes[bytes.size() / 2] ^= 0x5a;
        Write(entry.path(), bytes);
    }
    ServerProcess server(Packages(), dir_.path() / "server.log");
    // The start-up cannot finish: run the host until it has fetched the damaged bundle twice
    // (the refused attempt and its retry), then end it.
    const fs::path hostLog = dir_.path() / "host.log";
    const pid_t host = Spawn({STALWYN_HOST, "--content", kContent, "--data", Data().string(), "--platform", "android",
                              "--server", server.url()},
                             hostLog);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (CountOf(server.Requests(), "/luacode_") < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Stop(host), 0);
    const std::string out = Read(hostLog);
    EXPECT_GE(CountOf(server.Requests(), "/luacode_"), 2u) << out;
    EXPECT_EQ(out.find("luamain: the game runs"), std::string::npos) << out;
    const fs::path cache = Data() / "PackageCache" / "Main" / "BundleFiles";
    if (fs::exists(cache)) {
        for (const auto& entry : fs::recursive_directory_iterator(cache))
            EXPECT_EQ(entry.path().filename().string().rfind("luacode_", 0), std::string::npos) << entry.path();
    }
}

}  // namespace
