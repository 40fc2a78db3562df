// The HTTP client against libcurl driven directly, on loopback: many small GETs (where the
// hand-over to the client's worker and connection reuse show) and one large download.
//
// The reference does what an asynchronous client must do at the least: the caller hands the
// request to one long-lived worker thread that performs it on a reused easy handle, and waits
// for it to finish the same way the client's caller does.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/HttpClient.h"

namespace {

constexpr size_t kLargeSize = 64 << 20;

class Server {
public:
    Server() {
        // Without it Nagle's algorithm and delayed acknowledgements hold every small answer back.
        server_.set_tcp_nodelay(true);
        server_.Get("/small", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"code\":0,\"msg\":\"ok\"}", "application/json");
        });
        const std::string large(kLargeSize, 'x');
        server_.Get("/large", [large](const httplib::Request&, httplib::Response& res) {
            res.set_content(large, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

Server& TheServer() {
    static Server server;
    return server;
}

void Wait(const std::shared_ptr<stalwyn::web::HttpOperation>& op) {
    while (!op->isDone()) std::this_thread::yield();
}

// The reference keeps the body in memory as the client does.
size_t Sink(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

void BM_ClientSmallGet(benchmark::State& state) {
    const std::string url = TheServer().Url("/small");
    stalwyn::web::HttpClient client;
    for (auto _ : state) {
        auto op = client.Get(url);
        Wait(op);
        benchmark::DoNotOptimize(op->response().data.size());
    }
}
BENCHMARK(BM_ClientSmallGet)->UseRealTime();

// The reference's worker: one thread, one easy handle reused for every request.
class CurlWorker {
public:
    CurlWorker() : easy_(curl_easy_init()), thread_([this] { Run(); }) {
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Sink);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~CurlWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        curl_easy_cleanup(easy_);
    }
    /// Starts a GET on the worker; done() turns true once its body is in memory.
    void Get(const std::string& url) {
        done_.store(false);
        {
            std::lock_guard lock(mutex_);
            url_ = url;
            pending_ = true;
        }
        wake_.notify_one();
    }
    bool done() const { return done_.load(); }
    const std::vector<char>& body() const { return body_; }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stop_; });
            if (stop_) return;
            pending_ = false;
            curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
            lock.unlock();
            body_.clear();
            body_.shrink_to_fit();
            curl_easy_perform(easy_);
            done_.store(true);
            lock.lock();
        }
    }

    CURL* easy_;
    std::vector<char> body_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string url_;
    bool pending_ = false;
    bool stop_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

void BM_CurlSmallGet(benchmark::State& state) {
    const std::string url = TheServer().Url("/small");
    CurlWorker worker;
    for (auto _ : state) {
        worker.Get(url);
        while (!worker.done()) std::this_thread::yield();
        benchmark::DoNotOptimize(worker.body().data());
    }
}
BENCHMARK(BM_CurlSmallGet)->UseRealTime();

void BM_ClientLargeGet(benchmark::State& state) {
    const std::string url = TheServer().Url("/large");
    stalwyn::web::HttpClient client;
    for (auto _ : state) {
        auto op = client.Get(url);
        Wait(op);
        benchmark::DoNotOptimize(op->response().data.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeSize));
}
BENCHMARK(BM_ClientLargeGet)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CurlLargeGet(benchmark::State& state) {
    const std::string url = TheServer().Url("/large");
    CurlWorker worker;
    for (auto _ : state) {
        worker.Get(url);
        while (!worker.done()) std::this_thread::yield();
        benchmark::DoNotOptimize(worker.body().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeSize));
}
BENCHMARK(BM_CurlLargeGet)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
