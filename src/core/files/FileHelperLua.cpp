// FileHelper for the scripts. A stream reaches Lua as the bytes it would give (a Lua string), or
// nil where the operation gives none.
#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/files/Bindings.h"
#include "core/files/FileHelper.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

namespace {

std::optional<std::string> ReadAll(std::unique_ptr<std::istream> stream) {
    if (!stream) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
}

std::optional<std::string> GetExternalStream(const std::string& path) {
    return ReadAll(FileHelper::GetExternalStream(path));
}

std::optional<std::string> GetInternalStream(const std::string& path) {
    return ReadAll(FileHelper::GetInternalStream(path));
}

}  // namespace

void InstallFileHelperLua(lua_State* L) {
    lua::LuaClass<FileHelper>(L, "FileHelper")
        .Function<&FileHelper::IsExists>("IsExists")
        .Function<&GetExternalStream>("GetExternalStream")
        .Function<&GetInternalStream>("GetInternalStream")
        .Function<&FileHelper::WriteToLuaFile>("WriteToLuaFile")
        .Function<&FileHelper::WriteLogFile>("WriteLogFile");
}

}  // namespace stalwyn
