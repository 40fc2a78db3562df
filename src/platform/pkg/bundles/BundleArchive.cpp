/*
 * Packs assets into one byte block with a JSON index and opens such blocks again. Write lays out
 * header, index and data; Read checks each of these before it hands out an archive, while
 * FromAssets builds one without the file format. Both ways end in the same form: one buffer plus a
 * table of ranges that count from the start of that buffer, which Bytes turns into views.
 */
#include "platform/pkg/bundles/BundleArchive.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/json/CheckedJson.h"

namespace stalwyn::pkg {

namespace {
constexpr char kMagic[8] = {'S', 'T', 'W', 'B', 'N', 'D', 'L', '1'};
// 8 bytes of magic plus 4 of index length.
constexpr size_t kHeader = 12;
}  // namespace

std::vector<uint8_t> BundleArchive::Write(
    const std::map<std::string, std::vector<uint8_t>>& assets) {
    nlohmann::json entries = nlohmann::json::array();
    // Offsets are running sums in map order: assets of 5 and 3 bytes get offsets 0 and 5. The data
    // loop below must walk the same map in the same order, or the index would point at the wrong
    // bytes.
    size_t offset = 0;
    for (const auto& [location, bytes] : assets) {
        entries.push_back({{"location", location}, {"offset", offset}, {"size", bytes.size()}});
        offset += bytes.size();
    }
    const std::string index = nlohmann::json{{"entries", entries}}.dump();
    std::vector<uint8_t> out(kHeader + index.size());
    std::memcpy(out.data(), kMagic, 8);
    const auto n = static_cast<uint32_t>(index.size());
    // Lowest byte first, whatever the machine's own order: a length of 300 is stored as 44, 1, 0,
    // 0.
    for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(n >> (8 * i));
    std::memcpy(out.data() + kHeader, index.data(), index.size());
    out.reserve(out.size() + offset);
    for (const auto& [location, bytes] : assets) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::shared_ptr<BundleArchive> BundleArchive::Read(std::vector<uint8_t> bytes,
                                                   const std::string& source) {
    auto fail = [&](const std::string& what) -> std::runtime_error {
        return std::runtime_error(source + ": not a bundle file: " + what);
    };
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 8) != 0)
        throw fail("bad header");
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(bytes[8 + i]) << (8 * i);
    // The header check above guarantees at least kHeader bytes, so this subtraction cannot wrap.
    if (n > bytes.size() - kHeader) throw fail("index runs past the end");
    nlohmann::json index;
    try {
        index = stalwyn::json::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes.data()) + kHeader, n), "");
    } catch (const stalwyn::json::JsonError& e) {
        throw fail(std::string("bad index: ") + e.what());
    }
    auto archive = std::make_shared<BundleArchive>();
    const size_t dataStart = kHeader + n;
    const size_t dataSize = bytes.size() - dataStart;
    try {
        for (const auto& e : index.at("entries")) {
            const auto location = stalwyn::json::Require<std::string>(e, "location", "entries");
            const auto offset = stalwyn::json::Require<uint64_t>(e, "offset", "entries." + location);
            const auto size = stalwyn::json::Require<uint64_t>(e, "size", "entries." + location);
            // Written as a subtraction because offset + size could wrap round and pass. With 100
            // data bytes and offset 60, a size of 40 fits and 41 is refused. The error thrown here
            // is a plain runtime_error, so it passes both handlers below unchanged.
            if (offset > dataSize || size > dataSize - offset)
                throw fail("entry '" + location + "' lies outside the data");
            // The stored offset is shifted by dataStart because data_ keeps the whole file, header
            // and index included. If a location occurs twice, the last entry wins.
            archive->entries_[location] =
                Range{static_cast<size_t>(offset + dataStart), static_cast<size_t>(size)};
        }
    } catch (const nlohmann::json::exception& e) {
        throw fail(std::string("bad index: ") + e.what());
    } catch (const stalwyn::json::JsonError& e) {
        throw fail(std::string("bad index: ") + e.what());
    }
    archive->data_ = std::move(bytes);
    return archive;
}

std::shared_ptr<BundleArchive> BundleArchive::FromAssets(
    std::map<std::string, std::vector<uint8_t>> assets) {
    auto archive = std::make_shared<BundleArchive>();
    for (auto& [location, bytes] : assets) {
        // There is no header in this buffer, so the current length is already the asset's offset.
        archive->entries_[location] = Range{archive->data_.size(), bytes.size()};
        archive->data_.insert(archive->data_.end(), bytes.begin(), bytes.end());
    }
    return archive;
}

// The view points into data_ and is valid only while the archive lives. An asset of zero bytes
// gives an empty span as well; Contains tells it from a missing one.
std::span<const uint8_t> BundleArchive::Bytes(const std::string& location) const {
    auto it = entries_.find(location);
    if (it == entries_.end()) return {};
    return std::span<const uint8_t>(data_.data() + it->second.offset, it->second.size);
}

}  // namespace stalwyn::pkg
