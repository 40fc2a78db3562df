#if STALWYN_REMOTE_LUA_DEBUG
#include "lua/libs/debug/LuaRemoteDebugHelper.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/paths/Config.h"
#include "core/paths/PathTool.h"
#include "platform/device/Console.h"
#include "platform/device/ConfinedPath.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;

/// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

std::string Slashes(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

}  // namespace

int64_t LuaRemoteDebugHelper::TicksFromUnixNanoseconds(int64_t nanoseconds) {
    // Floor division, so times before 1970 round down like the ticks they are.
    int64_t ticks = nanoseconds / 100;
    if (nanoseconds % 100 < 0) --ticks;
    return kUnixEpochTicks + ticks;
}

std::string LuaRemoteDebugHelper::Confine(std::string_view path) {
    const std::string root = Config::ExternalLuaCodePath();
    std::string relative = Slashes(std::string(path));
    if (!relative.empty() && relative.front() == '/') {
        const fs::path lexical = fs::path(relative).lexically_normal();
        const fs::path inside = lexical.lexically_relative(fs::path(root).lexically_normal());
        if (inside.empty() || *inside.begin() == "..")
            throw std::invalid_argument("\"" + std::string(path) +
                                        "\" is outside the Lua code folder");
        relative = inside.generic_string();
    }
    auto confined = engine::ConfinedPath::Beneath(root, relative);
    if (!confined)
        throw std::invalid_argument("\"" + std::string(path) + "\" is outside the Lua code folder");
    return *confined;
}

bool LuaRemoteDebugHelper::Exists(std::string_view path) {
    std::error_code ec;
    return fs::exists(Confine(path), ec);
}

void LuaRemoteDebugHelper::CreateDirectory(std::string_view path) {
    fs::create_directories(Confine(path));
}

std::vector<std::pair<std::string, int64_t>> LuaRemoteDebugHelper::GetAllLuaFiles(
    std::string_view root) {
    std::vector<std::pair<std::string, int64_t>> files;
    const std::string folder = Confine(root);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    // Relative paths: the full file path with the root's length plus one separator cut off.
    const std::string rootText = Slashes(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
        const std::string full = Slashes(entry.path().generic_string());
        const auto written = std::chrono::file_clock::to_sys(entry.last_write_time());
        const int64_t ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
        files.emplace_back(full.substr(rootText.size() + 1), TicksFromUnixNanoseconds(ns));
    }
    return files;
}

void LuaRemoteDebugHelper::WriteFile(std::string_view path, const std::vector<uint8_t>& content) {
    const fs::path file = Confine(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()),
              static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void LuaRemoteDebugHelper::DeleteFile(std::string_view path) {
    const std::string file = Confine(path);
    if (fs::is_regular_file(file) || fs::is_symlink(file)) fs::remove(file);
}

void LuaRemoteDebugHelper::ClearDirectory(std::string_view path) {
    const std::string folder = Confine(path);
    if (!fs::is_directory(folder))
        throw std::runtime_error("no such folder: " + folder);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(entry.path());
    for (const auto& file : files) fs::remove(file);
}

void LuaRemoteDebugHelper::DeleteDirectory(std::string_view path) {
    const std::string shown(path);
    try {
        const std::string folder = Confine(path);
        if (!fs::is_directory(folder)) return;
        fs::remove_all(folder);
    } catch (const fs::filesystem_error& e) {
        engine::Console::LogError("[LuaRemoteDebug] 删除目录失败: " + shown + " - " + e.what());
    } catch (const std::exception& e) {
        engine::Console::LogError("[LuaRemoteDebug] 删除目录异常: " + shown + " - " + e.what());
    }
}

}  // namespace stalwyn

#endif  // STALWYN_REMOTE_LUA_DEBUG
