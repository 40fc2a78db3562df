// The host program end to end: runs it as a process on real content and data folders.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HostOptions.h"
#include "SizeText.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct HostRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

HostRun RunHost(const std::string& args, const std::string& prefix = "") {
    const std::string command = prefix + std::string(STALWYN_HOST) + " " + args + " 2>&1";
    HostRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

bool HasAll(const std::string& output, const std::vector<std::string>& texts) {
    for (const auto& text : texts)
        if (output.find(text) == std::string::npos) return false;
    return true;
}

/// Runs the host until its output holds every text of `until`, then asks it to quit as a user
/// would (SIGTERM); a run that never gets there is stopped at a generous real-time limit that
/// only a hang reaches, and reported as such. An empty `until` lets the run end by itself.
HostRun RunHostUntil(const std::vector<std::string>& args, const std::vector<std::string>& until,
                     const std::vector<std::string>& env = {}) {
    constexpr auto kHangLimit = std::chrono::minutes(3);
    HostRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        for (const auto& pair : env) ::putenv(const_cast<char*>(pair.c_str()));
        std::vector<char*> argv{const_cast<char*>(STALWYN_HOST)};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(STALWYN_HOST, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    const auto limit = std::chrono::steady_clock::now() + kHangLimit;
    bool asked = false;
    bool hung = false;
    char buffer[4096];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 200);
        if (ready > 0) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            run.output.append(buffer, static_cast<size_t>(n));
        }
        if (!asked && !until.empty() && HasAll(run.output, until)) {
            ::kill(child, SIGTERM);
            asked = true;
        }
        if (!hung && std::chrono::steady_clock::now() > limit) {
            ::kill(child, SIGKILL);
            hung = true;
        }
    }
    ::close(out[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (hung) run.output += "\n[test] the host hung and was stopped";
    return run;
}

std::vector<std::string> Args(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> args;
    for (std::string arg; in >> arg;) args.push_back(arg);
    return args;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

const std::string kContent = std::string(STALWYN_SOURCE_DIR) + "/content";

TEST(HostTest, ProgressSizesStayReadableBelowATenthOfAMiB) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    for (const Case& c : {Case{0, "0 bytes"}, {1023, "1023 bytes"}, {1024, "1.0 KiB"}, {50 * 1024, "50.0 KiB"},
                          {104857, "102.4 KiB"}, {104858, "0.1 MiB"}, {6 * 1048576, "6.0 MiB"}})
        EXPECT_EQ(stalwyn::host::UpdateSizeText(c.bytes), c.text) << c.bytes;
}

TEST(HostTest, RunsTheSampleContentAndWritesBothLogFilesRotatingOnTheNextRun) {
    stalwyn::test::TempDir data;
    // The run goes on until the game's scripts are up, then the user ends it.
    const auto args = Args("--content " + kContent + " --data " + data.path().string() + " --fixed-step 0.02");
    const std::vector<std::string> ready = {"luamain: the game runs"};
    HostRun first = RunHostUntil(args, ready);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("quit requested"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("scene 'Launch'"), std::string::npos) << first.output;
    // The sample content brings both start-up UI packages: none is missing.
    EXPECT_EQ(first.output.find("加载包描述失败"), std::string::npos) << first.output;
    const fs::path logs = data.path() / "gamedata";
    const std::string applog = Read(logs / "applog.txt");
    EXPECT_NE(applog.find("[Info]"), std::string::npos) << applog;
    EXPECT_NE(applog.find("  Host  stalwyn starting"), std::string::npos) << applog;
    // The client started the Lua host on the package's "luamain".
    EXPECT_NE(applog.find("  LuaManager  LuaManager.Init finish"), std::string::npos) << applog;
    EXPECT_TRUE(fs::exists(logs / "engine.txt"));

    EXPECT_EQ(applog.find("加载包描述失败"), std::string::npos) << applog;

    HostRun second = RunHostUntil(args, ready);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Read(logs / "applog_history.txt"), applog);
    EXPECT_TRUE(fs::exists(logs / "engine_history.txt"));
}

