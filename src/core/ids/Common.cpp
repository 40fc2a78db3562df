#include "core/ids/Common.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/paths/Config.h"
#include "core/ids/IdWorker.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Application.h"

namespace stalwyn {

namespace {

Common::TextAssetReader& Reader() {
    static Common::TextAssetReader reader;
    return reader;
}

constexpr std::string_view kLuaFilesLocation = "assets/res/luacode/luafiles";

}  // namespace

std::string Common::PathCombine(std::string_view path1, std::optional<std::string_view> path2) {
    if (!path1.empty() && path1.back() == '/') path1.remove_suffix(1);
    if (!path2) return std::string(path1);
    std::string s;
    s.reserve(path1.size() + 1 + path2->size());
    s.append(path1).push_back('/');
    s.append(*path2);
    if (s.starts_with("..")) return s;

    std::vector<std::string_view> kept;
    const std::string_view all(s);
    size_t start = 0;
    while (true) {
        const size_t end = all.find('/', start);
        const std::string_view piece =
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece == "..") {
            if (kept.empty())
                throw std::out_of_range("PathCombine: \"..\" climbs above \"" + std::string(path1) +
                                        "\" in \"" + std::string(*path2) + "\"");
            kept.pop_back();
        } else {
            kept.push_back(piece);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    std::string result;
    result.reserve(s.size());
    for (const auto& piece : kept) result.append(piece).push_back('/');
    if (!result.empty()) result.pop_back();
    return result;
}

std::string Common::GetAssetsInnerPath(bool, bool) {
    return engine::Application::streamingAssetsPath();
}

std::string Common::GetAssetsOutterPath(bool, bool prefix) {
    const std::string folder = engine::Application::persistentDataPath();
    return prefix ? PathCombine("file://", folder) : folder;
}

int Common::GetPlatform() {
    return 2;
}

std::string Common::GetDeviceLanguage() {
    return engine::SystemLanguageName(engine::Application::systemLanguage());
}

void Common::ExitGame() {
    engine::Application::Quit();
}

void Common::GetFileDir(const std::string& path, LuaFileMap& map) {
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        const std::string full = entry.path().string();
        if (entry.is_directory()) {
            if (full.find(".svn") == std::string::npos &&
                full.find(".vscode") == std::string::npos && full.find(".git") == std::string::npos)
                GetFileDir(full, map);
            continue;
        }
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (map.contains(name))
            throw std::runtime_error("file name repeat ~~~~~~~~~~~ path: " + path +
                                     ", file name: " + name + "\n");
        constexpr std::string_view kMarker = "luacode";
        const size_t at = full.find(kMarker);
        if (at == std::string::npos)
            throw std::out_of_range("GetFileDir: \"" + full + "\" is not below a luacode folder");
        const size_t from = at + kMarker.size();
        const size_t next = full.find(kMarker, from);
        std::string relative =
            full.substr(from, next == std::string::npos ? std::string::npos : next - from);
        if (!relative.empty()) relative.erase(0, 1);
        for (char& c : relative)
            if (c == '\\') c = '/';
        map[name] = std::move(relative);
    }
}

Common::LuaFileMap Common::GetLuaFileDict() {
    LuaFileMap map;
    GetFileDir(Config::InternalLuaCodePath(), map);
    return map;
}

Common::LuaFileMap Common::GetFileDirs() {
    // The player always reads the packaged list; walking the folders is for the editor only.
    LuaFileMap map;
    const auto& reader = Reader();
    const std::optional<std::string> text = reader ? reader(kLuaFilesLocation) : std::nullopt;
    if (!text) return map;

    std::string_view rest(*text);
    while (!rest.empty()) {
        // Lines end in "\n", "\r\n" or "\r"; a final line break does not start another line.
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            const size_t skip = rest.substr(end, 2) == "\r\n" ? 2 : 1;
            rest.remove_prefix(end + skip);
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            throw std::invalid_argument("GetFileDirs: line without '=': " + std::string(line));
        const std::string_view value = line.substr(eq + 1);
        map[std::string(line.substr(0, eq))] = std::string(value.substr(0, value.find('=')));
    }
    return map;
}

void Common::SetTextAssetReader(TextAssetReader reader) {
    Reader() = std::move(reader);
}

std::string Common::GetDeviceUniqueId() {
    // Two first callers on different threads must not store two different ids.
    static std::mutex lock;
    std::lock_guard guard(lock);
    std::string id = engine::PlayerPrefs::GetString("MyUniqueIdentifier", "");
    if (id.empty()) {
        id = std::to_string(IdWorker::GetInstance().NextId());
        engine::PlayerPrefs::SetString("MyUniqueIdentifier", id);
        engine::PlayerPrefs::Save();
    }
    return id;
}

}  // namespace stalwyn
