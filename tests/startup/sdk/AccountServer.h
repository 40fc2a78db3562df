/*
 * Answers the e-mail client's requests from an in-memory user table, so tests can run registration
 * and login over real HTTP. Route() wraps an answer function in the shared work: it takes the
 * lock, decodes the query, records it and sends the reply as JSON. Registration and AddUser() fill
 * the table that the mail check and the login read. A login is checked against the stored hash
 * combined with the current challenge. Two further paths give fixed bad replies and bypass
 * Route(), so they leave no record.
 */
#pragma once
// A small account service on 127.0.0.1 for the e-mail client's tests: e-mail check, registration
// with real-name data, challenge and challenge login, logout. Each request's JSON arrives form
// URL-encoded as the whole query; the server keeps what it was sent.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/web/LocalHttpServer.h"
#include "startup/sdk/account/AccountChecks.h"

namespace stalwyn::test {

class AccountServer {
public:
    struct Seen {
        std::string path, rawQuery;
        nlohmann::json json;
    };

    AccountServer() {
        auto& s = http_.server();
        // One request per connection, so no connection is kept open for a following request.
        s.set_keep_alive_max_count(1);
        Route("/GMServer/mailcheck", [this](const nlohmann::json& q) {
            // A set mailCheckCode overrides the table. Otherwise a known name gives -1001 and an
            // unknown one 1000.
            if (mailCheckCode) return nlohmann::json{{"ret", *mailCheckCode}};
            return nlohmann::json{{"ret", users_.count(q.value("username", "")) ? -1001 : 1000}};
        });
        Route("/GMServer/realname/passportservice", [this](const nlohmann::json& q) {
            users_[q.value("username", "")] = q.value("password", "");
            // Age is text here and a number in the login reply, so a client has to read both
            // forms.
            return nlohmann::json{{"ret", 1102}, {"userid", "u-" + q.value("username", "")}, {"token", "tok-register-secret"},
                                  {"age", "23"}, {"shimingrenzheng", "1"}};
        });
        Route("/GMServer/getchallenge", [this](const nlohmann::json&) {
            return nlohmann::json{{"ret", 1400}, {"challenge", challenge}};
        });
        Route("/GMServer/sdklogin", [this](const nlohmann::json& q) {
            const auto it = users_.find(q.value("username", ""));
            if (it == users_.end()) return nlohmann::json{{"ret", -1501}};
            // The client must send the MD5 of the stored hash followed by the challenge, for
            // example of hash + "c-4711". A wrong value gives -1503, an unknown user -1501.
            if (q.value("password", "") != account::GenerateMD5(it->second + challenge)) return nlohmann::json{{"ret", -1503}};
            return nlohmann::json{{"ret", 1500}, {"userid", "u-" + it->first}, {"token", "tok-login-secret"}, {"age", 31},
                                  {"shimingrenzheng", "0"}};
        });
        s.Get("/GMServer/broken/mailcheck", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        s.Get("/GMServer/garbage/getchallenge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not json", "text/plain");
        });
        // Started last, when the routes are in place.
        http_.Start();
    }

    std::string Base(const std::string& folder = "") const { return http_.Url("/GMServer" + folder); }
    // Returns a copy made under the lock, so the caller can read it while requests still arrive.
    std::vector<Seen> seen() {
        std::lock_guard guard(mutex_);
        return seen_;
    }
    /// Registers a user directly with its password hash.
    void AddUser(const std::string& email, const std::string& hash) {
        std::lock_guard guard(mutex_);
        users_[email] = hash;
    }

    std::optional<int> mailCheckCode;
    std::string challenge = "c-4711";

private:
    void Route(const std::string& path, std::function<nlohmann::json(const nlohmann::json&)> answer) {
        http_.server().Get(path, [this, path, answer](const httplib::Request& req, httplib::Response& res) {
            // Held until the answer is ready, so the answer functions use users_ without locking.
            // They must not lock this mutex themselves, as it is not recursive.
            std::lock_guard guard(mutex_);
            // The whole query is the encoded JSON: take it raw from the target.
            const auto q = req.target.find('?');
            const std::string raw = q == std::string::npos ? "" : req.target.substr(q + 1);
            std::string decoded = httplib::detail::decode_url(raw, true);
            // With exceptions off, bad JSON gives a discarded value, which is still recorded below
            // before the answer is computed.
            auto json = nlohmann::json::parse(decoded, nullptr, false);
            seen_.push_back({path, raw, json});
            res.set_content(answer(json).dump(), "application/json");
        });
    }

    LocalHttpServer http_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::map<std::string, std::string> users_;
};

}  // namespace stalwyn::test
