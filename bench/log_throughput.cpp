// Lines per second from producer threads until the bytes are in the files: through Log to the
// application logger, through spdlog's asynchronous logger with two file sinks writing the same
// two lines per message (the reference library), and raw
// write(2) of the same bytes, once per line from each producer and once per batch (the floor).
//
// Each iteration logs kBatch lines split over the producers and waits until all of them have been
// handed to the system, so a logger cannot look fast by only queueing. Log writes every line
// twice: to "applog.txt" and, through the console echo, to "engine.txt"; it is done when both
// files hold the whole batch.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/log/Log.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"

namespace {

constexpr int kBatch = 20000;
const std::string kMessage = "request 1234 finished in 56 ms with status ok";

// A fresh folder for the run's files, removed again at exit: a run writes hundreds of megabytes.
const std::filesystem::path& Folder() {
    struct Made {
        std::filesystem::path path = "/tmp";
        bool made = false;
        Made() {
            char pattern[] = "/tmp/stalwyn-bench-log-XXXXXX";
            if (const char* name = mkdtemp(pattern)) {
                path = name;
                made = true;
            }
        }
        ~Made() {
            std::error_code ignored;
            if (made) std::filesystem::remove_all(path, ignored);
        }
    };
    static const Made folder;
    return folder.path;
}

off_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

template <class Produce>
void RunProducers(int threads, Produce produce) {
    std::vector<std::thread> producers;
    for (int t = 0; t < threads; ++t) {
        producers.emplace_back([&produce, threads, t] {
            for (int i = t; i < kBatch; i += threads) produce(i);
        });
    }
    for (auto& producer : producers) producer.join();
}

void BM_Log(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    static const auto logger = [] {
        stalwyn::engine::Application::SetPersistentDataPath(Folder().string());
        // The console's own echo is the engine's business, not the logging system's.
        stalwyn::engine::Console::SetEchoToStderr(false);
        return stalwyn::Log::OpenLogger<stalwyn::TextLoggerUseByteBuffer>();
    }();
    static const std::string engineTxt = logger->Writer().Path().parent_path() / "engine.txt";
    // "[Info]<time>  Bench  <message>\n" in applog.txt; the same line behind "[Log]<time>  " and
    // followed by a line break in engine.txt.
    const off_t appLine = static_cast<off_t>(
        std::string("[Info]07/03/2026 14:05:09.042  Bench  ").size() + kMessage.size() + 1);
    const off_t engineLine = static_cast<off_t>(std::string("[Log]07/03/2026 14:05:09.042  ").size()) +
                             appLine + 1;
    double produce = 0;
    for (auto _ : state) {
        const off_t before = FileSize(engineTxt);
        const auto t0 = std::chrono::steady_clock::now();
        RunProducers(threads, [](int) { stalwyn::Log::LogInfo("Bench", kMessage); });
        produce += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        logger->Writer().WaitUntilWritten();
        while (FileSize(engineTxt) < before + engineLine * kBatch) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // The part of an iteration the producers spend logging, before waiting for the files.
    state.counters["produce_ms"] = produce / double(state.iterations()) * 1e3;
}

void BM_SpdlogAsync(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    static const std::string appPath = (Folder() / "spdlog.txt").string();
    static const std::string enginePath = (Folder() / "spdlog-engine.txt").string();
    // Two file sinks, as Log writes two files: the application line, and the engine file's line
    // wrapping it (its own prefix in front, a line break behind).
    static const auto logger = [] {
        spdlog::init_thread_pool(8192, 1);
        auto app = std::make_shared<spdlog::sinks::basic_file_sink_mt>(appPath, true);
        app->set_pattern("[%L]%m/%d/%Y %H:%M:%S.%e  Bench  %v");
        auto engine = std::make_shared<spdlog::sinks::basic_file_sink_mt>(enginePath, true);
        engine->set_pattern("[Log]%m/%d/%Y %H:%M:%S.%e  [%L]%m/%d/%Y %H:%M:%S.%e  Bench  %v\n");
        auto made = std::make_shared<spdlog::async_logger>(
            "bench", spdlog::sinks_init_list{app, engine}, spdlog::thread_pool(),
            spdlog::async_overflow_policy::block);
        spdlog::register_logger(made);
        return made;
    }();
    const off_t appLine = static_cast<off_t>(
        std::string("[I]07/03/2026 14:05:09.042  Bench  ").size() + kMessage.size() + 1);
    const off_t engineLine =
        static_cast<off_t>(std::string("[Log]07/03/2026 14:05:09.042  ").size()) + appLine + 1;
    for (auto _ : state) {
        const off_t appBefore = FileSize(appPath), engineBefore = FileSize(enginePath);
        RunProducers(threads, [](int) { logger->info(kMessage); });
        logger->flush();  // queued behind the lines; the files grow once they are written
        while (FileSize(appPath) < appBefore + appLine * kBatch ||
               FileSize(enginePath) < engineBefore + engineLine * kBatch)
            std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

const std::string& RawLine() {
    static const std::string line = "[Info]07/03/2026 14:05:09.042  Bench  " + kMessage + "\n";
    return line;
}

void BM_RawWritePerLine(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const int fd = ::open((Folder() / "raw_line.txt").c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    for (auto _ : state) {
        RunProducers(threads, [fd](int) {
            benchmark::DoNotOptimize(::write(fd, RawLine().data(), RawLine().size()));
        });
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_RawWriteBatched(benchmark::State& state) {
    const int fd = ::open((Folder() / "raw_batch.txt").c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    std::string batch;
    for (int i = 0; i < kBatch; ++i) batch += RawLine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(::write(fd, batch.data(), batch.size()));
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

}  // namespace

BENCHMARK(BM_Log)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpdlogAsync)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWritePerLine)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteBatched)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