TEST(HostTest, TheDefaultRunGoesThroughTheEightStartUpStatesToTheGamesScripts) {
    stalwyn::test::TempDir data;
    HostRun run = RunHostUntil(Args("--content " + kContent + " --data " + data.path().string() + " --fixed-step 0.02"),
                               {"luamain: the game runs", "100.00%"});
    ASSERT_EQ(run.status, 0) << run.output;
    // Each state shows as it starts, in the sequence's order; then the game's scripts run.
    size_t at = 0;
    for (const char* line : {"start-up: InitSdkState", "start-up: CheckInState", "start-up: QualityCfgPreloadState",
                             "start-up: InitApplicationState", "start-up: PrivacyState", "start-up: HandleResourceState",
                             "start-up: ShaderWarmUpState", "start-up: InitGameState", "luamain: the game runs"}) {
        const size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order\n" << run.output;
        at = found;
    }
    // The warm-up shows its end on the dialog's progress line.
    EXPECT_NE(run.output.find("100.00%"), std::string::npos) << run.output;
    // One line per log line: no empty ones.
    EXPECT_EQ(run.output.find("\n\n"), std::string::npos) << run.output;
    const std::string applog = Read(data.path() / "gamedata" / "applog.txt");
    // The dialog drew through the sample content's UI package "Update".
    EXPECT_NE(applog.find("UpdateDialog  view: UI package Update"), std::string::npos) << applog;
    EXPECT_NE(applog.find("CheckInState request url: "), std::string::npos) << applog;
    // The check-in request carries the device's identity; the log shows the address only.
    EXPECT_EQ(applog.find("deviceUniqueIdentifier"), std::string::npos) << applog;
}

