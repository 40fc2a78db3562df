/*
 * Runs DownloadService against a local HTTP server whose routes pick the behaviour, such as a
 * redirect, a cut body, a stall or a wrong range, with files in a temporary folder. Small
 * downloads return the body or nothing. File downloads go through Run, which waits for the batch
 * and gives its final list. The service is called statically and remembers files by task, so later
 * steps of a test build on what earlier ones registered.
 */
#include "patching/download/DownloadService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "patching/support/LogCapture.h"
#include "patching/support/PatchServer.h"
#include "support/TempDir.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;
using Status = DownloadFileTaskStatus;
using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty string, so a missing download shows up as a
// content mismatch.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

class DownloadServiceTest : public test::LogCaptureTest {
protected:
    void SetUp() override {
        LogCaptureTest::SetUp();
        // The first value limits the wait for a response, the second the wait for body data. Some
        // tests shorten one of them, so both are set again before each test.
        DownloadService::SetTimeouts({5000ms, 5000ms});
    }

    std::string PathOf(const std::string& name) const { return (dir_.path() / name).string(); }

    // The route and name are joined as they are, so the route brings its own separator. With
    // "/status/" the name is the status code to answer with.
    DownloadFileTask Task(const std::string& route, const std::string& name, int64_t size,
                          Status status = Status::ReadyToDownload) {
        return DownloadFileTask(server_.Url(route + name), PathOf(name), size, 0, status,
                                std::nullopt);
    }

    // Runs one batch to completion and gives its final list.
    DownloadTaskList Run(const std::vector<DownloadFileTask>& tasks) {
        PendingBatch pending = DownloadService::SetDownloadTaskAsync(tasks);
        EXPECT_TRUE(pending.WaitFor(30s));
        EXPECT_NE(pending.Result(), nullptr);
        // A refused batch has a null result, which becomes an empty list here after the check
        // above has failed.
        return pending.Result() ? *pending.Result() : DownloadTaskList{};
    }

    size_t HitsOn(const std::string& path) {
        size_t n = 0;
        for (const auto& hit : server_.Hits()) n += hit.path == path;
        return n;
    }

    test::TempDir dir_;
    test::PatchServer server_;
};

// ---- small downloads ----

TEST_F(DownloadServiceTest, SmallDownloadsGiveTheBodyOrNothing) {
    server_.Put("v.json", "{\"version\":1}");
    server_.Put("empty", "");
    // One byte above the limit is refused and exactly the limit is accepted, so the bound is
    // inclusive.
    server_.Put("big", std::string(DownloadService::kMaxSmallDownload + 1, 'b'));
    server_.Put("limit", std::string(DownloadService::kMaxSmallDownload, 'l'));

    EXPECT_EQ(DownloadService::DownloadSmall(server_.Url("/files/v.json")), "{\"version\":1}");
    // An empty body is a success and differs from std::nullopt, which means failure.
    EXPECT_EQ(DownloadService::DownloadSmall(server_.Url("/files/empty")), "");
    EXPECT_EQ(DownloadService::DownloadSmall(server_.Url("/redirect/v.json")), "{\"version\":1}");
    EXPECT_EQ(DownloadService::DownloadSmall(server_.Url("/files/limit"))->size(),
              static_cast<size_t>(DownloadService::kMaxSmallDownload));

    struct Case {
        const char* label;
        std::string url;
    } refused[] = {
        {"no declared length", server_.Url("/chunked/v.json")},
        {"above 4 MiB", server_.Url("/files/big")},
        {"truncated body", server_.Url("/truncated/v.json")},
        {"404", server_.Url("/status/404")},
        {"500", server_.Url("/status/500")},
        {"redirect off the web", server_.Url("/redirect-file")},
        {"refused connection", test::LocalHttpServer::RefusedUrl("/v.json")},
        {"not a web URL", "file:///etc/hostname"},
    };
    for (const Case& c : refused) {
        // Clearing the log keeps a line of an earlier case from satisfying the checks of this one.
        log_->Clear();
        EXPECT_EQ(DownloadService::DownloadSmall(c.url), std::nullopt) << c.label;
        EXPECT_TRUE(LoggedContaining("CreateWebRequestClient Exception = ")) << c.label;
        EXPECT_TRUE(LoggedContaining(", url = " + c.url + ", ")) << c.label;
    }
}

TEST_F(DownloadServiceTest, SmallDownloadGivesUpOnAStalledBody) {
    server_.Put("stalled", std::string(5000, 's'));
    // Only the read limit is short, so the failure must come from the stalled body and not from
    // the wait for a response.
    DownloadService::SetTimeouts({5000ms, 300ms});
    EXPECT_EQ(DownloadService::DownloadSmall(server_.Url("/stall/stalled")), std::nullopt);
    EXPECT_TRUE(LoggedContaining("The read operation timed out"));
}

