// The metadata fetches of the download service: a small download parsed as JSON and loaded.
#include "core/log/Log.h"
#include "patching/download/DownloadService.h"
#include "patching/meta/AppUpdateMeta.h"
#include "patching/meta/LayerVersion.h"
#include "patching/meta/PatchMeta.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {

namespace {
constexpr std::string_view kTag = "DownloadService";
}

// A missing body, or anything thrown as a std::exception in the try, comes back as null, so
// callers need only test the pointer. DownloadSmall stays outside the try because it reports
// failure by an empty result.
std::shared_ptr<LayerVersion> DownloadService::DownloadVersionMeta(const std::string& url) {
    const std::optional<std::string> body = DownloadSmall(url);
    if (!body) return nullptr;
    try {
        const meta::Json object = stalwyn::json::Parse<meta::Json>(*body, "the version file");
        // Tested before the load, so a body such as [] or 5 stops here with a message that names
        // the cause.
        if (!object.is_object()) throw std::runtime_error("the version file is not a JSON object");
        std::shared_ptr<LayerVersion> version = LayerVersion::Load(object);
        // Load can answer null as well as throw; throwing for null brings both kinds of failure to
        // the one log line below.
        if (!version) throw std::runtime_error("the version file cannot be loaded");
        return version;
    } catch (const std::exception& e) {
        Log::LogErrorFormat(kTag, "DownloadVersionMeta Exception = {0}", e.what());
        return nullptr;
    }
}

// Needs an array at the top level, unlike the other two fetches, so a lone {} is refused. resName
// and branch play no part in the request; they are only handed on to PatchMeta::LoadFromJson.
std::shared_ptr<PatchMeta> DownloadService::DownloadPatchMeta(const std::string& url,
                                                              const std::string& resName,
                                                              const std::string& branch) {
    const std::optional<std::string> body = DownloadSmall(url);
    if (!body) return nullptr;
    try {
        const meta::Json array = stalwyn::json::Parse<meta::Json>(*body, "the version file");
        if (!array.is_array()) throw std::runtime_error("the patch file is not a JSON array");
        std::shared_ptr<PatchMeta> patches = PatchMeta::LoadFromJson(array, resName, branch);
        if (!patches) throw std::runtime_error("the patch file cannot be loaded");
        return patches;
    } catch (const std::exception& e) {
        Log::LogErrorFormat(kTag, "DownloadPatchMeta {0} Exception = {1}", url, e.what());
        return nullptr;
    }
}

// Works as DownloadVersionMeta does: a top-level object is required, and a null from the loader is
// turned into an exception so that it is logged before null is returned.
std::shared_ptr<AppUpdateMeta> DownloadService::DownloadAppUpdateMeta(const std::string& url) {
    const std::optional<std::string> body = DownloadSmall(url);
    if (!body) return nullptr;
    try {
        const meta::Json object = stalwyn::json::Parse<meta::Json>(*body, "the version file");
        if (!object.is_object()) throw std::runtime_error("the app-update file is not a JSON object");
        std::shared_ptr<AppUpdateMeta> update = AppUpdateMeta::LoadFromJson(object);
        if (!update) throw std::runtime_error("the app-update file cannot be loaded");
        return update;
    } catch (const std::exception& e) {
        Log::LogErrorFormat(kTag, "DownloadAppUpdateMeta Exception = {0}", e.what());
        return nullptr;
    }
}

}  // namespace stalwyn
