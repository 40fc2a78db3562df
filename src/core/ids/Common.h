#pragma once
// Script-facing helpers: the normalising path join, the data folders as the scripts see them,
// platform and language queries, quitting, and the Lua file list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace stalwyn {

class Common {
public:
    /// Lua file name (with extension, no folder) to its path below the Lua code folder, "/"
    /// separated.
    using LuaFileMap = std::unordered_map<std::string, std::string>;
    /// Loads a text asset by location and releases it again; none when it was not found. The
    /// resource facade installs it: this library sits below the asset layer.
    using TextAssetReader = std::function<std::optional<std::string>(std::string_view location)>;

    /// Joins with one "/" and resolves ".." pieces ("." and empty pieces are kept). A missing
    /// path2 gives path1 without one trailing "/"; a join starting with ".." is left as it is.
    /// Throws std::out_of_range for a ".." with nothing left to remove.
    static std::string PathCombine(std::string_view path1, std::optional<std::string_view> path2);

    /// The streaming-assets folder; both flags are ignored.
    static std::string GetAssetsInnerPath(bool whole, bool prefix);
    /// The persistent data folder, as a "file://" URL when prefix is set; whole is ignored.
    static std::string GetAssetsOutterPath(bool whole, bool prefix);
    static int GetPlatform();
    /// The name of the system language, for example "ChineseSimplified" or "English".
    static std::string GetDeviceLanguage();
    static void ExitGame();
    /// The device id kept in the stored preferences under "MyUniqueIdentifier": created once from
    /// a snowflake id, then returned unchanged.
    static std::string GetDeviceUniqueId();

    /// Adds every Lua file below `path` to `map`, skipping ".svn", ".vscode" and ".git" folders.
    /// Throws std::runtime_error when a file name appears twice.
    static void GetFileDir(const std::string& path, LuaFileMap& map);
    /// The Lua files below Config::InternalLuaCodePath().
    static LuaFileMap GetLuaFileDict();
    /// The Lua file list of the player, read from the text asset
    /// "assets/res/luacode/luafiles" (lines of name "=" path; a later line wins). Empty when the
    /// asset is missing; throws std::invalid_argument for a line without "=".
    static LuaFileMap GetFileDirs();

    static void SetTextAssetReader(TextAssetReader reader);
};

}  // namespace stalwyn
