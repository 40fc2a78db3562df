#pragma once
// The bundle file: several assets' bytes in one file, so a package is fetched and cached in a few
// large files instead of many small ones.
//
//   "STWBNDL1"                      8 bytes
//   index length N                  4 bytes, little-endian
//   index                           N bytes of JSON: {"entries":[{"location","offset","size"}]}
//   data                            the assets' bytes; offsets count from the start of the data
//
// Reading checks that every entry lies inside the data, so a damaged file is an error rather
// than a read out of bounds.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace stalwyn::pkg {

class BundleArchive {
public:
    /// Builds a bundle file from (location, bytes) pairs.
    static std::vector<uint8_t> Write(const std::map<std::string, std::vector<uint8_t>>& assets);
    /// Reads a bundle file; `source` names it in errors. Throws std::runtime_error.
    static std::shared_ptr<BundleArchive> Read(std::vector<uint8_t> bytes,
                                               const std::string& source);
    /// A bundle whose assets are given directly (editor simulation reads them from the sources).
    static std::shared_ptr<BundleArchive> FromAssets(
        std::map<std::string, std::vector<uint8_t>> assets);

    bool Contains(const std::string& location) const { return entries_.contains(location); }
    /// The asset's bytes; empty span when the bundle does not hold it.
    std::span<const uint8_t> Bytes(const std::string& location) const;
    size_t assetCount() const { return entries_.size(); }

private:
    struct Range {
        size_t offset = 0;
        size_t size = 0;
    };
    std::vector<uint8_t> data_;
    std::map<std::string, Range> entries_;
};

}  // namespace stalwyn::pkg
