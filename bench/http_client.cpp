// The HTTP client against libcurl driven directly, on loopback: many small GETs (where the
// client's worker thread per request and connection reuse show) and one large download.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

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

// Reference: one easy handle reused on the calling thread, the fastest libcurl allows.
void BM_CurlSmallGet(benchmark::State& state) {
    const std::string url = TheServer().Url("/small");
    CURL* easy = curl_easy_init();
    std::vector<char> body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Sink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        body.shrink_to_fit();
        curl_easy_perform(easy);
        benchmark::DoNotOptimize(body.data());
    }
    curl_easy_cleanup(easy);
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
    CURL* easy = curl_easy_init();
    std::vector<char> body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Sink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        body.shrink_to_fit();
        curl_easy_perform(easy);
        benchmark::DoNotOptimize(body.data());
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeSize));
}
BENCHMARK(BM_CurlLargeGet)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