TEST(HostTest, AQuietRunShowsTheHostsLinesAndTheScriptsOutputOnly) {
    stalwyn::test::TempDir data;
    HostRun run = RunHostUntil(
        Args("--content " + kContent + " --data " + data.path().string() + " --fixed-step 0.02 --quiet"),
        {"the game's first update at frame"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    // The host's own lines: its "stalwyn: " lines and the content update's step and progress
    // lines ("update: ..." and the indented lines below a step); then the scripts' output.
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("stalwyn: ", 0) == 0 || line.rfind("update: ", 0) == 0 ||
                    line.rfind("  ", 0) == 0 || line.rfind("luamain: ", 0) == 0)
            << line;
    // The log lines still reach the log file.
    EXPECT_NE(Read(data.path() / "gamedata" / "applog.txt").find("CheckInState request url: "), std::string::npos);
}

TEST(HostTest, BadArgumentsAndBrokenContentFailWithAClearMessage) {
    stalwyn::test::TempDir dir;
    const fs::path broken = dir.path() / "broken";
    Write(broken / "manifest.json", R"({"firstScene":"Start"})");
    Write(broken / "scenes" / "Start.json", R"({"nodes":[{"name":"A","components":[{"type":"NoSuchType"}]}]})");
    // A first scene that loads but brings no entry component cannot start.
    const fs::path noEntry = dir.path() / "noentry";
    Write(noEntry / "manifest.json", R"({"firstScene":"Start"})");
    Write(noEntry / "scenes" / "Start.json", R"({"nodes":[{"name":"Launch","children":[{"name":"Entry"}]}]})");
    const fs::path noManifest = dir.path() / "empty";
    fs::create_directories(noManifest);
    const std::string data = " --data " + (dir.path() / "data").string();
    struct Case {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"--frames", 2, "--frames needs a value"},
        {"--frames -3", 2, "--frames needs a whole number"},
        {"--fixed-step abc", 2, "--fixed-step needs seconds"},
        {"--platform windows", 2, "--platform must be"},
        {"--bogus", 2, "unknown argument '--bogus'"},
        {"--content " + (dir.path() / "missing").string() + data, 1, "does not exist"},
        {"--content " + noManifest.string() + data + " --frames 1", 1, "broken content"},
        {"--content " + broken.string() + data + " --frames 1", 1, "NoSuchType"},
        {"--content " + noEntry.string() + data + " --frames 1", 1,
         "the first scene 'Start' has no StartGame component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        HostRun run = RunHost(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(HostTest, ScriptModeRunsTheClientWithTheFileAsItsEntryModule) {
    stalwyn::test::TempDir dir;
    // The package's modules, the host callbacks, time and quitting, all from the script.
    Write(dir.path() / "quits.lua", R"(
        local clock = require "game.clock"
        local frames = 0
        function update(dt) clock.advance(dt); frames = frames + 1
            if frames == 3 then print("quitting after " .. clock.elapsed()); Application.Quit() end
        end
        function onlateupdate() lateFrames = (lateFrames or 0) + 1 end
        function OnApplicationQuit() print("late frames " .. lateFrames) end
    )");
    Write(dir.path() / "idle.lua", "function update() end\n");
    Write(dir.path() / "bad.lua", "local function fail() error('scripted failure') end\nfail()\n");
    Write(dir.path() / "bad_update.lua", "function update() local t = nil; return t.field end\n");
    // The script mode takes its data folder from the user's data home unless --data is given.
    const std::string env = "env XDG_DATA_HOME=" + (dir.path() / "data").string() + " ";
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> output;
    } cases[] = {
        {"quits.lua --fixed-step 0.25", 0, {"quitting after 0.75", "late frames 3", "quit requested"}},
        {"idle.lua --fixed-step 0.1 --frames 2000", 0, {"ran 2000 frames", "frame limit reached"}},
        {"bad.lua", 1, {"bad.lua:1: scripted failure", "stack traceback:", "in local 'fail'"}},
        // Quiet: the engine's echo is off, the host shows the error itself.
        {"bad.lua --quiet", 1, {"stalwyn: the script raised: ", "bad.lua:1: scripted failure", "stack traceback:"}},
        {"bad_update.lua --fixed-step 0.1", 1,
         {"attempt to index a nil value (local 't')", "in function 'update'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        HostRun run = RunHost("script " + (dir.path() / c.args).string(), env);
        EXPECT_EQ(run.status, c.status) << run.output;
        for (const auto& text : c.output) EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "data/stalwyn/gamedata/applog.txt"));
}

// One run of one example: each example on the real clock and on fixed steps is its own test, so a
// long example (a scripted day takes its frames in real time) has its own time budget and the runs
// share the machine in parallel.
struct ExampleRun {
    fs::path script;
    bool fixedStep;
};

void PrintTo(const ExampleRun& run, std::ostream* os) {
    *os << run.script.filename().string() << (run.fixedStep ? " --fixed-step 0.016" : "");
}

std::vector<ExampleRun> EveryExampleRun() {
    std::vector<fs::path> examples;
    for (const auto& entry : fs::directory_iterator(fs::path(STALWYN_SOURCE_DIR) / "examples"))
        if (entry.path().extension() == ".lua") examples.push_back(entry.path());
    std::sort(examples.begin(), examples.end());
    std::vector<ExampleRun> runs;
    for (const auto& example : examples) {
        runs.push_back({example, false});
        runs.push_back({example, true});
    }
    return runs;
}

class EveryExample : public ::testing::TestWithParam<ExampleRun> {};

TEST_P(EveryExample, ReachesItsGoal) {
    // Each example checks its own goal, prints an ok or FAIL line per check and raises on a
    // failed one; it quits by itself once its work is done, however long its loads take.
    const ExampleRun& example = GetParam();
    stalwyn::test::TempDir data;
    HostRun run = RunHostUntil(Args("script " + example.script.string() + " --content " + kContent + " --data " +
                                    data.path().string() + (example.fixedStep ? " --fixed-step 0.016" : "")),
                               {});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(": ok "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quit requested"), std::string::npos) << run.output;
}

TEST(HostTest, ThereAreExamplesToRun) { EXPECT_FALSE(EveryExampleRun().empty()); }

INSTANTIATE_TEST_SUITE_P(OnTheRealClockAndOnFixedSteps, EveryExample, ::testing::ValuesIn(EveryExampleRun()),
                         [](const ::testing::TestParamInfo<ExampleRun>& info) {
                             std::string name = info.param.script.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + (info.param.fixedStep ? "_FixedSteps" : "_RealClock");
                         });

/// The frame numbers of every start-up state and of the game's first update, as the host shows
/// them ("stalwyn: start-up: CheckInState at frame 3").
std::vector<std::pair<std::string, long long>> MilestoneFrames(const std::string& output) {
    std::vector<std::pair<std::string, long long>> frames;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.rfind(" at frame ");
        if (line.rfind("stalwyn: ", 0) != 0 || at == std::string::npos) continue;
        frames.emplace_back(line.substr(9, at - 9), std::stoll(line.substr(at + 10)));
    }
    return frames;
}

TEST(HostTest, FixedStepStartUpReachesEveryStateAtTheSameFrameOnAQuietAndABusyMachine) {
    const auto startUp = [] {
        stalwyn::test::TempDir data;
        return RunHostUntil(Args("--content " + kContent + " --data " + data.path().string() + " --fixed-step 0.02"),
                            {"the game's first update at frame"});
    };
    const HostRun quiet = startUp();
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    // Busy threads on every core while the second start-up runs: the host's workers get less of
    // the machine, so the frames would outrun their work if they did not wait for it.
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        busy.emplace_back([&stop] {
            volatile unsigned long spin = 0;
            while (!stop.load(std::memory_order_relaxed)) spin = spin + 1;
        });
    const HostRun busyRun = startUp();
    stop = true;
    for (auto& thread : busy) thread.join();
    ASSERT_EQ(busyRun.status, 0) << busyRun.output;

    const auto expected = MilestoneFrames(quiet.output);
    ASSERT_EQ(expected.size(), 9u) << quiet.output;  // eight states and the first update
    EXPECT_EQ(expected.back().first, "the game's first update");
    EXPECT_EQ(MilestoneFrames(busyRun.output), expected) << quiet.output << "\n---\n" << busyRun.output;
}

TEST(HostTest, AFrameLimitBeforeTheFirstUpdateIsAnErrorOfItsOwn) {
    stalwyn::test::TempDir data;
    Write(data.path() / "idle.lua", "function update() end\n");
    const std::string common = " --content " + kContent + " --data " + (data.path() / "data").string();
    const struct {
        std::string args;
        std::string state;
    } cases[] = {
        {"--fixed-step 0.02 --frames 3", "the game's first update"},
        {"script " + (data.path() / "idle.lua").string() + " --fixed-step 0.02 --frames 3", "the script's first update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        HostRun run = RunHost(c.args + common);
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find("frame limit of 3 frames reached before " + c.state + " (start-up at "),
                  std::string::npos)
            << run.output;
    }
}

TEST(HostTest, ExitsCleanlyAfterAScriptThatReachesEveryLibrary) {
    stalwyn::test::TempDir dir;
    const std::string source = STALWYN_SOURCE_DIR;
    // The scripts read files only inside the app's data folder: the surface list goes there.
    const fs::path data = dir.path() / "data" / "stalwyn";
    fs::create_directories(data);
    fs::copy_file(source + "/tests/lua/binding_surface.tsv", data / "binding_surface.tsv");
    const std::string env = "env XDG_DATA_HOME=" + (dir.path() / "data").string() + " ";
    HostRun run = RunHost("script " + source + "/tests/app/scripts/every_library.lua", env);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("every library reached"), std::string::npos) << run.output;
}

TEST(HostTest, ScriptsReachTheTextFormatsLineBreakingFields) {
    stalwyn::test::TempDir dir;
    Write(dir.path() / "text.lua",
          "local f = TextFormat.New()\n"
          "assert(f.CWP_Enabled == true and f.CWP_MinLetterSpacing == 0 and f.CWP_StretchEnabled == false)\n"
          "f.CWP_StretchEnabled = true\n"
          "assert(f.CWP_StretchEnabled)\n"
          "Application.Quit()\n");
    const std::string env = "env XDG_DATA_HOME=" + (dir.path() / "data").string() + " ";
    HostRun run = RunHost("script " + (dir.path() / "text.lua").string() + " --fixed-step 0.02", env);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(HostOptionsTest, ParsesEveryFlag) {
    stalwyn::host::HostOptions o;
    auto error = stalwyn::host::ParseHostOptions(
        {"--content", "c", "--data", "d", "--frames", "7", "--fixed-step", "0.5", "--platform", "android"}, o);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.frames, 7);
    EXPECT_FLOAT_EQ(*o.fixedStep, 0.5f);
    EXPECT_EQ(o.platform, "android");
    stalwyn::host::HostOptions s;
    EXPECT_FALSE(stalwyn::host::ParseHostOptions({"script", "x.lua", "--frames", "3", "--fixed-step", "0.1"}, s));
    EXPECT_EQ(s.scriptFile, "x.lua");
    EXPECT_EQ(s.frames, 3);
    stalwyn::host::HostOptions t;
    EXPECT_TRUE(stalwyn::host::ParseHostOptions({"script"}, t));
    EXPECT_TRUE(stalwyn::host::ParseHostOptions({"script", "--frames", "3"}, t));
}

}  // namespace

