/*
 * Turns the argument list into HostOptions and supplies the usage text and the default data
 * folder. An optional leading mode word is read first, and it decides which flags the single pass
 * over the remaining arguments accepts. The first bad argument ends the pass with an error text,
 * so the options may then be partly filled; success is an empty optional, and options not named
 * keep the values they came with.
 */
#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace stalwyn::host {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be the number: "12x" stops at the x and is refused, though 12 has
    // already been stored. Empty and overflowing text fail through ec.
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* HostUsage() {
    return "usage: stalwyn [--content DIR] [--data DIR] [--frames N] [--fixed-step S] [--platform NAME]\n"
           "               [--server URL] [--quiet]\n"
           "       stalwyn script FILE.lua [same options]\n"
           "       stalwyn update [--version-file FILE] [--retries N] [--content DIR] [--data DIR]\n"
           "  script FILE.lua   run the client with FILE as its entry module in place of \"luamain\";\n"
           "                    it runs until the script calls Application.Quit() or --frames N\n"
           "  update            bring the content up to date from the version servers of the app's\n"
           "                    initial version file (StreamingAssets/gamedata/main/version.json)\n"
           "                    or of --version-file FILE, showing every step; exits 0 when current\n"
           "  --retries N       update: retries of a failed step before giving up (default 3)\n"
           "  --content DIR     app package to run (default: the bundled sample content)\n"
           "  --data DIR        persistent data folder (default: $XDG_DATA_HOME/stalwyn)\n"
           "  --frames N        stop after N frames (default: run until the client quits)\n"
           "  --fixed-step S    advance S seconds per frame instead of the real clock; each frame\n"
           "                    waits for the background work due at it, so runs repeat exactly\n"
           "  --platform NAME   android, ios, editor or linux (default: linux)\n"
           "  --server URL      check in at URL (http or https) and patch package \"Main\" from the\n"
           "                    content host the reply names (stalwyn_content_server); the content\n"
           "                    host keeps one folder per device platform: use android or ios\n"
           "  --quiet           show only the host's own lines (\"stalwyn: ...\") and the scripts'\n"
           "                    output; the engine and client log lines still go to the log files\n"
           "exit status: 0 done; 1 failed (script error, client could not start, broken content,\n"
           "  failed update, hung background work); 2 bad command line; 3 frame limit reached\n"
           "  before the scripts' first update; 130 update interrupted\n";
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the folder
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/stalwyn";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/stalwyn";
    return "./stalwyn-data";
}

std::optional<std::string> ParseHostOptions(const std::vector<std::string>& args, HostOptions& out) {
    size_t i = 0;
    if (!args.empty() && args[0] == "script") {
        // A leading dash means the file was left out, as in "script --quiet".
        if (args.size() < 2 || args[1].empty() || args[1][0] == '-') return "script takes a Lua file";
        out.scriptFile = args[1];
        i = 2;
    } else if (!args.empty() && args[0] == "update") {
        out.update = true;
        i = 1;
    }
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        // Steps i onto the value, and the loop's own increment then passes it: for "--frames 5" at
        // i = 0, this returns args[1] and the loop continues at 2.
        if (i + 1 >= args.size()) return std::nullopt;
        (void)flag;
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        // Stays bound to the flag after value() moves i, so error texts still name the flag.
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            // Parsing goes on, so a bad argument after the help flag is still reported.
            out.help = true;
        } else if (a == "--quiet") {
            out.quiet = true;
        } else if (out.update && (a == "--version-file" || a == "--retries")) {
            // Outside update mode these two flags fall through to the unknown-argument error, as
            // --server does inside it.
            auto v = value(a);
            if (!v) return a + " needs a value";
            if (a == "--version-file") {
                if (v->empty()) return "--version-file needs a file";
                out.versionFile = *v;
            } else if (!ParseNumber(*v, out.retries) || out.retries < 0 || out.retries > 1000) {
                return "--retries needs a whole number in [0, 1000], got '" + *v + "'";
            }
        } else if (!out.update && a == "--server") {
            const auto v = value(a);
            if (!v) return a + " needs a value";
            if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
                return "--server needs an http or https address, got '" + *v + "'";
            // Trailing slashes are dropped because the check-in request appends "/checkin/" to
            // this base.
            out.server = *v;
            while (!out.server.empty() && out.server.back() == '/') out.server.pop_back();
        } else if (a == "--content" || a == "--data" || a == "--frames" || a == "--fixed-step" ||
                   a == "--platform") {
            auto v = value(a);
            if (!v) return a + " needs a value";
            if (a == "--content") {
                out.contentDir = *v;
            } else if (a == "--data") {
                out.dataDir = *v;
            } else if (a == "--frames") {
                long long n = 0;
                // Zero is valid: the frame loop then ends before its first step.
                if (!ParseNumber(*v, n) || n < 0) return "--frames needs a whole number >= 0, got '" + *v + "'";
                out.frames = n;
            } else if (a == "--fixed-step") {
                float s = 0;
                // from_chars also reads "nan", which would pass both range comparisons, so
                // finiteness is tested separately.
                if (!ParseNumber(*v, s) || !std::isfinite(s) || s <= 0 || s > 10)
                    return "--fixed-step needs seconds in (0, 10], got '" + *v + "'";
                out.fixedStep = s;
            } else {
                // PlatformFromName treats unknown names as linux, so a misspelling has to be
                // caught here. That --server needs android or ios is checked later in Client::Run,
                // which lets the two flags come in either order.
                if (*v != "android" && *v != "ios" && *v != "editor" && *v != "linux")
                    return "--platform must be android, ios, editor or linux, got '" + *v + "'";
                out.platform = *v;
            }
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    return std::nullopt;
}

}  // namespace stalwyn::host
