/*
 * Gives each kind of download fault its own route, so a test picks the behaviour through the URL
 * and the file through the name stored with Put. Handlers run on the HTTP server's threads and
 * share the files, the recorded requests and the release flags with the test thread under one
 * mutex. A request is recorded before it is answered, so it shows up in Hits even when its
 * transfer fails. Destruction first wakes the handlers that wait and then stops the server.
 */
#pragma once
// A local content server for the download tests, on 127.0.0.1 with an ephemeral port. Files are
// served under several routes that each misbehave in one way:
//   /files/NAME       with range support
//   /norange/NAME     ignoring ranges (always the whole file, 200)
//   /badrange/NAME    a 206 whose Content-Range starts at 0 whatever was asked
//   /truncated/NAME   declares the whole length, sends half and closes
//   /chunked/NAME     no declared length
//   /long/NAME        ignores ranges and sends the file twice
//   /drip/NAME        declares the length and sends 4 KiB blocks until the client goes away
//   /stall/NAME       sends the first 1000 bytes, then nothing until Release or shutdown
//   /fail/NAME        500
//   /flaky/NAME       the first request cut off after half the file, later ones served
//   /hang/NAME        no answer until shutdown
//   /redirect/NAME    302 to /files/NAME;  /redirect-file: 302 to a file: URL
//   /status/CODE      that status
// Every request is recorded with its Range header.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/LocalHttpServer.h"

namespace stalwyn::test {

class PatchServer {
public:
    struct Hit {
        std::string path;
        std::string range;  // the Range header, "" for none
    };

    // The handlers capture this, so they are registered first and the server starts last, when the
    // members they use exist.
    PatchServer() {
        auto& s = http_.server();
        // One request per connection, so a reply that was cut off or stalled cannot affect a later
        // request on the same connection.
        s.set_keep_alive_max_count(1);
        s.Get("/files/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            if (!Serve(req, res)) return;
        });
        s.Get("/norange/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // httplib parses the Range header before the handler runs and would cut the content to
            // it. Clearing the parsed ranges makes it send the whole body; the request is handed
            // over as const, hence the cast.
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
            Serve(req, res);
        });
        s.Get("/badrange/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string body = File(req.matches[1]);
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 206;
            // For a 10-byte file this reads "bytes 0-9/10", even if the client asked to resume at
            // byte 4.
            res.set_header("Content-Range", "bytes 0-" + std::to_string(body.size() - 1) + "/" +
                                                std::to_string(body.size()));
            res.set_content(body, "application/octet-stream");
        });
        s.Get("/truncated/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string body = File(req.matches[1]);
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         // For 1000 bytes, the first call at offset 0 sends 500;
                                         // the next one, at offset 500, returns false, which ends
                                         // the transfer 500 bytes short of the declared length.
                                         if (offset >= body.size() / 2) return false;
                                         sink.write(body.data(), body.size() / 2);
                                         return true;
                                     });
        });
        s.Get("/chunked/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string body = File(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [body](size_t offset,
                                                                  httplib::DataSink& sink) {
                // The offset counts the bytes already sent: the first call writes the whole body
                // and the second finds nothing left and ends the stream. An empty file ends at the
                // first call.
                if (offset < body.size()) sink.write(body.data() + offset, body.size() - offset);
                else sink.done();
                return true;
            });
        });
        s.Get("/long/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string body = File(req.matches[1]);
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
            // The declared length covers both copies: 10 stored bytes arrive as a complete reply
            // of 20.
            res.set_content(body + body, "application/octet-stream");
        });
        s.Get("/drip/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // Only the length of the stored file is used; the bytes sent are all 'd'.
            const size_t length = File(req.matches[1]).size();
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
            res.set_content_provider(length, "application/octet-stream",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         if (stopping_) return false;
                                         const std::string block(4096, 'd');
                                         // The pause limits the rate to about 2 MB per second,
                                         // 4096 bytes every 2 ms, so a test has time to act during
                                         // the transfer.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                         return sink.write(block.data(), block.size());
                                     });
        });
        s.Get("/stall/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string body = File(req.matches[1]);
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
            res.set_content_provider(
                body.size(), "application/octet-stream",
                [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                    // A file of 1000 bytes or fewer is complete after this write and never stalls.
                    if (offset == 0) return sink.write(body.data(), std::min<size_t>(1000, body.size()));
                    std::unique_lock lock(mutex_);
                    // The predicate is checked before waiting, so a request that comes after
                    // ReleaseStall goes straight through.
                    released_.wait(lock, [this] { return stopping_ || stallReleased_; });
                    if (stopping_) return false;
                    return sink.write(body.data() + offset, body.size() - offset);
                });
        });
        s.Get("/fail/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = 500;
        });
        // The first request of a name is cut off after half the file; later ones are served.
        s.Get("/flaky/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            const std::string name = req.matches[1];
            bool first = false;
            {
                std::lock_guard lock(mutex_);
                // insert reports true just for a name not seen before. Testing and marking in one
                // step under the lock means that two simultaneous requests cannot both count as
                // the first.
                first = flakySeen_.insert(name).second;
            }
            if (!first) {
                Serve(req, res);
                return;
            }
            const std::string body = File(name);
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= body.size() / 2) return false;
                                         sink.write(body.data(), body.size() / 2);
                                         return true;
                                     });
        });
        // No answer at all until shutdown.
        s.Get("/hang/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return stopping_.load(); });
            res.status = 503;
        });
        s.Get("/redirect/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_redirect(http_.Url("/files/" + std::string(req.matches[1])));
        });
        s.Get("/redirect-file", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/status/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = std::stoi(req.matches[1]);
            res.set_content("status", "text/plain");
        });
        http_.Start();
    }
    ~PatchServer() {
        {
            // The flag is atomic, yet it is set under the mutex: otherwise a handler that had
            // checked it but was not yet waiting would miss the notification and sleep on.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        // Stops the server while the other members still exist. http_ is declared first and so
        // destroyed last, after the mutex and the maps its handlers use.
        http_.Stop();
    }

    void Put(const std::string& name, std::string content) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(content);
    }
    std::string Url(const std::string& path) const { return http_.Url(path); }
    std::vector<Hit> Hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }
    void ReleaseStall() {
        {
            std::lock_guard lock(mutex_);
            stallReleased_ = true;
        }
        released_.notify_all();
    }

private:
    // Gives an empty string for an unknown name, where Serve answers 404. Both take mutex_, so the
    // caller must not hold it.
    std::string File(const std::string& name) {
        std::lock_guard lock(mutex_);
        const auto found = files_.find(name);
        return found == files_.end() ? std::string() : found->second;
    }
    bool Serve(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        std::lock_guard lock(mutex_);
        const auto found = files_.find(name);
        if (found == files_.end()) {
            res.status = 404;
            return false;
        }
        // Leaves the parsed ranges in place, so httplib cuts the content to them; /norange clears
        // them before coming here.
        res.set_content(found->second, "application/octet-stream");
        return true;
    }
    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        hits_.push_back({req.path, req.get_header_value("Range")});
    }

    LocalHttpServer http_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::string> files_;
    std::vector<Hit> hits_;
    std::atomic<bool> stopping_{false};
    // Stays true once set, and is read and written under mutex_.
    bool stallReleased_ = false;
    std::set<std::string> flakySeen_;
};

/// Deterministic content of `size` bytes.
inline std::string Pattern(size_t size, unsigned seed = 1) {
    std::string text(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        // Takes the top 8 bits, since the low bits of such a generator repeat after short periods.
        text[i] = static_cast<char>(x >> 24);
    }
    return text;
}

}  // namespace stalwyn::test
