/*
 * Gives a derived test a running HTTP server with fixed answers by path: successes, an empty body,
 * and the statuses 403, 404 and 500. SetUp registers the routes, lets AddRoutes add more and
 * starts the server last. The handlers run on the server's threads and the test on its own, so the
 * list of requests is guarded by a mutex and handed out as a copy. A test starts a request, steps
 * frames with StepUntil until it has finished, and then looks at Requests or ConsoleHas.
 */
#pragma once
// Shared pieces of the HTTP utility tests: a local server that records every request, and a
// fixture that steps the engine until a condition holds.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "net/NetTestSupport.h"
#include "platform/web/LocalHttpServer.h"

namespace stalwyn::test {

class HttpUtilTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Handlers call this before they fill in the response, so a request is already in the list
        // when the client sees its answer.
        auto record = [this](const httplib::Request& req) {
            std::lock_guard lock(mutex_);
            requests_.push_back(req);
        };
        auto& s = http.server();
        // Connections the clients keep open would hold the server's stop for its keep-alive wait.
        s.set_keep_alive_max_count(1);
        s.Post("/ok", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("{\"code\":0}", "application/json");
        });
        s.Get("/ok", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("{\"code\":0}", "application/json");
        });
        s.Get("/empty", [record](const httplib::Request& req, httplib::Response&) { record(req); });
        s.Post("/oops", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        s.Get("/missing", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = 404;
        });
        s.Post("/forbidden", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = 403;
            // The 403 has an empty body unless the form's key part reads with-body. has_file is
            // asked first because the part may be absent.
            if (req.has_file("key") && req.get_file_value("key").content == "with-body")
                res.set_content("denied", "text/plain");
        });
        s.Post("/api/report", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("report-id", "text/plain");
        });
        s.Post("/upload", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("image-name", "text/plain");
        });
        AddRoutes(s);
        http.Start();
    }
    // SetUp calls this after adding the shared routes and before starting the server, so an
    // override can register routes while nothing is being served yet.
    virtual void AddRoutes(httplib::Server&) {}

    /// Steps frames until done() holds.
    bool StepUntil(const std::function<bool()>& done) {
        return WaitUntil(done, [this] { Step(); });
    }
    /// Steps a few frames, for outcomes that must not happen.
    void Settle(int frames = 30) {
        // With the default of 30 frames and 2 ms after each, an unwanted outcome has at least 60
        // ms to show up.
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<httplib::Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    bool ConsoleHas(const std::string& message) {
        for (const auto& m : ConsoleMessages())
            if (m == message) return true;
        return false;
    }

    LocalHttpServer http;

private:
    std::mutex mutex_;
    std::vector<httplib::Request> requests_;
};

}  // namespace stalwyn::test
