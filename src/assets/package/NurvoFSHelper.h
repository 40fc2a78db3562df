#pragma once
// Opens a legacy asset pack (a bundle file) straight from the data folders: the downloaded copy
// in the external asset-pack folder first, else the one in the app package through the engine's
// web request. Script-given names must stay inside those folders.
#include <memory>
#include <string>

#include "platform/pkg/bundles/BundleArchive.h"

namespace stalwyn {

class NurvoFSHelper {
public:
    using AssetPack = std::shared_ptr<pkg::BundleArchive>;

    /// The external copy, else the internal one; an error of either is logged and raised.
    static AssetPack OpenAssetPackSync(const std::string& name);
    /// The pack in the external asset-pack folder; null when there is no such file.
    static AssetPack OpenFromExternal(const std::string& name);
    static AssetPack OpenFromInternal(const std::string& name);
    /// The pack in the internal asset-pack folder, read with the engine's web request (blocking);
    /// null, with the request's error logged, when the request fails.
    static AssetPack OpenByEngineWebRequest(const std::string& name);
};

}  // namespace stalwyn
