#pragma once
// Command line of the headless host.
#include <optional>
#include <string>
#include <vector>

namespace stalwyn::host {

struct HostOptions {
    std::string contentDir;           // app package: StreamingAssets/, scenes/, ...
    std::string dataDir;              // persistent data folder (created when missing)
    std::optional<long long> frames;  // run this many frames, else until the client quits
    std::optional<float> fixedStep;   // seconds per frame; else a real clock at the target rate
    std::string platform = "linux";   // android, ios, editor, linux
    std::string scriptFile;           // "script FILE.lua": FILE is the entry module instead of "luamain"
    bool update = false;              // "update": bring the content up to date, then exit
    std::string versionFile;          // update: initial version file of "main" to update from
    int retries = 3;                  // update: retries of a failed step before giving up
    std::string server;               // check-in service and content host base, e.g. http://127.0.0.1:8080
    bool quiet = false;               // the terminal shows the host's lines only; logs still go to files
    bool help = false;
};

/// Parses argv (without the program name). Returns an error text on bad input.
std::optional<std::string> ParseHostOptions(const std::vector<std::string>& args, HostOptions& out);

const char* HostUsage();

/// Default persistent data folder: $XDG_DATA_HOME/stalwyn, else ~/.local/share/stalwyn.
std::string DefaultDataDir();

}  // namespace stalwyn::host
