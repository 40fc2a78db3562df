#include "platform/skeletal/SkeletonDataAsset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/pkg/AssetLoad.h"

namespace stalwyn::skeletal {

namespace {

constexpr std::string_view kSuffix = ".skel.json";

bool EndsWithSuffix(std::string_view location) {
    if (location.size() < kSuffix.size()) return false;
    const std::string_view tail = location.substr(location.size() - kSuffix.size());
    return std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::string AssetName(const std::string& file) {
    std::string name = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    if (EndsWithSuffix(name)) name.resize(name.size() - kSuffix.size());
    return name;
}

std::shared_ptr<engine::Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    if (!EndsWithSuffix(location)) return nullptr;
    return SkeletonDataAsset::FromJson(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location);
}

}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(std::string_view json, const std::string& file) {
    auto data = SkeletonData::Parse(json, file);
    float scale = 0.01f;
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (auto it = root.find("scale"); it != root.end()) {
        if (!it->is_number()) throw std::runtime_error(file + ": \"scale\" is not a number");
        const double s = it->get<double>();
        if (!std::isfinite(s) || s <= 0 || s > 1e6) throw std::runtime_error(file + ": \"scale\" must be above 0");
        scale = static_cast<float>(s);
    }
    auto mutableData = std::make_shared<SkeletonData>(*data);
    mutableData->name = AssetName(file);
    return std::make_shared<SkeletonDataAsset>(mutableData->name, std::move(mutableData), scale);
}

void SkeletonDataAsset::Register() { pkg::AssetLoad::AddRawDecoder(&Decode); }

}  // namespace stalwyn::skeletal
