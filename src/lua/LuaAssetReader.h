#pragma once
// Where the Lua host's module loader reads Lua code from: the text assets of package "Main",
// loaded synchronously through the resource facade.
#include <cstdint>
#include <string>
#include <vector>

namespace stalwyn {

class LuaAssetReader {
public:
    /// The bytes of the text asset at `key`; the handle is released before returning. Throws
    /// std::runtime_error when the asset is missing or is not a text asset.
    static std::vector<uint8_t> Read(const std::string& key);
};

}  // namespace stalwyn
