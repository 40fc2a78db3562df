// stalwyn_content_server: the check-in service and the content host for a client on one machine.
//
//   stalwyn_content_server --packages <folder> [--port N] [--reply FILE] [--fail-checkins N]
//
// <folder> holds one folder per package as stalwyn_pkgpack writes it (<folder>/Main/Main.version,
// the manifests, the bundle files). The server answers
//   GET /checkin/?request=...                  the check-in reply
//   GET /res/<platform>/<package>/<version>/<file>   <folder>/<package>/<file>
// The reply is FILE as it stands, with every "{server}" replaced by the server's own address;
// without --reply it is a reply that points the client at this server's content in host mode
// at the newest version of package "Main". --fail-checkins N answers the first N check-ins with
// a server error, so a client's retry can be seen. Port 0 (the default) takes a free port; the
// first line on stdout is "listening on http://127.0.0.1:<port>". Every request is written to
// stdout as one line: the method and the path (never the query: it carries the device's record).
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/device/ConfinedPath.h"

namespace fs = std::filesystem;

namespace {

httplib::Server* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->stop();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: stalwyn_content_server --packages <folder> [--port N] [--reply FILE] [--fail-checkins N]\n");
    return 2;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A plain file name: what a package, platform or bundle file is called; nothing that climbs.
bool PlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

std::string DefaultReply(const std::string& version) {
    nlohmann::json data = {{"isShowLog", 0},          {"isShowGM", 0},        {"isPopOutLog", 0},
                           {"serverListURL", ""},     {"isShowAPM", 0},       {"sysNoticeURL", ""},
                           {"resVersion", version},   {"resMode", 2},         {"isShowGuide", 1},
                           {"clientResServerURL", "{server}/res"}, {"subChannelId", 0},
                           {"gatewayUrl", ""},        {"isEnableTrack", 0}};
    return nlohmann::json{{"code", 0}, {"msg", "ok"}, {"data", data}}.dump(2);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string packages, replyFile;
    int port = 0;
    int failCheckins = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        try {
            if (arg == "--packages") packages = value();
            else if (arg == "--reply") replyFile = value();
            else if (arg == "--port") port = std::stoi(value());
            else if (arg == "--fail-checkins") failCheckins = std::stoi(value());
            else return Usage();
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (packages.empty() || port < 0 || port > 65535 || failCheckins < 0) return Usage();
    std::error_code ec;
    const fs::path root = fs::canonical(packages, ec);
    if (ec || !fs::is_directory(root)) {
        std::fprintf(stderr, "stalwyn_content_server: no package folder '%s'\n", packages.c_str());
        return 1;
    }
    std::string replyTemplate;
    if (!replyFile.empty()) {
        auto text = ReadFile(replyFile);
        if (!text) {
            std::fprintf(stderr, "stalwyn_content_server: cannot read reply '%s'\n", replyFile.c_str());
            return 1;
        }
        replyTemplate = *text;
    } else {
        auto version = ReadFile(root / "Main" / "Main.version");
        if (!version) {
            std::fprintf(stderr, "stalwyn_content_server: %s/Main/Main.version is missing\n", root.c_str());
            return 1;
        }
        while (!version->empty() && (version->back() == '\n' || version->back() == '\r')) version->pop_back();
        replyTemplate = DefaultReply(*version);
    }

    httplib::Server server;
    std::mutex out;
    auto logLine = [&out](const std::string& line) {
        std::lock_guard lock(out);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    std::string base;
    std::atomic<int> checkinsLeftToFail{failCheckins};

    server.Get("/checkin/", [&](const httplib::Request& req, httplib::Response& res) {
        logLine("GET /checkin/");
        if (checkinsLeftToFail.fetch_sub(1) > 0) {
            res.status = 503;
            res.set_content("check-in unavailable", "text/plain");
            return;
        }
        (void)req;
        res.set_content(Replace(replyTemplate, "{server}", base), "application/json");
    });
    server.Get(R"(/res/([^/]+)/([^/]+)/([^/]+)/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string platform = req.matches[1], package = req.matches[2], version = req.matches[3],
                          file = req.matches[4];
        logLine("GET " + req.path);
        if (!PlainName(platform) || !PlainName(package) || !PlainName(version) || !PlainName(file)) {
            res.status = 400;
            return;
        }
        const auto path = stalwyn::engine::ConfinedPath::Beneath(root.string(), package + "/" + file);
        std::optional<std::string> bytes = path ? ReadFile(*path) : std::nullopt;
        if (!bytes || !fs::is_regular_file(*path)) {
            res.status = 404;
            return;
        }
        res.set_content(std::move(*bytes), "application/octet-stream");
    });
    server.set_error_handler([&](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 404 && req.path.rfind("/res/", 0) != 0) logLine("GET " + req.path + " (unknown)");
    });

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "stalwyn_content_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    base = "http://127.0.0.1:" + std::to_string(bound);
    logLine("listening on " + base);
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.listen_after_bind();
    g_server = nullptr;
    return 0;
}
