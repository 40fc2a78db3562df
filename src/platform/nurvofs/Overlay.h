#pragma once
// An overlay: a read-only stack of layers. Lookups search the top layer (the last one added)
// first; a layer's hidden paths hide the files of the layers below it. RefreshFileList builds the
// merged file list that later lookups and listings use; until then they search the layers.
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/nurvofs/Layer.h"

namespace nurvofs {

class Overlay final : public FileSystem {
public:
    void AddLayer(std::shared_ptr<Layer> layer);
    /// Builds the merged file list; false (with a log line) when the overlay has no layers.
    bool Refresh();

    std::shared_ptr<IStream> Open(const std::string& path) override;
    int32_t FileType(const std::string& path) override;
    std::optional<std::vector<std::string>> List(const std::string& dir) override;

    /// The text of the merged "version.json"; nullopt when there is none or it cannot be read.
    std::optional<std::string> LayerVersion();
    /// JSON array of {"path", "layer"}: which layer serves each file of the merged list.
    std::string LayerFiles();
    std::optional<std::string> FileUri(const std::string& path);

private:
    struct Served {
        FileSource source;
        size_t layer = 0;
    };
    using Merged = std::map<std::string, Served>;
    Merged MergeLocked() const;
    /// The serving entry, valid while the lock is held; null when nothing serves the path.
    const Served* FindLocked(const std::string& inner, Served& scratch) const;

    mutable std::shared_mutex mutex_;
    std::vector<std::shared_ptr<Layer>> layers_;  // bottom first
    Merged merged_;
    // merged_ by hash for opens (its keys and entries never move while it is unchanged); the
    // ordered map stays for listings.
    std::unordered_map<std::string_view, const Served*> index_;
    bool fresh_ = false;
};

}  // namespace nurvofs
