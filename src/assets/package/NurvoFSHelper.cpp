/*
 * Resolves a pack name inside one of two folders and reads the bundle archive found there.
 * OpenAssetPackSync tries the external folder and falls back to the internal one only when the
 * first gives null.
 */
#include "assets/package/NurvoFSHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/paths/Config.h"
#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "platform/device/ConfinedPath.h"
#include "platform/web/WebRequest.h"

namespace stalwyn {
namespace {

// An empty name would mean the folder itself, so it is refused along with names that lead outside.
std::string PackPath(const std::string& folder, const std::string& name) {
    if (name.empty() || !PathTool::StaysInside(name))
        throw std::invalid_argument("asset pack name leaves the asset-pack folder: " + name);
    return PathTool::PathCombine(folder, name);
}

}  // namespace

NurvoFSHelper::AssetPack NurvoFSHelper::OpenAssetPackSync(const std::string& name) {
    try {
        // Only a missing external file leads to the internal copy; an unreadable one throws and
        // ends the call. A failed internal request gives null without an exception, so callers
        // must check the result.
        if (AssetPack pack = OpenFromExternal(name)) return pack;
        return OpenByEngineWebRequest(name);
    } catch (const std::exception&) {
        Log::LogErrorFormat("NurvoFSHelper", "assetpackname {0} open failed", name);
        throw;
    }
}

NurvoFSHelper::AssetPack NurvoFSHelper::OpenFromExternal(const std::string& name) {
    const std::string path = PackPath(Config::ExternalAssetPackPath(), name);
    // With the error code, a failing file check counts as no file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::string problem;
    const std::optional<std::string> read = engine::ConfinedPath::ReadRegularFile(path, &problem);
    if (!read) throw std::runtime_error("cannot read " + path + ": " + problem);
    std::vector<uint8_t> bytes(read->begin(), read->end());
    return pkg::BundleArchive::Read(std::move(bytes), path);
}

NurvoFSHelper::AssetPack NurvoFSHelper::OpenFromInternal(const std::string& name) {
    return OpenByEngineWebRequest(name);
}

NurvoFSHelper::AssetPack NurvoFSHelper::OpenByEngineWebRequest(const std::string& name) {
    const std::string path = PackPath(Config::InternalAssetPackPath(), name);
    web::WebRequest::Ptr request = web::WebRequest::Get(path);
    // Blocks the calling thread until the request is over.
    if (request->WaitForCompletion() != web::WebRequestResult::Success) {
        Log::LogError("ResourLoader", request->error());
        return nullptr;
    }
    return pkg::BundleArchive::Read(request->data(), path);
}

}  // namespace stalwyn
