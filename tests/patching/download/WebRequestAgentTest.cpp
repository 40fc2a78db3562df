#include "patching/download/WebRequestAgent.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "patching/support/LogCapture.h"
#include "patching/support/PatchServer.h"
#include "support/TempDir.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;
using Status = DownloadFileTaskStatus;
using namespace std::chrono_literals;

// Records every status report of the agent, by file name.
class RecordingListener : public IAgentListener {
public:
    void NotifyStatus(const DownloadFileTask& task) override {
        std::lock_guard lock(mutex_);
        reports_.emplace_back(fs::path(task.fullPath).filename().string(), task.status);
        changed_.notify_all();
    }
    void NotifyProgress(const std::string&, int64_t) override {}

    std::vector<Status> ReportsOf(const std::string& name) {
        std::lock_guard lock(mutex_);
        std::vector<Status> out;
        for (const auto& [file, status] : reports_)
            if (file == name) out.push_back(status);
        return out;
    }
    /// Waits until the file's last report is `status`.
    bool WaitFor(const std::string& name, Status status) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [&] {
            for (auto it = reports_.rbegin(); it != reports_.rend(); ++it)
                if (it->first == name) return it->second == status;
            return false;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<std::string, Status>> reports_;
};

class WebRequestAgentTest : public test::LogCaptureTest {
protected:
    DownloadFileTask Task(const std::string& route, const std::string& name, int64_t size,
                          Status status) {
        return DownloadFileTask(server_.Url(route + name), (dir_.path() / name).string(), size, 0,
                                status, std::nullopt);
    }
    // Sends one request and gives the reports it made at once.
    std::vector<Status> Send(const std::string& route, const std::string& name, int64_t size,
                             Status status) {
        const size_t before = listener_.ReportsOf(name).size();
        agent_.SendDownloadTasks({Task(route, name, size, status)});
        auto all = listener_.ReportsOf(name);
        return std::vector<Status>(all.begin() + static_cast<long>(before), all.end());
    }
    void Complete(const std::string& name, size_t size) {
        std::ofstream(dir_.path() / name, std::ios::binary) << std::string(size, 'c');
    }

