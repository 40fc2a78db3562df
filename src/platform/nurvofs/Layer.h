#pragma once
// A layer: the files one folder, app-package folder or packed data file contributes to an overlay,
// and the paths it hides in the layers below it. File systems answer opens, types and listings.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/nurvofs/Core.h"
#include "platform/nurvofs/DataPack.h"

namespace nurvofs {

/// Where one file's bytes are: a plain file, or an entry of a packed file.
struct FileSource {
    std::shared_ptr<PackFile> pack;
    std::string plainPath;
    PackEntry entry;

    bool packed() const { return pack != nullptr; }
    int64_t Size() const;
    std::shared_ptr<IStream> Open() const;
    /// "file://" + the absolute path, percent-encoded; a packed file adds
    /// "#offset=<offset>&size=<size>" of its bytes inside the volume.
    std::string Uri() const;
};

struct Layer {
    std::string name;                         // for logs and layer listings
    std::map<std::string, FileSource> files;  // inner path -> source
    std::set<std::string> removed;            // paths hidden in the layers below
};

/// The layer of a plain folder: its files, with the data volumes ("*.nurvodata", kind data) at its
/// root mounted into it (volumes in name order, plain files over volume entries). Links are
/// followed only when they stay inside the folder. Null with `error` set on failure.
std::shared_ptr<Layer> BuildFolderLayer(const std::string& root, const std::string& name,
                                        std::string& error);
/// The layer of a packed data file's folder `dir` ("" the whole file), paths relative to it.
std::shared_ptr<Layer> BuildPackLayer(const std::shared_ptr<PackFile>& pack, const std::string& dir,
                                      const std::string& name, std::string& error);
/// The hidden paths a data volume's meta lists ({"removed": [...]}); nullopt when malformed.
std::optional<std::vector<std::string>> ReadRemovedList(const std::string& meta);

class FileSystem : public Object {
public:
    virtual std::shared_ptr<IStream> Open(const std::string& path) = 0;
    virtual int32_t FileType(const std::string& path) = 0;
    /// Every file below dir ("" all), sorted; nullopt when dir is not an acceptable path.
    virtual std::optional<std::vector<std::string>> List(const std::string& dir) = 0;
};

/// Type of `path` in a sorted path map: REGULAR, DIRECTORY when files lie below it, else NONE.
template <class Map>
int32_t TypeIn(const Map& files, const std::string& path) {
    if (path.empty()) return NURVOFS_FILETYPE_DIRECTORY;
    if (files.contains(path)) return NURVOFS_FILETYPE_REGULAR;
    const std::string prefix = path + "/";
    auto it = files.lower_bound(prefix);
    if (it != files.end() && it->first.compare(0, prefix.size(), prefix) == 0)
        return NURVOFS_FILETYPE_DIRECTORY;
    return NURVOFS_FILETYPE_NONE;
}

template <class Map>
std::vector<std::string> ListIn(const Map& files, const std::string& dir) {
    std::vector<std::string> out;
    if (dir.empty()) {
        for (const auto& [path, source] : files) out.push_back(path);
        return out;
    }
    const std::string prefix = dir + "/";
    for (auto it = files.lower_bound(prefix);
         it != files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace nurvofs
