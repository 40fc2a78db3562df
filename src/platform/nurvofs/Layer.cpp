/*
 * Builds layers, maps from inner path to the place of a file's bytes, out of a plain folder or a
 * folder inside a pack. A folder is walked first, then its root volumes are mounted in order, and
 * its plain files go on top. The paths a volume's meta hides are collected beside the files for
 * use on the layers below. The resulting sources open, measure and name their bytes the same way
 * whether packed or plain.
 */
#include "platform/nurvofs/Layer.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "platform/json/CheckedJson.h"

namespace nurvofs {
namespace fs = std::filesystem;

// A set pack decides which fields count: entry for packed files, plainPath otherwise. A plain file
// is measured at each call, and -1 means that failed.
int64_t FileSource::Size() const {
    if (pack) return entry.size;
    std::error_code ec;
    const auto size = fs::file_size(plainPath, ec);
    return ec ? -1 : int64_t(size);
}

std::shared_ptr<IStream> FileSource::Open() const {
    return pack ? pack->OpenEntry(entry) : OpenFileIStream(plainPath);
}

namespace {

// Works on bytes, so a multi-byte character becomes several escapes; a space (0x20) gives "%20".
// '/' stays as the separator, while '#' is escaped and cannot be mistaken for the start of the
// offset part Uri adds.
std::string PercentEncode(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace

std::string FileSource::Uri() const {
    std::error_code ec;
    const fs::path absolute = fs::absolute(pack ? pack->path() : plainPath, ec);
    std::string uri = "file://" + PercentEncode((ec ? fs::path(plainPath) : absolute).string());
    if (pack)
        uri += "#offset=" + std::to_string(entry.offset) + "&size=" + std::to_string(entry.size);
    return uri;
}

// Empty meta or a missing "removed" key means nothing is hidden. Anything malformed, even a single
// bad path, rejects the whole list, so a caller never works with part of it.
std::optional<std::vector<std::string>> ReadRemovedList(const std::string& meta) {
    std::vector<std::string> removed;
    if (meta.empty()) return removed;
    const nlohmann::json doc = stalwyn::json::ParseOrDiscard(meta);
    if (!doc.is_object()) return std::nullopt;
    auto it = doc.find("removed");
    if (it == doc.end()) return removed;
    if (!it->is_array()) return std::nullopt;
    for (const auto& item : *it) {
        if (!item.is_string()) return std::nullopt;
        const std::optional<std::string> path = NormalizeInnerPath(item.get<std::string>(), false);
        if (!path) return std::nullopt;
        removed.push_back(*path);
    }
    return removed;
}

std::shared_ptr<Layer> BuildFolderLayer(const std::string& root, const std::string& name,
                                        std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        error = "not a folder: " + root;
        return nullptr;
    }
    // Resolved once up front, because ResolveInside and the relative paths below are measured
    // against it.
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) {
        error = "cannot resolve " + root;
        return nullptr;
    }
    auto layer = std::make_shared<Layer>();
    layer->name = name;
    std::map<std::string, FileSource> plain;
    std::vector<fs::path> volumes;
    fs::recursive_directory_iterator it(base, ec), end;
    if (ec) {
        error = "cannot list " + root + ": " + ec.message();
        return nullptr;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            error = "cannot list " + root + ": " + ec.message();
            return nullptr;
        }
        const fs::directory_entry& entry = *it;
        const std::string rel = fs::relative(entry.path(), base, ec).generic_string();
        std::string target = entry.path().string();
        if (entry.is_symlink(ec)) {
            // A link counts only when it stays inside the folder; folders behind links are not
            // walked, so a link cannot make the walk loop.
            const std::optional<fs::path> resolved = ResolveInside(base, entry.path());
            if (!resolved || !fs::is_regular_file(*resolved, ec)) {
                LogWarn("layer " + name + ": skipping link " + rel);
                continue;
            }
            target = resolved->string();
        } else if (!entry.is_regular_file(ec)) {
            continue;
        }
        const std::optional<std::string> inner = NormalizeInnerPath(rel, false);
        // Lookups normalize their path first, so a file whose name changes under normalization
        // could not be found under its own key.
        if (!inner || *inner != rel) {
            LogWarn("layer " + name + ": skipping file with an unusable name");
            continue;
        }
        // Only files at the root can be volumes; "sub/x.nurvodata" stays an ordinary file. The
        // suffix has 10 characters, so a file named just ".nurvodata" is not a volume either.
        if (inner->find('/') == std::string::npos && inner->size() > 10 &&
            inner->ends_with(".nurvodata")) {
            volumes.push_back(target);
            continue;
        }
        plain[*inner] = FileSource{nullptr, target, {}};
    }
    // Directory order is unspecified, and later volumes overwrite earlier ones. Sorting makes the
    // winner predictable: with a.nurvodata and b.nurvodata both holding "x", b's copy is used.
    std::sort(volumes.begin(), volumes.end());
    for (const fs::path& volume : volumes) {
        std::string why;
        std::shared_ptr<PackFile> pack = PackFile::Open(volume.string(), why);
        // One unreadable volume fails the whole layer instead of leaving its files out unnoticed.
        if (!pack) {
            error = "layer " + name + ": " + why;
            return nullptr;
        }
        if (pack->kind() != PackKind::Data) {
            // A patch volume lying in a folder is an ordinary file of it.
            plain[volume.filename().string()] = FileSource{nullptr, volume.string(), {}};
            continue;
        }
        const std::optional<std::vector<std::string>> removed = ReadRemovedList(pack->meta());
        if (!removed) {
            error = "layer " + name + ": bad meta in " + volume.string();
            return nullptr;
        }
        // The hidden paths of all volumes add up. They are not applied to this layer's own files,
        // so a path can be both hidden below and supplied here.
        layer->removed.insert(removed->begin(), removed->end());
        for (const auto& [path, packEntry] : pack->entries())
            layer->files[path] = FileSource{pack, {}, packEntry};
    }
    // Must come after the volumes, as this assignment is what lets a plain file win over a volume
    // entry of the same path.
    for (auto& [path, source] : plain) layer->files[path] = std::move(source);
    return layer;
}

