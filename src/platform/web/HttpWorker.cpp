#include "platform/web/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>

namespace stalwyn::web {

namespace {
// Reset easy handles kept for later jobs; more than a client runs at once is only memory.
constexpr size_t kMaxIdleEasies = 16;
}  // namespace

std::shared_ptr<HttpWorker> HttpWorker::Start() {
    auto worker = std::make_shared<HttpWorker>(PrivateTag{});
    // The thread holds the worker until it ends, so a worker stopped from its own thread (a job's
    // end dropping the last client) finishes its turn on a live object.
    worker->thread_ = std::thread([self = worker] { self->Run(); });
    return worker;
}

HttpWorker::HttpWorker(PrivateTag) : multi_(curl_multi_init()) {}

HttpWorker::~HttpWorker() {
    for (void* easy : idleEasies_) curl_easy_cleanup(static_cast<CURL*>(easy));
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    if (!thread_.joinable()) return;
    if (OnWorkerThread()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

void HttpWorker::Submit(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    Wake();
}

void HttpWorker::Wake() {
    if (multi_ != nullptr) {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    } else {
        std::lock_guard lock(mutex_);
        work_.notify_all();
    }
}

void HttpWorker::WaitUntilEnded(const Job& job) {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&job] { return job.ended_; });
}

void* HttpWorker::TakeEasy() {
    if (idleEasies_.empty()) return curl_easy_init();
    void* easy = idleEasies_.back();
    idleEasies_.pop_back();
    return easy;
}

void HttpWorker::Finish(Active& active, int code) {
    auto* easy = static_cast<CURL*>(active.easy);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    // Off the client's share before the job ends: its end may drop the last client, share and all.
    curl_easy_setopt(easy, CURLOPT_SHARE, nullptr);
    active.job->End(easy, code);
    // Resetting keeps the handle's caches; the connection itself stays in the multi handle's.
    curl_easy_reset(easy);
    if (idleEasies_.size() < kMaxIdleEasies) {
        idleEasies_.push_back(easy);
    } else {
        curl_easy_cleanup(easy);
    }
    MarkEnded(*active.job);
    active.job.reset();
}

void HttpWorker::MarkEnded(Job& job) {
    {
        std::lock_guard lock(mutex_);
        job.ended_ = true;
    }
    ended_.notify_all();
}

void HttpWorker::Run() {
    threadId_.store(std::this_thread::get_id());
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::deque<std::shared_ptr<Job>> arrived;
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            arrived.swap(queue_);
            stopping = stop_;
        }
        for (auto& job : arrived) {
            if (stopping) job->Cancel();
            void* easy = multi != nullptr ? TakeEasy() : nullptr;
            if (easy == nullptr) {
                // Without handles the job cannot even begin: it ends as a failure at once.
                job->End(nullptr, CURLE_FAILED_INIT);
                MarkEnded(*job);
                continue;
            }
            if (!job->Begin(easy)) {
                curl_easy_reset(static_cast<CURL*>(easy));
                idleEasies_.push_back(easy);
                MarkEnded(*job);
                continue;
            }
            curl_multi_add_handle(multi, static_cast<CURL*>(easy));
            active_.push_back({std::move(job), easy});
        }

        if (!active_.empty()) {
            int running = 0;
            const bool failed = curl_multi_perform(multi, &running) != CURLM_OK;
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                const auto it = std::find_if(active_.begin(), active_.end(), [msg](const Active& a) {
                    return a.easy == msg->easy_handle;
                });
                if (it == active_.end()) continue;
                const int code = msg->data.result;
                Active done = std::move(*it);
                active_.erase(it);
                Finish(done, code);
            }
            // Cancelled jobs end now, as do all of them when the multi handle itself failed or the
            // worker is stopping.
            for (size_t i = 0; i < active_.size();) {
                if (failed || stopping || active_[i].job->cancelled()) {
                    Active done = std::move(active_[i]);
                    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
                    if (stopping) done.job->Cancel();
                    Finish(done, failed && !done.job->cancelled() ? CURLE_FAILED_INIT
                                                                  : CURLE_ABORTED_BY_CALLBACK);
                } else {
                    ++i;
                }
            }
        }

        if (stopping && active_.empty()) {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            continue;
        }
        // Sleeps until a socket is ready, libcurl's next timer, or a Wake.
        if (multi != nullptr) {
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        } else {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        }
    }
}

}  // namespace stalwyn::web