    test::TempDir dir_;
    test::PatchServer server_;
    RecordingListener listener_;
    WebRequestAgent agent_{listener_, {5000ms, 5000ms}};
};

using R = std::vector<Status>;
constexpr auto Clear = Status::Clear;
constexpr auto Ready = Status::ReadyToDownload;
constexpr auto Cancelled = Status::Cancelled;
constexpr auto Success = Status::Success;

TEST_F(WebRequestAgentTest, RequestByEntryStatusTable) {
    const int64_t big = 400'000;
    server_.Put("busy.bin", std::string(200'000'000, 'b'));
    server_.Put("a-ready", std::string(big, 'r'));

    // Entries that ended in Error (404), before the worker is kept busy.
    for (const char* name : {"e-clear", "e-ready", "e-cancel"}) {
        Send("/status/404?", name, big, Ready);
        ASSERT_TRUE(listener_.WaitFor(name, Status::Error)) << name;
    }

    // The worker is kept busy downloading; everything below stays queued behind it.
    // The idle worker may take it up before the call returns, so Downloading can follow at once.
    const R busy = Send("/drip/", "busy.bin", 200'000'000, Ready);
    ASSERT_FALSE(busy.empty());
    EXPECT_EQ(busy.front(), Ready);
    ASSERT_TRUE(listener_.WaitFor("busy.bin", Status::Downloading));

    // Absent entries.
    EXPECT_EQ(Send("/files/", "a-clear", big, Clear), R{});
    EXPECT_TRUE(Logged("Error", "WebRequestAgent", "SendDownloadTasks task not found!"));
    EXPECT_EQ(Send("/files/", "a-ready", big, Ready), R({Ready}));
    Complete("a-ready-done", big);
    EXPECT_EQ(Send("/files/", "a-ready-done", big, Ready), R({Ready, Success}));
    EXPECT_EQ(Send("/files/", "a-cancel", big, Cancelled), R({Ready, Cancelled}));
    Complete("a-cancel-done", big);
    EXPECT_EQ(Send("/files/", "a-cancel-done", big, Cancelled), R({Ready, Success}));

    // Queued (ReadyToDownload) entries.
    for (const char* name : {"q-clear", "q-ready", "q-ready-done", "q-cancel", "q-cancel-done"})
        ASSERT_EQ(Send("/files/", name, big, Ready), R({Ready})) << name;
    EXPECT_EQ(Send("/files/", "q-clear", big, Clear), R({Clear}));
    EXPECT_EQ(Send("/files/", "q-ready", big, Ready), R{});
    Complete("q-ready-done", big);
    EXPECT_EQ(Send("/files/", "q-ready-done", big, Ready), R({Success}));
    EXPECT_EQ(Send("/files/", "q-cancel", big, Cancelled), R({Cancelled}));
    Complete("q-cancel-done", big);
    EXPECT_EQ(Send("/files/", "q-cancel-done", big, Cancelled), R({Success}));

    // Finished entries: Cancelled (a-cancel), Success (a-ready-done), Error (e-*).
    EXPECT_EQ(Send("/files/", "e-clear", big, Clear), R({Clear}));
    EXPECT_EQ(Send("/files/", "e-ready", big, Ready), R({Ready}));  // queued again
    EXPECT_EQ(Send("/files/", "e-cancel", big, Cancelled), R({Cancelled}));
    EXPECT_EQ(Send("/files/", "a-ready-done", big, Ready), R({Success}));
    EXPECT_EQ(Send("/files/", "a-ready-done", big, Clear), R({Clear}));
    EXPECT_EQ(Send("/files/", "a-cancel", big, Ready), R({Ready}));

    // The running entry: nothing is reported until the worker's next check.
    EXPECT_EQ(Send("/drip/", "busy.bin", 200'000'000, Ready), R{});
    EXPECT_EQ(Send("/drip/", "busy.bin", 200'000'000, Clear), R{});
    // A clear is pending: further requests change nothing ...
    EXPECT_EQ(Send("/drip/", "busy.bin", 200'000'000, Cancelled), R{});
    ASSERT_TRUE(listener_.WaitFor("busy.bin", Clear));
    EXPECT_EQ(listener_.ReportsOf("busy.bin"), R({Ready, Status::Downloading, Cancelled, Clear}));

    // The queue then runs in order: the first queued file is fetched next.
    ASSERT_TRUE(listener_.WaitFor("a-ready", Success));
    EXPECT_EQ(fs::file_size(dir_.path() / "a-ready"), static_cast<uintmax_t>(big));
    // Files that were cleared or cancelled while queued are skipped by the worker.
    EXPECT_EQ(listener_.ReportsOf("q-clear"), R({Ready, Clear}));
}

TEST_F(WebRequestAgentTest, ReleaseForgetsEverythingAndRefusesLaterRequests) {
    server_.Put("busy.bin", std::string(200'000'000, 'b'));
    Send("/drip/", "busy.bin", 200'000'000, Ready);
    ASSERT_TRUE(listener_.WaitFor("busy.bin", Status::Downloading));
    Send("/files/", "queued", 400'000, Ready);

    agent_.Release();
    EXPECT_EQ(listener_.ReportsOf("queued"), R({Ready, Clear}));
    // The running download stops at its next check because the agent is released.
    ASSERT_TRUE(listener_.WaitFor("busy.bin", Cancelled));
    EXPECT_EQ(listener_.ReportsOf("busy.bin"), R({Ready, Status::Downloading, Cancelled}));

    EXPECT_EQ(Send("/files/", "late", 400'000, Ready), R{});
    EXPECT_TRUE(Logged("Error", "WebRequestAgent", "SendDownloadTasks agent released!"));
}

}  // namespace
}  // namespace stalwyn
