#include "platform/pkg/bundles/FileFetch.h"

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/device/AtomicFile.h"
#include "platform/engine/Time.h"
#include "platform/pkg/manifest/Sha256.h"
#include "platform/web/WebRequest.h"

namespace stalwyn::pkg {

namespace fs = std::filesystem;

struct FileFetch::Attempt {
    std::atomic<bool> done{false};
    // Written by the worker before `done`, read by the main thread after it.
    bool ok = false;
    std::string error;
    std::vector<uint8_t> bytes;
};

namespace {

std::string WriteChecked(const fs::path& target, const std::vector<uint8_t>& data) {
    // A cached bundle is checked against its size and hash before use, so a power loss costs at
    // most one more download; a kill leaves the old file or the new one.
    const std::string error = engine::AtomicFile::Replace(
        target.string(),
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
        engine::AtomicFile::Durability::Process);
    return error.empty() ? std::string() : "cannot store " + target.string() + ": " + error;
}

}  // namespace

bool FileFetch::IsWebUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

FileFetch::FileFetch(std::shared_ptr<const RemoteServices> remote, std::string fileName,
                     Options options)
    : remote_(std::move(remote)), fileName_(std::move(fileName)), options_(std::move(options)) {
    if (options_.attempts < 1) options_.attempts = 1;
}

FileFetch::~FileFetch() {
    Cancel();
}

void FileFetch::Start() {
    if (started_) return;
    started_ = true;
    StartAttempt();
}

void FileFetch::StartAttempt() {
    const std::string url =
        (remote_ ? remote_->UrlForAttempt(fileName_, attempt_) : fileName_) + options_.query;
    ++attempt_;
    auto attempt = std::make_shared<Attempt>();
    current_ = attempt;
    attemptStarted_ = engine::Time::realtimeSinceStartup();
    if (!IsWebUrl(url)) {
        // Content hosts are web servers; a host text naming a local path or another scheme must
        // not turn a download into a read of local files.
        attempt->error = url + ": not an http(s) URL";
        attempt->done.store(true, std::memory_order_release);
        request_.reset();
        return;
    }
    request_ = web::WebRequest::Get(url);
    // A body longer than the expected size fails the check anyway; it is never held whole.
    if (options_.check.size >= 0)
        request_->setMaxBodyBytes(static_cast<uint64_t>(options_.check.size));
    auto op = request_->SendWebRequest();
    web::WebRequestAsyncOperation* rawOp = op.get();
    op->OnCompleted([attempt, rawOp, url, check = options_.check, storeAs = options_.storeAs,
                     keep = options_.keepBytes] {
        auto request = rawOp->webRequest();
        if (!request) {
            attempt->error = url + ": aborted";
        } else if (request->result() != web::WebRequestResult::Success) {
            attempt->error = url + ": " + request->error();
        } else {
            const auto& data = request->data();
            if (check.size >= 0 && static_cast<int64_t>(data.size()) != check.size) {
                attempt->error = url + ": size mismatch: expected " + std::to_string(check.size) +
                                 " bytes, got " + std::to_string(data.size());
            } else if (!check.sha256.empty() && Sha256::Hex(data) != check.sha256) {
                attempt->error = url + ": SHA-256 mismatch";
            } else {
                std::string stored = storeAs ? WriteChecked(*storeAs, data) : std::string();
                if (!stored.empty()) {
                    attempt->error = stored;
                } else {
                    attempt->ok = true;
                    if (keep) attempt->bytes = data;
                }
            }
        }
        attempt->done.store(true, std::memory_order_release);
    });
}

void FileFetch::Update() {
    if (!started_ || done_ || !current_) return;
    if (!current_->done.load(std::memory_order_acquire)) {
        if (options_.timeoutSeconds <= 0 ||
            engine::Time::realtimeSinceStartup() - attemptStarted_ < options_.timeoutSeconds)
            return;
        // Disposing joins the transfer; its completion then reports the abort.
        request_->Dispose();
        if (!current_->ok)
            current_->error = request_->url() + ": timed out after " +
                              std::to_string(static_cast<int>(options_.timeoutSeconds)) + " s";
    }
    auto attempt = std::move(current_);
    request_.reset();
    if (attempt->ok) {
        ok_ = true;
        done_ = true;
        bytes_ = std::move(attempt->bytes);
        return;
    }
    error_ = attempt->error;
    if (attempt_ < options_.attempts) {
        StartAttempt();
        return;
    }
    done_ = true;
}

void FileFetch::WaitForCompletion() {
    Start();
    while (!done_) {
        Update();
        if (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FileFetch::Cancel() {
    if (request_) request_->Dispose();
    request_.reset();
    if (!done_ && started_) {
        done_ = true;
        ok_ = false;
        if (error_.empty()) error_ = fileName_ + ": cancelled";
    }
    current_.reset();
}

}  // namespace stalwyn::pkg
