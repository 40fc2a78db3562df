/*
 * Maps a module name to a path, then to a lower-case asset key without extension.
 */
#include "lua/LuaCodeAssetKey.h"

#include <algorithm>
#include <cctype>

namespace stalwyn {

namespace {
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

std::string LuaCodeAssetKey::PathOf(std::string_view name) {
    if (name.find(".lua") != std::string_view::npos || EndsWith(name, ".cfg") || EndsWith(name, ".proto"))
        return std::string(name);
    std::string path(name);
    std::replace(path.begin(), path.end(), '.', '/');
    return path + ".lua";
}

std::string LuaCodeAssetKey::KeyOf(std::string_view name) {
    std::string path = PathOf(name);
    // Only the last extension goes, so "config/Item.cfg" and "config/Item.lua" share one key.
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) path.resize(dot);
    std::string key = "assets/res/luacode/" + path;
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char may
    // hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

}  // namespace stalwyn
