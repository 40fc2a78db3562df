#pragma once
// Small settings files the scripts keep below the external data folder: a set of text keys and
// text values stored as one Base64 text (of "key<:>value<;>" per entry, UTF-8), plus plain text
// writing, line appending and creation of folders and empty files there.
//
// Every name is taken relative to the external data folder; leading "../" parts may climb from it
// into the rest of the app's persistent data folder (which holds it), never further: absolute
// names, names climbing out of the persistent data folder, names of that folder itself and
// symbolic links leading out are refused with std::invalid_argument, so a script can neither
// write nor, by reading a file that is not a key/value file, empty anything outside it. Failures to create, open or write a file
// throw std::runtime_error; the binding turns both into errors of the calling script.
//
// A key/value file is written to a temporary file beside it that is then renamed over it, so a
// crash mid-write leaves the old content or the new, never half of one. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stalwyn {

class LocalConfigManager {
public:
    static constexpr const char* kTag = "LocalConfigManager";
    /// Logged when a file does not hold the key/value form; the file is emptied.
    static constexpr const char* kCorruptMessage = "配置格式出错,已删除所有配置";

    /// Entries in the table's own iteration order.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    using Setter = std::function<void(const std::string& key, const std::string& value)>;

    /// Replaces the file's content with the stored form of `table`.
    static void WriteConfig(std::string_view fileName, const Entries& table);
    /// Replaces the file's content with `content` as it stands.
    static void WriteConfig(std::string_view fileName, std::string_view content);
    /// Creates the file empty when it is missing; then calls `set` for every entry in file order.
    /// A file that is not in the key/value form is logged and emptied; the entries before the
    /// fault have been set by then.
    static void ReadConfig(std::string_view fileName, const Setter& set);
    /// The stored form: Base64 of "k<:>v<;>" for each entry.
    static std::string Format(const Entries& table);
    /// Appends `content` and a line break (isClose false), or nothing (isClose true); creates
    /// the file when it is missing either way.
    static void WriteLineFile(std::string_view fileName, std::string_view content, bool isClose);
    /// Creates the folder (and missing parents) when it does not exist.
    static void CreateDir(std::string_view localPath);
    /// Creates an empty file when none exists.
    static void CreateFile(std::string_view fileName);

    static std::string Encode64(std::string_view text);
    /// Throws std::invalid_argument when `text` is not Base64.
    static std::string Decode64(std::string_view text);

    /// The full path of `fileName` joined to the external data folder; throws
    /// std::invalid_argument for a name that does not stay inside the persistent data folder.
    static std::string PathOf(std::string_view fileName);
};

}  // namespace stalwyn
