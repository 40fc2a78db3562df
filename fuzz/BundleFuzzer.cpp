// Bundle files from the package cache or the download: a damaged file is a std::runtime_error
// naming it, never a crash, a read out of bounds or another error; a bundle written from assets
// reads back with the same assets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/pkg/bundles/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::pkg::BundleArchive;
    try {
        const auto bundle = BundleArchive::Read(std::vector<uint8_t>(data, data + size), "fuzz.bundle");
        FUZZ_CHECK(bundle != nullptr);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.bundle"));
    }
    // The input cut in two assets, one named by its first bytes (in hex: the packer writes
    // locations that are paths).
    const size_t half = size / 2;
    std::string name;
    for (size_t i = 0; i < std::min<size_t>(half, 8); ++i) name += "0123456789abcdef"[data[i] >> 4], name += "0123456789abcdef"[data[i] & 15];
    const std::map<std::string, std::vector<uint8_t>> assets = {
        {"assets/" + name, std::vector<uint8_t>(data, data + half)},
        {"assets/~second", std::vector<uint8_t>(data + half, data + size)},
    };
    const auto again = BundleArchive::Read(BundleArchive::Write(assets), "written");
    FUZZ_CHECK(again->assetCount() == assets.size());
    for (const auto& [location, bytes] : assets) {
        const auto read = again->Bytes(location);
        FUZZ_CHECK(std::equal(read.begin(), read.end(), bytes.begin(), bytes.end()));
    }
    return 0;
}
