/*
 * Keeps string credentials as one JSON object on disk, with a map in memory as the alternative.
 * Each file operation first reads the whole file; a change edits that map and writes everything to
 * a temporary file, which is then renamed over the old one.
 */
#include "platform/sdk/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/json/CheckedJson.h"

namespace stalwyn::sdk {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

std::map<std::string, std::string> FileCredentialStore::Read() const {
    std::map<std::string, std::string> values;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return values;
    std::string text;
    // Asking for one byte more than the limit tells a full file from an oversized one: 1048576
    // bytes are accepted, while a longer file yields 1048577 and reads as empty.
    text.resize(kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) return values;
    const auto json = stalwyn::json::ParseOrDiscard(text);
    if (!json.is_object()) return values;
    for (const auto& [key, value] : json.items())
        if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}

bool FileCredentialStore::Write(const std::map<std::string, std::string>& values) const {
    const std::string text = nlohmann::json(values).dump();
    std::error_code ignored;
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    const std::string temp = path_ + ".tmp";
    ::unlink(temp.c_str());
    // O_EXCL refuses an existing name, so the 0600 mode applies to a file created by this very
    // call.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        // A write may take fewer bytes than asked, so the loop continues from what was accepted.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false; else done += static_cast<size_t>(n);
    }
    // Contents are flushed before the rename, so the new name does not appear ahead of its data.
    ok = ok && ::fsync(fd) == 0;
    // The close stands first in the expression so that it runs even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::optional<std::string> FileCredentialStore::Get(const std::string& key) {
    auto values = Read();
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool FileCredentialStore::Set(const std::string& key, const std::string& value) {
    auto values = Read();
    values[key] = value;
    return Write(values);
}

void FileCredentialStore::Remove(const std::string& key) {
    auto values = Read();
    // An absent key leaves the file untouched.
    if (values.erase(key)) Write(values);
}

std::optional<std::string> MemoryCredentialStore::Get(const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace stalwyn::sdk