std::shared_ptr<Layer> BuildPackLayer(const std::shared_ptr<PackFile>& pack, const std::string& dir,
                                      const std::string& name, std::string& error) {
    if (pack->kind() != PackKind::Data) {
        error = "a patch volume is not a layer: " + pack->path();
        return nullptr;
    }
    const std::optional<std::string> inner = NormalizeInnerPath(dir, true);
    if (!inner) {
        error = "bad folder inside " + pack->path() + ": " + dir;
        return nullptr;
    }
    auto layer = std::make_shared<Layer>();
    layer->name = name;
    // The slash keeps "ui" from matching "ui2/a.png". For dir "ui" the prefix is "ui/", and
    // "ui/a.png" is stored as "a.png".
    const std::string prefix = inner->empty() ? "" : *inner + "/";
    // A folder that has no entries gives a layer without files, not an error.
    for (const std::string& path : ListIn(pack->entries(), *inner))
        layer->files[path.substr(prefix.size())] = FileSource{pack, {}, pack->entries().at(path)};
    const std::optional<std::vector<std::string>> removed = ReadRemovedList(pack->meta());
    if (!removed) {
        error = "bad meta in " + pack->path();
        return nullptr;
    }
    // Hidden paths outside dir are ignored and the rest are cut the same way: for "ui", "ui/b.png"
    // hides "b.png" and "snd/c.ogg" is dropped. So is "ui" itself, which lacks the slash.
    for (const std::string& path : *removed)
        if (prefix.empty() || path.starts_with(prefix))
            layer->removed.insert(path.substr(prefix.size()));
    return layer;
}

}  // namespace nurvofs
