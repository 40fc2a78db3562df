#include "patching/meta/AppUpdateMeta.h"

#include <charconv>
#include <stdexcept>

#include "core/log/Log.h"

namespace stalwyn {
namespace {

std::vector<int32_t> Parts(const std::string& text) {
    std::vector<int32_t> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('.', start);
        const std::string_view segment(text.data() + start,
                                     (end == std::string::npos ? text.size() : end) - start);
        int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), value);
        if (segment.empty() || ec != std::errc() || ptr != segment.data() + segment.size())
            throw std::invalid_argument("\"" + text + "\" is not a dotted decimal version");
        parts.push_back(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::shared_ptr<AppUpdateMeta> AppUpdateMeta::LoadFromJson(const meta::Json& object) {
    if (object.is_null()) return nullptr;
    if (!object.is_object()) throw std::runtime_error("appupdate.json is not an object");
    auto result = std::make_shared<AppUpdateMeta>();
    for (const auto& [package, entries] : object.items()) {
        if (entries.is_null()) continue;
        if (!entries.is_array())
            throw std::runtime_error("entries of " + package + " are not an array");
        std::vector<AppUpdateMetaData>& list = result->dic[package];
        for (const meta::Json& item : entries) {
            if (!item.is_object())
                throw std::runtime_error("an entry of " + package + " is not an object");
            auto text = [&](const char* name) {
                const meta::Json* member = meta::Member(item, name);
                return member ? meta::ToOptionalString(*member, name).value_or("") : std::string();
            };
            list.push_back({text("version"), text("latestversion"), text("appurl"),
                            text("packageurl"), text("sdkparam"), text("media")});
        }
    }
    return result;
}

const AppUpdateMetaData* AppUpdateMeta::GetAppUpdateMetaDate(const std::string& packageName,
                                                             const std::string& media) const {
    auto it = dic.find(packageName);
    if (it == dic.end()) return nullptr;
    if (!media.empty())
        for (const AppUpdateMetaData& entry : it->second)
            if (!entry.media.empty() && entry.media == media) return &entry;
    for (const AppUpdateMetaData& entry : it->second)
        if (entry.media.empty()) return &entry;
    return nullptr;
}

int AppUpdateMeta::CompareVersions(const std::string& given, const std::string& entry) {
    const std::vector<int32_t> a = Parts(given);
    const std::vector<int32_t> b = Parts(entry);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int32_t x = i < a.size() ? a[i] : 0;
        const int32_t y = i < b.size() ? b[i] : 0;
        if (y > x) return 1;
        if (y < x) return -1;
    }
    return 0;
}

bool AppUpdateMeta::HasNewAppVersion(const std::string& packageName, const std::string& version,
                                     const std::string& media) const {
    const AppUpdateMetaData* entry = GetAppUpdateMetaDate(packageName, media);
    if (!entry) return false;
    try {
        return CompareVersions(version, entry->version) > 0;
    } catch (const std::exception& e) {
        Log::LogErrorFormat("AppUpdateMeta", "HasNewAppVersion e = {0}",
                            std::string_view(e.what()));
        return false;
    }
}

bool AppUpdateMeta::HasLatestAppVersion(const std::string& packageName, const std::string& version,
                                        const std::string& media) const {
    const AppUpdateMetaData* entry = GetAppUpdateMetaDate(packageName, media);
    if (!entry) return false;
    try {
        Log::LogInfoFormat("Lumora.FileSystem.Update.AppUpdateMeta",
                           "HasLatestAppVersion\xEF\xBC\x9A oldVersion = {0}, latestVersion = {1}",
                           version, entry->latestversion);
        return CompareVersions(version, entry->latestversion) > 0;
    } catch (const std::exception& e) {
        Log::LogErrorFormat("AppUpdateMeta", "HasLatestAppVersion e = {0}",
                            std::string_view(e.what()));
        return false;
    }
}

}  // namespace stalwyn
