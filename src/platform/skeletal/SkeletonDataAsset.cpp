/*
 * Turns the JSON bytes of a raw package file into a skeleton asset. Register hands Decode to the
 * package loader; Decode first runs a cheap text test and answers null for other content, then
 * leaves the real work to FromJson. FromJson goes over the text twice, once through
 * SkeletonData::Parse for the skeleton and once for the import scale alone.
 */
#include "platform/skeletal/SkeletonDataAsset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/pkg/handles/AssetLoad.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn::skeletal {

namespace {

constexpr std::string_view kSuffix = ".skel.json";

bool EndsWithSuffix(std::string_view name) {
    if (name.size() < kSuffix.size()) return false;
    const std::string_view tail = name.substr(name.size() - kSuffix.size());
    return std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
        // Only the file name's side is lowered, so kSuffix itself must stay in lower case to
        // match.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::string AssetName(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (EndsWithSuffix(name)) name.resize(name.size() - kSuffix.size());
    return name;
}

std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SkeletonDataAsset::LooksLikeSkeleton(text)) return nullptr;
    return SkeletonDataAsset::FromJson(text, location);
}

}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(std::string_view json, const std::string& file) {
    // Parse comes first because it throws on bad input, before the scale is looked up.
    auto data = SkeletonData::Parse(json, file);
    float scale = 0.01f;
    const auto root = stalwyn::json::ParseOrDiscard(json);
    if (auto it = root.find("scale"); it != root.end()) {
        if (!it->is_number()) throw std::runtime_error(file + ": \"scale\" is not a number");
        const double s = it->get<double>();
        if (!std::isfinite(s) || s <= 0 || s > 1e6) throw std::runtime_error(file + ": \"scale\" must be above 0");
        scale = static_cast<float>(s);
    }
    // The parsed data is const, so a copy is made to carry the asset's name.
    auto mutableData = std::make_shared<SkeletonData>(*data);
    mutableData->name = AssetName(file);
    return std::make_shared<SkeletonDataAsset>(mutableData->name, std::move(mutableData), scale);
}

bool SkeletonDataAsset::LooksLikeSkeleton(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') return false;
    // A plain text search: "bones" at any depth passes, and the full parse decides afterwards.
    return text.find("\"bones\"") != std::string_view::npos;
}

void SkeletonDataAsset::Register() { pkg::AssetLoad::AddRawDecoder(&Decode); }

}  // namespace stalwyn::skeletal