namespace {

/// Starts the host with its output on a pipe; the child's pid and the pipe's read end.
std::pair<pid_t, int> StartHost(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {-1, -1};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(STALWYN_HOST)};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(STALWYN_HOST, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    return {child, out[0]};
}

/// Reads the host's output until it holds `text` or the pipe closes; what was read.
std::string ReadUntil(int fd, const std::string& text, std::chrono::seconds limit) {
    std::string output;
    const auto until = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (output.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    return output;
}

}  // namespace

TEST(HostTest, AFifoInPlaceOfAStartUpPackageIsRefusedWithoutBlockingTheFrame) {
    stalwyn::test::TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    fs::remove(content / "Resources/Update_fui.bytes");
    ASSERT_EQ(::mkfifo((content / "Resources/Update_fui.bytes").c_str(), 0644), 0);
    HostRun run = RunHostUntil(Args("--content " + content.string() + " --data " + (dir.path() / "data").string() +
                                    " --fixed-step 0.02 --frames 50"),
                               {});
    EXPECT_EQ(run.output.find("the host hung"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("加载包描述失败: Update (not a regular file)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 50 frames"), std::string::npos) << run.output;
}

/// Waits for the host to end within a limit only a hang reaches (and then kills it); the raw
/// wait status.
int AwaitHost(pid_t child) {
    int raw = 0;
    for (int i = 0; i < 300 && ::waitpid(child, &raw, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::waitpid(child, &raw, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &raw, 0);
    }
    return raw;
}

// A script that never returns ends on the first signal: its instruction hook stops it, the frame
// comes back and the run ends as asked. What no hook reaches (a finalizer, which runs with hooks
// off, here one that never returns during the teardown) ends at once on a second signal.
TEST(HostTest, StopSignalsEndScriptsThatNeverReturn) {
    struct Case {
        const char* what;
        const char* script;
        bool second;  // the first signal cannot be honoured
        int status;
        const char* shown;
    };
    const Case cases[] = {
        {"endless loop in a frame", "function update() print('spinning'); while true do end end\n", false, 0,
         "quit requested"},
        {"loop that swallows the stop",
         "function update() print('spinning'); while true do pcall(function() while true do end end) end end\n",
         false, 0, "quit requested"},
        {"endless loop in the script's first run", "print('spinning'); while true do end\n", false, 0,
         "quit requested"},
        {"endless finalizer at the teardown",
         "setmetatable({}, {__gc = function() while true do end end})\n"
         "function update() print('spinning') end\n",
         true, 130, "stopped at once by a second signal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stalwyn::test::TempDir dir;
        Write(dir.path() / "spin.lua", c.script);
        const auto [child, out] = StartHost(Args("script " + (dir.path() / "spin.lua").string() + " --data " +
                                                 (dir.path() / "data").string() + " --fixed-step 0.02"));
        ASSERT_GT(child, 0);
        std::string output = ReadUntil(out, "spinning", std::chrono::seconds(60));
        ASSERT_NE(output.find("spinning"), std::string::npos) << output;
        ::kill(child, SIGTERM);
        if (c.second) {
            // The orderly stop reaches the teardown, which never ends.
            output += ReadUntil(out, "quit requested", std::chrono::seconds(30));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::kill(child, SIGINT);
        }
        output += ReadUntil(out, c.shown, std::chrono::seconds(30));
        const int raw = AwaitHost(child);
        ::close(out);
        ASSERT_TRUE(WIFEXITED(raw)) << output;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << output;
        EXPECT_NE(output.find(c.shown), std::string::npos) << output;
    }
}

TEST(HostTest, AStartUpThatCannotGoOnBacksOffReportsOnceAndEndsWithItsReasonAtTheFrameLimit) {
    stalwyn::test::TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    // A reply that says "ok" and carries nothing: the resource system cannot start on it.
    Write(content / "StreamingAssets/CheckInReply.json", R"({"code":0,"msg":"ok"})");
    const fs::path data = dir.path() / "data";
    HostRun run = RunHost("--content " + content.string() + " --data " + data.string() + " --fixed-step 0.02 --frames 3000");
    EXPECT_EQ(run.status, 3) << run.output;  // cut short before the game ran
    EXPECT_NE(run.output.find("stalwyn: the start-up cannot go on: the package could not be initialised"),
              std::string::npos)
        << run.output;
    const std::string log = Read(data / "gamedata/applog.txt");
    size_t events = 0;
    for (size_t at = log.find("track cdn_init_failed"); at != std::string::npos; at = log.find("track cdn_init_failed", at + 1))
        ++events;
    EXPECT_EQ(events, 1u) << log;
    // 60 s of game time with doubling waits: a handful of retries, not one every other frame.
    EXPECT_LT(log.size(), 20000u);
}
