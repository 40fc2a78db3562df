#include "patching/meta/LayerVersion.h"

#include <sstream>

#include "core/log/Log.h"
#include "patching/native/Stream.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {
namespace {

using meta::Json;

constexpr int64_t kMaxVersionFile = 16 << 20;

std::runtime_error Missing(const char* what) {
    return std::runtime_error(what);
}

}  // namespace

std::shared_ptr<LayerVersion_SubResources> LayerVersion_SubResources::Load(const Json* object) {
    try {
        if (!object || object->is_null()) throw std::runtime_error("entry is null");
        const Json* require = meta::Member(*object, "require");
        const Json* depends = meta::Member(*object, "depends");
        if (!require || require->is_null()) throw Missing("\"require\" is missing");
        if (!depends || depends->is_null()) throw Missing("\"depends\" is missing");
        auto entry = std::make_shared<LayerVersion_SubResources>();
        entry->require = meta::ToBool(*require, "require");
        entry->depends = meta::ToStringList(*depends, "depends");
        return entry;
    } catch (const std::exception& e) {
        Log::LogError("LayerVersion_SubResources",
                      std::string("Load from jsonObject error. e = ") + e.what());
        return nullptr;
    }
}

Json LayerVersion_SubResources::ToJObject() const {
    Json out = Json::object();
    out["require"] = require;
    out["depends"] = depends;
    return out;
}

std::shared_ptr<LayerVersion> LayerVersion::Load(const std::string& text) {
    Json object;
    try {
        object = stalwyn::json::Parse<Json>(text, "the layer version");
        if (!object.is_object()) throw std::runtime_error("the text is not a JSON object");
    } catch (const std::exception& e) {
        Log::LogError("LayerVersion", std::string("Load from jsonString error. e = ") + e.what());
        return nullptr;
    }
    return Load(object);
}

std::shared_ptr<LayerVersion> LayerVersion::Load(const Json& object) {
    try {
        if (!object.is_object()) throw std::runtime_error("not a JSON object");
        auto present = [&](const char* name) -> const Json* {
            const Json* member = meta::Member(object, name);
            return member && !member->is_null() ? member : nullptr;
        };
        // Convert every member first (a bad one fails the load), then check in the file's order.
        std::optional<std::string> name, branch, relocate;
        std::optional<uint32_t> fromVersion, version;
        std::optional<std::vector<std::string>> versionServers, downloadServers;
        if (const Json* m = present("name")) name = meta::ToOptionalString(*m, "name");
        if (const Json* m = present("fromVersion")) fromVersion = meta::ToUInt32(*m, "fromVersion");
        if (const Json* m = present("version")) version = meta::ToUInt32(*m, "version");
        if (const Json* m = present("branch")) branch = meta::ToOptionalString(*m, "branch");
        if (const Json* m = present("versionServers"))
            versionServers = meta::ToStringList(*m, "versionServers");
        if (const Json* m = present("downloadServers"))
            downloadServers = meta::ToStringList(*m, "downloadServers");
        if (const Json* m = present("relocate")) relocate = meta::ToOptionalString(*m, "relocate");

        if (!name || name->empty()) throw Missing("\"name\" is missing or empty");
        if (!fromVersion) throw Missing("\"fromVersion\" is missing");
        if (!version) throw Missing("\"version\" is missing");
        if (!branch || branch->empty()) throw Missing("\"branch\" is missing or empty");
        if (!versionServers) throw Missing("\"versionServers\" is missing");
        if (!downloadServers) throw Missing("\"downloadServers\" is missing");

        auto result = std::make_shared<LayerVersion>(*name);
        result->fromVersion = *fromVersion;
        result->version = *version;
        result->branch = *branch;
        result->versionServers = std::move(*versionServers);
        result->downloadServers = std::move(*downloadServers);
        result->relocate = relocate.value_or("");
        if (const Json* subs = present("subResources")) {
            if (!subs->is_object()) throw std::runtime_error("\"subResources\" is not an object");
            for (const auto& [key, value] : subs->items()) {
                if (!value.is_null() && !value.is_object())
                    throw std::runtime_error("\"subResources\" entry " + key + " is not an object");
                std::shared_ptr<LayerVersion_SubResources> entry =
                    LayerVersion_SubResources::Load(value.is_null() ? nullptr : &value);
                if (entry) result->subResources.emplace_back(key, std::move(entry));
            }
        }
        return result;
    } catch (const std::exception& e) {
        Log::LogError("LayerVersion", std::string("Load from jsonObject error. e = ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<LayerVersion> LayerVersion::Load(Stream* stream) {
    if (!stream) return nullptr;
    std::optional<Json> value;
    try {
        std::string text;
        std::vector<uint8_t> buffer(32768);
        for (;;) {
            const int32_t got = stream->Read(buffer, 0, static_cast<int32_t>(buffer.size()));
            if (got <= 0) break;
            text.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(got));
            if (static_cast<int64_t>(text.size()) > kMaxVersionFile)
                throw std::runtime_error("version file too large");
        }
        stream->Close();
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
            std::istringstream in(text);
            Json parsed;
            in >> parsed;  // the first JSON value; what follows it is not read
            if (!parsed.is_object()) throw std::runtime_error("the value is not a JSON object");
            value = std::move(parsed);
        }
    } catch (const std::exception& e) {
        stream->Close();
        Log::LogError("LayerVersion", std::string("Load from jsonString error. e = ") + e.what());
        return nullptr;
    }
    return value ? Load(*value) : nullptr;
}

bool LayerVersion::Save(Stream* stream) const {
    if (!stream) return false;
    try {
        std::string text;
        if (stream->Position() == 0) text = "\xEF\xBB\xBF";
        text += ToJObject().dump(2, ' ', false, Json::error_handler_t::replace);
        const int64_t start = stream->Position();
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                             text.size());
        for (size_t done = 0; done < bytes.size();) {
            const int32_t n = static_cast<int32_t>(std::min<size_t>(bytes.size() - done, 1 << 20));
            stream->Write(bytes, static_cast<int32_t>(done), n);
            done += static_cast<size_t>(n);
        }
        stream->Flush();
        // A short write of the library ends Write quietly; the position tells.
        if (stream->Position() != start + static_cast<int64_t>(text.size()))
            throw std::runtime_error("short write: the file is incomplete");
        stream->Close();
        return true;
    } catch (const std::exception& e) {
        stream->Close();
        Log::LogErrorFormat("LayerVersion", "save json to versionmeta error. e = {0}",
                            std::string_view(e.what()));
        return false;
    }
}

Json LayerVersion::ToJObject() const {
    Json out = Json::object();
    out["name"] = Name;
    out["version"] = version;
    out["fromVersion"] = fromVersion;
    out["branch"] = branch ? Json(*branch) : Json(nullptr);
    out["versionServers"] = versionServers;
    out["downloadServers"] = downloadServers;
    out["relocate"] = relocate;
    if (!subResources.empty()) {
        Json subs = Json::object();
        for (const auto& [key, entry] : subResources)
            subs[key] = entry ? entry->ToJObject() : Json(nullptr);
        out["subResources"] = std::move(subs);
    }
    return out;
}

std::string LayerVersion::GetVersionString(uint32_t version) {
    return std::to_string(version / 1000000) + "." + std::to_string((version / 10000) % 100) + "." +
           std::to_string((version / 100) % 100);
}

}  // namespace stalwyn
