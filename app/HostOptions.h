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
    bool help = false;
};

/// Parses argv (without the program name). Returns an error text on bad input.
std::optional<std::string> ParseHostOptions(const std::vector<std::string>& args, HostOptions& out);

const char* HostUsage();

/// Default persistent data folder: $XDG_DATA_HOME/stalwyn, else ~/.local/share/stalwyn.
std::string DefaultDataDir();

}  // namespace stalwyn::host
