// uipack: builds a UI package file from its readable JSON source.
//
//   stalwyn_uipack SOURCE.json OUTPUT_fui.bytes
//
// The source format and the file layout are in docs/CONTENT.md ("UI packages").
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/ui/package/PackageCodec.h"
#include "platform/ui/package/PackageSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stalwyn_uipack SOURCE.json OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "stalwyn_uipack: cannot read '%s'\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> bytes;
    try {
        bytes = stalwyn::ui::PackPackageSource(text.str());
        // What was written must read back: the packer never emits a package the client refuses.
        stalwyn::ui::DecodePackage(bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stalwyn_uipack: %s: %s\n", argv[1], e.what());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "stalwyn_uipack: cannot write '%s'\n", argv[2]);
        return 1;
    }
    std::printf("stalwyn_uipack: %s -> %s (%zu bytes)\n", argv[1], argv[2], bytes.size());
    return 0;
}
