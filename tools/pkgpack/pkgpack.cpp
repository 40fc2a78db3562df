// stalwyn_pkgpack: builds one version of an asset package from a source folder.
//
//   stalwyn_pkgpack --version <version> <source folder> <output folder>
//
// The source folder holds "pack.json" and the assets below "assets/" (docs/CONTENT.md). The output
// folder receives the bundle files, the manifest, its hash file and the version file; it can be
// served as it is by the content host, or copied into the app package's built-in folder.
//
// Every asset is read first with the readers the client loads it with (node trees, sequences,
// profiles, data assets, ...); one the client would refuse stops the build, naming the file, the
// place in it and the reason. The assets a node tree names on its object fields are found among
// the package's own files and read as the client reads them (a missing one, or one of another
// class, stops the build too).
#include <cstdio>
#include <exception>
#include <string>

#include "client/ContentReaders.h"
#include "platform/pkg/manifest/PackageBuilder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: stalwyn_pkgpack --version <version> <source folder> <output folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string version;
    std::string source;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version" && i + 1 < argc)
            version = argv[++i];
        else if (source.empty())
            source = arg;
        else if (output.empty())
            output = arg;
        else
            return Usage();
    }
    if (version.empty() || source.empty() || output.empty()) return Usage();
    try {
        stalwyn::InstallContentReaders();
        const auto built = stalwyn::pkg::PackageBuilder::Build(source, version, &stalwyn::CheckContent);
        stalwyn::pkg::PackageBuilder::Write(built, output);
        const auto& m = built.manifest;
        std::printf("%s %s: %zu assets in %zu bundles -> %s\n", m.packageName().c_str(),
                    m.packageVersion().c_str(), m.assets().size(), m.bundles().size(),
                    output.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stalwyn_pkgpack: %s\n", e.what());
        return 1;
    }
}
