// stalwyn: runs the client headless on a content folder.
//
// The host stands where a device build's engine player would: it reads the command line and runs
// the client (ClientRun), in its default form or with a script file as the entry module.
#include <cstdio>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "ExitStatus.h"
#include "HostOptions.h"

using namespace stalwyn;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::HostOptions options;
    if (auto error = host::ParseHostOptions(args, options)) {
        std::fprintf(stderr, "stalwyn: %s\n%s", error->c_str(), host::HostUsage());
        return host::kExitUsage;
    }
    if (options.help) {
        std::fputs(host::HostUsage(), stdout);
        return host::kExitOk;
    }
    if (options.contentDir.empty()) options.contentDir = STALWYN_DEFAULT_CONTENT;
    if (options.dataDir.empty()) options.dataDir = host::DefaultDataDir();
    return host::RunClient(options);
}
