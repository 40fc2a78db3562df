/*
 * Turns a script-supplied file name into a path confined to the persistent data folder, then
 * reads, writes, appends to or creates what is there. The file and folder operations start with
 * PathOf, so a refused name throws before anything is opened. Tables pass through Format into one
 * Base64 text and come back through ReadConfig, which splits the decoded text at the same two
 * marks. Whole-file writes share ReplaceFile, and failures leave as exceptions. No state is kept
 * between calls.
 */
#include "lua/libs/LocalConfigManager.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "core/buffer/Base64.h"
#include "core/paths/Config.h"
#include "core/log/Log.h"
#include "core/paths/PathTool.h"
#include "platform/device/Application.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ConfinedPath.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;

// Format writes these two marks and ReadConfig splits on them, so changing either one makes the
// files already on a device fail to parse.
constexpr std::string_view kPairSeparator = "<:>";
constexpr std::string_view kEntryEnd = "<;>";

// The binding names the operation; the message says what failed.
[[noreturn]] void ThrowIo(const char*, const std::string& path) {
    // errno is read here, so a caller must come straight from the failed call or set errno itself,
    // as ReplaceFile does.
    throw std::runtime_error("cannot write " + path + " (" + std::strerror(errno) + ")");
}

/// Replaces `path` with `content` through a temporary beside it. The folder must exist: folders
/// below the external data folder are the scripts' to make.
void ReplaceFile(const std::string& path, std::string_view content) {
    std::error_code ec;
    if (!fs::is_directory(fs::path(path).parent_path(), ec)) {
        // The folder test reports through `ec`, not errno, so errno is set by hand to give ThrowIo
        // a fitting text.
        errno = ENOENT;
        ThrowIo("WriteConfig", path);
    }
    const std::string error =
        engine::AtomicFile::Replace(path, content, engine::AtomicFile::Durability::Process);
    if (!error.empty()) throw std::runtime_error("cannot write " + path + " (" + error + ")");
}

void TouchFile(const std::string& path, const char* operation) {
    std::error_code ec;
    // When the test itself fails, exists returns false and the open below reports the problem
    // instead.
    if (fs::exists(path, ec)) return;
    // Append mode creates a missing file but does not truncate one that appeared since the test
    // above.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) ThrowIo(operation, path);
}

}  // namespace

std::string LocalConfigManager::PathOf(std::string_view fileName) {
    // The "." and ".." steps are taken first, so the path checked is the path used; leading ".."
    // steps climb from the external data folder into the persistent data folder around it.
    const fs::path name(fileName);
    const fs::path root = fs::path(engine::Application::persistentDataPath()).lexically_normal();
    // Joining an absolute name drops the left side entirely, which is why is_absolute is tested
    // separately below. With the root /d and the external folder /d/ext, "../a.txt" becomes
    // /d/a.txt and is relative to the root as "a.txt".
    const fs::path joined = (fs::path(Config::ExternalPath()) / name).lexically_normal();
    const std::string relative = joined.lexically_relative(root).generic_string();
    std::optional<std::string> path;
    // An empty relative path means none could be formed, and "." is the persistent data folder
    // itself; both leave `path` unset and end in the throw below.
    if (!name.is_absolute() && !relative.empty() && relative != "." && relative != "./")
        path = engine::ConfinedPath::Beneath(root.generic_string(), relative);
    if (!path)
        throw std::invalid_argument("\"" + std::string(fileName) +
                                    "\" does not name a file inside the persistent data folder");
    // The external data folder itself belongs to the app: made when first needed. Folders
    // below it are the scripts' to make (CreateDir).
    std::error_code ec;
    // The error is not looked at here; the caller's own open or write fails if the folder could
    // not be made.
    fs::create_directories(Config::ExternalPath(), ec);
    return *path;
}

std::string LocalConfigManager::Encode64(std::string_view text) {
    return Base64::Encode(text);
}

std::string LocalConfigManager::Decode64(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) throw std::invalid_argument("not a Base64 text");
    return std::string(bytes->begin(), bytes->end());
}

std::string LocalConfigManager::Format(const Entries& table) {
    std::string plain;
    // The entries ("a","1") and ("b","2") give "a<:>1<;>b<:>2<;>" before encoding.
    for (const auto& [key, value] : table) {
        plain.append(key).append(kPairSeparator).append(value).append(kEntryEnd);
    }
    return Encode64(plain);
}

void LocalConfigManager::WriteConfig(std::string_view fileName, const Entries& table) {
    ReplaceFile(PathOf(fileName), Format(table));
}

// The content is not encoded, so ReadConfig accepts such a file only if the caller passed text
// already in the stored form; otherwise it empties the file.
void LocalConfigManager::WriteConfig(std::string_view fileName, std::string_view content) {
    ReplaceFile(PathOf(fileName), content);
}

void LocalConfigManager::ReadConfig(std::string_view fileName, const Setter& set) {
    const std::string path = PathOf(fileName);
    TouchFile(path, "ReadConfig");
    std::string stored;
    {
        // The stream is confined to this block so that the file is closed before ReplaceFile may
        // put a new one in its place.
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            throw std::runtime_error("cannot read " + path);
    }
    // Decode64 would throw on bad text and skip the emptying below, so the decoder is called
    // directly.
    auto bytes = Base64::Decode(stored);
    bool wellFormed = bytes.has_value();
    if (wellFormed) {
        const std::string_view plain(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        size_t start = 0;
        // "a<:>1<;>" has 8 characters: the first round takes 0 to 5 and moves `start` to 8, the
        // second finds an empty piece, skips it and moves `start` to 11, which ends the loop.
        while (start <= plain.size()) {
            size_t end = plain.find(kEntryEnd, start);
            // A last entry without its end mark is still read.
            if (end == std::string_view::npos) end = plain.size();
            const std::string_view piece = plain.substr(start, end - start);
            start = end + kEntryEnd.size();
            if (piece.empty()) continue;
            const size_t split = piece.find(kPairSeparator);
            if (split == std::string_view::npos) {
                wellFormed = false;
                break;
            }
            // Parts after the second are ignored.
            const std::string_view rest = piece.substr(split + kPairSeparator.size());
            const std::string key(piece.substr(0, split));
            const std::string value(rest.substr(0, rest.find(kPairSeparator)));
            // With an empty `set` the file is still checked, and emptied if malformed.
            if (set) set(key, value);
        }
    }
    if (!wellFormed) {
        Log::LogError(kTag, kCorruptMessage);
        // `path` is already the full path; WriteConfig would pass it through PathOf again, which
        // refuses absolute names.
        ReplaceFile(path, "");
    }
}

void LocalConfigManager::WriteLineFile(std::string_view fileName, std::string_view content,
                                       bool isClose) {
    const std::string path = PathOf(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) ThrowIo("WriteLineFile", path);
    if (!isClose) {
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.put('\n');
    }
    // Closing flushes the buffer, so a write that fails only at that point is still caught by the
    // test below.
    out.close();
    if (!out) ThrowIo("WriteLineFile", path);
}

void LocalConfigManager::CreateDir(std::string_view localPath) {
    const std::string path = PathOf(localPath);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return;
    fs::create_directories(path, ec);
    if (ec)
        throw std::runtime_error("cannot create " + path + " (" + ec.message() + ")");
}

void LocalConfigManager::CreateFile(std::string_view fileName) {
    TouchFile(PathOf(fileName), "CreateFile");
}

}  // namespace stalwyn
