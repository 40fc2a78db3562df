#pragma once
// A tracking endpoint on 127.0.0.1 for tests: counts the posted records by their step id.
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/web/LocalHttpServer.h"

namespace stalwyn::test {

/// Where the tracking posts go: counts them by step id.
class TrackingSink {
public:
    TrackingSink() {
        server_.server().Post("/track", [this](const httplib::Request& req, httplib::Response& res) {
            int step = 0;
            try {
                step = nlohmann::json::parse(req.body).at("stepid").get<int>();
            } catch (const std::exception&) {
                step = -1;
            }
            {
                std::lock_guard lock(mutex_);
                ++counts_[step];
            }
            res.set_content("{}", "application/json");
        });
        // One post per connection: a kept-alive one would hold the server's stop for seconds.
        server_.server().set_keep_alive_max_count(1);
        server_.Start();
    }
    std::string Url() const { return server_.Url("/track"); }
    std::map<int, int> counts() {
        std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    LocalHttpServer server_;
    std::mutex mutex_;
    std::map<int, int> counts_;
};

}  // namespace stalwyn::test