TEST_F(DownloadServiceTest, ASilentServerFailsAfterTheRequestTimeOut) {
    // The limits are the other way round here: no response arrives at all, so the request limit of
    // 300 ms ends both kinds of download.
    DownloadService::SetTimeouts({300ms, 5000ms});
    EXPECT_EQ(DownloadService::DownloadSmall(server_.Url("/hang/v.json")), std::nullopt);
    EXPECT_TRUE(LoggedContaining("The request timed out"));
    const auto list = Run({Task("/hang/", "h.bin", 300'000)});
    EXPECT_EQ(list[0].status, Status::Error);
    ASSERT_TRUE(list[0].e.has_value());
    EXPECT_EQ(*list[0].e, "The request timed out");
}

// ---- file downloads ----

TEST_F(DownloadServiceTest, DownloadsABatchAndReportsFinalStatuses) {
    server_.Put("a.bin", test::Pattern(700'000, 1));
    server_.Put("b.bin", test::Pattern(12'345, 2));
    const auto list = Run({Task("/files/", "a.bin", 700'000), Task("/redirect/", "b.bin", 12'345)});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fullPath, PathOf("a.bin"));  // same order as the request
    for (const auto& task : list) {
        EXPECT_EQ(task.status, Status::Success) << task.fullPath;
        EXPECT_EQ(task.currentSize, task.size);
        EXPECT_FALSE(task.e.has_value());
    }
    EXPECT_EQ(ReadAll(PathOf("a.bin")), test::Pattern(700'000, 1));
    EXPECT_EQ(ReadAll(PathOf("b.bin")), test::Pattern(12'345, 2));

    std::vector<DownloadFileTask> progress = {Task("/files/", "a.bin", 700'000),
                                              Task("/files/", "unknown.bin", 5)};
    // The preset 3 shows that the query overwrites its input: a file the service does not know
    // comes back as Clear with 0 bytes.
    progress[1].currentSize = 3;
    DownloadService::GetDownloadProgress(progress);
    EXPECT_EQ(progress[0].currentSize, 700'000);
    EXPECT_EQ(progress[0].status, Status::Success);
    EXPECT_EQ(progress[1].currentSize, 0);
    EXPECT_EQ(progress[1].status, Status::Clear);
}

TEST_F(DownloadServiceTest, ResumesFromTheLeastKeptPartialFileAndRestartsBelowIt) {
    const std::string content = test::Pattern(600'000, 3);
    server_.Put("kept.bin", content);
    server_.Put("dropped.bin", content);
    // 262,144 bytes (256 KiB) is the smallest part that is resumed. The other file is one byte
    // shorter and starts again from 0.
    WriteAll(PathOf("kept.bin"), content.substr(0, 262'144));
    WriteAll(PathOf("dropped.bin"), content.substr(0, 262'143));

    const auto list =
        Run({Task("/files/", "kept.bin", 600'000), Task("/files/", "dropped.bin", 600'000)});
    EXPECT_EQ(list[0].status, Status::Success);
    EXPECT_EQ(list[1].status, Status::Success);
    EXPECT_EQ(ReadAll(PathOf("kept.bin")), content);
    EXPECT_EQ(ReadAll(PathOf("dropped.bin")), content);
    std::map<std::string, std::string> ranges;
    for (const auto& hit : server_.Hits()) ranges[hit.path] = hit.range;
    // The range ends at size - 1, because both ends of an HTTP byte range are inclusive.
    EXPECT_EQ(ranges["/files/kept.bin"], "bytes=262144-599999");
    EXPECT_EQ(ranges["/files/dropped.bin"], "bytes=0-599999");
}

TEST_F(DownloadServiceTest, AResumeTheServerDoesNotHonourFetchesTheWholeFile) {
    const std::string content = test::Pattern(500'000, 4);
    server_.Put("f.bin", content);
    // A partial file that does not match the server's bytes: it must not survive.
    WriteAll(PathOf("f.bin"), std::string(300'000, 'x'));
    // 300,000 bytes is enough to try a resume. If the full body were appended to the part, or the
    // part kept, the x bytes would show in the comparison below.
    const auto list = Run({Task("/norange/", "f.bin", 500'000)});
    EXPECT_EQ(list[0].status, Status::Success);
    EXPECT_EQ(ReadAll(PathOf("f.bin")), content);
}

TEST_F(DownloadServiceTest, AResumeAnsweredFromAnotherOffsetDiscardsThePartialFile) {
    const std::string content = test::Pattern(500'000, 5);
    server_.Put("f.bin", content);
    WriteAll(PathOf("f.bin"), content.substr(0, 300'000));
    const auto first = Run({Task("/badrange/", "f.bin", 500'000)});
    // The part on disk was right, but the answer starts at another offset than the one asked for,
    // so joining them would corrupt the file. The attempt fails and the part goes.
    EXPECT_EQ(first[0].status, Status::Error);
    EXPECT_EQ(first[0].currentSize, 0);
    EXPECT_FALSE(fs::exists(PathOf("f.bin")));
    // The next attempt starts at byte 0, so the same answer is now right.
    const auto second = Run({Task("/badrange/", "f.bin", 500'000)});
    EXPECT_EQ(second[0].status, Status::Success);
    EXPECT_EQ(ReadAll(PathOf("f.bin")), content);
}

TEST_F(DownloadServiceTest, CompleteAndEmptyFilesSucceedWithoutARequest) {
    // Neither file is put on the server, so success must come from the disk: the first already has
    // its full size, the second needs no bytes.
    WriteAll(PathOf("done.bin"), test::Pattern(300'000, 6));
    const auto list =
        Run({Task("/files/", "done.bin", 300'000), Task("/files/", "sub/empty.bin", 0)});
    EXPECT_EQ(list[0].status, Status::Success);
    EXPECT_EQ(list[1].status, Status::Success);
    // The empty file is really created, together with its missing parent folder.
    EXPECT_TRUE(fs::is_regular_file(PathOf("sub/empty.bin")));
    EXPECT_EQ(fs::file_size(PathOf("sub/empty.bin")), 0u);
    EXPECT_TRUE(server_.Hits().empty());
}

TEST_F(DownloadServiceTest, FailedAttemptsEndInErrorAndKeepOrDropThePartialFile) {
    const std::string content = test::Pattern(400'000, 7);
    server_.Put("t.bin", content);
    // The server's copy is complete at 100,000 bytes, while the task expects 400,000.
    server_.Put("short.bin", content.substr(0, 100'000));
    server_.Put("long.bin", content);
    const auto list = Run({Task("/truncated/", "t.bin", 400'000),
                           Task("/files/", "short.bin", 400'000),
                           Task("/long/", "long.bin", 400'000),
                           Task("/status/", "404", 10),
                           Task("/status/", "500", 10)});
    // A body cut off: a failure, the part stays for the next attempt.
    EXPECT_EQ(list[0].status, Status::Error);
    EXPECT_TRUE(list[0].e.has_value());
    // The route sent half of the 400,000 bytes before it broke off.
    EXPECT_EQ(fs::file_size(PathOf("t.bin")), 200'000u);
    // A body that simply ended early: no failure, the part stays.
    EXPECT_EQ(list[1].status, Status::Error);
    // An Error status can come without a message, so callers must test the status and not the
    // presence of e.
    EXPECT_FALSE(list[1].e.has_value());
    EXPECT_EQ(fs::file_size(PathOf("short.bin")), 100'000u);
    // Longer than asked: removed, progress back to 0.
    EXPECT_EQ(list[2].status, Status::Error);
    // The progress has to match the disk: with the file removed, nothing is left to resume.
    EXPECT_EQ(list[2].currentSize, 0);
    EXPECT_FALSE(fs::exists(PathOf("long.bin")));
    // Error statuses.
    for (int i : {3, 4}) {
        EXPECT_EQ(list[i].status, Status::Error);
        ASSERT_TRUE(list[i].e.has_value());
    }
    EXPECT_NE(list[3].e->find("404"), std::string::npos);
    EXPECT_NE(list[4].e->find("500"), std::string::npos);
    EXPECT_TRUE(Logged("Error", "WebRequestAgent", "url " + server_.Url("/status/404")));
}

TEST_F(DownloadServiceTest, AStalledBodyFailsAfterTheReadTimeOut) {
    server_.Put("s.bin", test::Pattern(300'000, 8));
    DownloadService::SetTimeouts({5000ms, 300ms});
    const auto list = Run({Task("/stall/", "s.bin", 300'000)});
    EXPECT_EQ(list[0].status, Status::Error);
    ASSERT_TRUE(list[0].e.has_value());
    EXPECT_EQ(*list[0].e, "The read operation timed out");
    // The 1000 bytes that arrived before the stall stay on disk.
    EXPECT_EQ(fs::file_size(PathOf("s.bin")), 1000u);
}

TEST_F(DownloadServiceTest, RefusedAndEmptyBatches) {
    // Success is not a status a request may carry. The batch is refused at once, with a null
    // result instead of a list.
    auto bad = Task("/files/", "x.bin", 1, Status::Success);
    PendingBatch refused = DownloadService::SetDownloadTaskAsync({bad});
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result(), nullptr);
    EXPECT_TRUE(Logged("Error", "DownloadService", "DownloadPatchAsync status error."));

    // An empty batch is also complete at once, but its result is an empty list, so null remains
    // the sign of a refusal.
    PendingBatch empty = DownloadService::SetDownloadTaskAsync({});
    ASSERT_TRUE(empty.IsCompleted());
    ASSERT_NE(empty.Result(), nullptr);
    EXPECT_TRUE(empty.Result()->empty());
}

TEST_F(DownloadServiceTest, RegisteringWithCancelledPreparesWithoutDownloading) {
    const std::string content = test::Pattern(300'000, 9);
    server_.Put("c.bin", content);
    WriteAll(PathOf("complete.bin"), content);
    const auto list = Run({Task("/files/", "c.bin", 300'000, Status::Cancelled),
                           Task("/files/", "complete.bin", 300'000, Status::Cancelled)});
    EXPECT_EQ(list[0].status, Status::Cancelled);
    // Registering also looks at the disk: a file that already has its full size becomes Success
    // although Cancelled was asked for.
    EXPECT_EQ(list[1].status, Status::Success);
    EXPECT_EQ(list[1].currentSize, 300'000);
    EXPECT_TRUE(server_.Hits().empty());
    // Then downloading the registered copies.
    const auto again = Run({Task("/files/", "c.bin", 300'000), Task("/files/", "complete.bin", 300'000)});
    EXPECT_EQ(again[0].status, Status::Success);
    EXPECT_EQ(again[1].status, Status::Success);
    // Hits add up over the whole test, so one hit means that the registration sent no request and
    // the later batch sent exactly one.
    EXPECT_EQ(HitsOn("/files/c.bin"), 1u);
    EXPECT_EQ(HitsOn("/files/complete.bin"), 0u);
    // Clear forgets them.
    const auto cleared = Run({Task("/files/", "c.bin", 300'000, Status::Clear)});
    // The file had finished, so nothing has to be stopped and the batch itself already ends as
    // Clear.
    EXPECT_EQ(cleared[0].status, Status::Clear);
}

TEST_F(DownloadServiceTest, CancelAndClearStopARunningDownloadAtTheNextBlock) {
    // The size and the slow route keep the download running until the stop request arrives.
    server_.Put("d1.bin", std::string(200'000'000, 'd'));
    server_.Put("d2.bin", std::string(200'000'000, 'd'));
    for (const Status stop : {Status::Cancelled, Status::Clear}) {
        // Each pass uses its own file, so the second finds neither a part on disk nor an entry
        // left by the first.
        const std::string name = stop == Status::Cancelled ? "d1.bin" : "d2.bin";
        PendingBatch running = DownloadService::SetDownloadTaskAsync({Task("/drip/", name, 200'000'000)});
        std::vector<DownloadFileTask> probe = {Task("/drip/", name, 200'000'000)};
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            DownloadService::GetDownloadProgress(probe);
            // Waiting for a first byte makes sure the stop hits a download in progress with data
            // to keep. The deadline turns a hang into a failed check below.
            if ((probe[0].status == Status::Downloading && probe[0].currentSize > 0) ||
                std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(1ms);  // leave the registry to the worker
        }
        ASSERT_EQ(probe[0].status, Status::Downloading);
        EXPECT_FALSE(running.IsCompleted());

        // The stop is a batch of its own for the same file, so two batches now wait on one
        // download and both must settle.
        const auto stopped = Run({Task("/drip/", name, 200'000'000, stop)});
        ASSERT_TRUE(running.WaitFor(30s));
        // The running batch settles when the worker reports the stop. The worker reports a
        // stopped download Cancelled, and for a clear then forgets it (Clear): the stopping
        // batch gives whichever of the two the registry holds when it looks, which a loaded
        // machine can make either.
        EXPECT_EQ(running.Result()->at(0).status, Status::Cancelled);
        if (stop == Status::Cancelled) {
            EXPECT_EQ(stopped[0].status, Status::Cancelled);
        } else {
            EXPECT_TRUE(stopped[0].status == Status::Cancelled || stopped[0].status == Status::Clear)
                << int(stopped[0].status);
        }
        EXPECT_TRUE(fs::exists(PathOf(name)));  // the part stays for a later attempt
        if (stop == Status::Clear) {
            // ... and a clear then makes the service forget the file.
            const auto until = std::chrono::steady_clock::now() + 20s;
            // The clear may take effect after both batches have settled, so the status is polled
            // instead of checked once.
            for (;;) {
                DownloadService::GetDownloadProgress(probe);
                if (probe[0].status == Status::Clear || std::chrono::steady_clock::now() >= until) break;
                std::this_thread::sleep_for(1ms);
            }
            EXPECT_EQ(probe[0].status, Status::Clear);
            // A forgotten file reports 0 bytes even though its part is still on disk.
            EXPECT_EQ(probe[0].currentSize, 0);
        }
    }
}

}  // namespace
}  // namespace stalwyn
