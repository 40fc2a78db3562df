/*
 * Loads one text asset synchronously and copies its bytes out, turning a missing package or asset
 * into an exception.
 */
#include "lua/LuaAssetReader.h"

#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "platform/pkg/handles/TextAsset.h"

namespace stalwyn {

std::vector<uint8_t> LuaAssetReader::Read(const std::string& key) {
    auto handle = ResourceLoader::LoadAssetSync(key);
    if (!handle) throw std::runtime_error("no asset package to read Lua code " + key + " from");
    auto text = handle->GetAssetObject<pkg::TextAsset>();
    const std::string error = handle->LastError();
    std::vector<uint8_t> bytes;
    if (text) bytes = text->bytes();
    // The error text and bytes are copied out before this, as nothing is read from the handle
    // afterwards.
    handle->Release();
    if (!text)
        throw std::runtime_error("no Lua text asset " + key + (error.empty() ? "" : ": " + error));
    return bytes;
}

}  // namespace stalwyn
