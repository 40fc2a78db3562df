/*
 * Answers path lookups from a stack of layers in one of two ways. While fresh_ is set, they use
 * merged_, with index_ as its hash index; otherwise they search or merge layers_ on the spot.
 * AddLayer clears fresh_ and Refresh sets it again. Both take mutex_ exclusively, lookups share
 * it, and the methods ending in Locked expect the caller to hold it.
 */
#include "platform/nurvofs/Overlay.h"

#include <nlohmann/json.hpp>

namespace nurvofs {

void Overlay::AddLayer(std::shared_ptr<Layer> layer) {
    std::unique_lock lock(mutex_);
    layers_.push_back(std::move(layer));
    fresh_ = false;
}

Overlay::Merged Overlay::MergeLocked() const {
    Merged merged;
    std::set<std::string> hidden;
    // Goes from the top layer down, so try_emplace keeps the topmost source. A layer's removed
    // paths join hidden only after its own files, so they affect lower layers alone: with a and b
    // below, and a layer above that has a and removes b, only the upper a remains.
    for (size_t i = layers_.size(); i-- > 0;) {
        const Layer& layer = *layers_[i];
        for (const auto& [path, source] : layer.files)
            if (!hidden.contains(path)) merged.try_emplace(path, Served{source, i});
        hidden.insert(layer.removed.begin(), layer.removed.end());
    }
    return merged;
}

bool Overlay::Refresh() {
    std::unique_lock lock(mutex_);
    if (layers_.empty()) {
        LogError("overlay RefreshFileList: the overlay has no layers");
        return false;
    }
    // index_ holds views and pointers into the nodes of merged_, so it is emptied before the
    // assignment destroys them and refilled from the new map.
    index_.clear();
    merged_ = MergeLocked();
    index_.reserve(merged_.size());
    for (const auto& [path, served] : merged_) index_.emplace(path, &served);
    fresh_ = true;
    return true;
}

const Overlay::Served* Overlay::FindLocked(const std::string& inner, Served& scratch) const {
    if (fresh_) {
        auto it = index_.find(inner);
        return it == index_.end() ? nullptr : it->second;
    }
    for (size_t i = layers_.size(); i-- > 0;) {
        const Layer& layer = *layers_[i];
        // Files are tested before removed, in the same order as MergeLocked, so both ways agree.
        // The hit is copied into the caller's scratch, which must outlive the returned pointer.
        if (auto it = layer.files.find(inner); it != layer.files.end()) {
            scratch = Served{it->second, i};
            return &scratch;
        }
        if (layer.removed.contains(inner)) return nullptr;
    }
    return nullptr;
}

std::shared_ptr<IStream> Overlay::Open(const std::string& path) {
    const std::optional<std::string> inner = NormalizeInnerPath(path, false);
    if (!inner) return nullptr;
    std::shared_lock lock(mutex_);
    Served scratch;
    const Served* served = FindLocked(*inner, scratch);
    return served ? served->source.Open() : nullptr;
}

int32_t Overlay::FileType(const std::string& path) {
    const std::optional<std::string> inner = NormalizeInnerPath(path, true);
    if (!inner) return NURVOFS_FILETYPE_NONE;
    std::shared_lock lock(mutex_);
    if (fresh_) return TypeIn(merged_, *inner);
    // The shared lock does not allow storing this merge, so each call repeats it until Refresh
    // runs.
    return TypeIn(MergeLocked(), *inner);
}

std::optional<std::vector<std::string>> Overlay::List(const std::string& dir) {
    const std::optional<std::string> inner = NormalizeInnerPath(dir, true);
    if (!inner) return std::nullopt;
    std::shared_lock lock(mutex_);
    if (fresh_) return ListIn(merged_, *inner);
    return ListIn(MergeLocked(), *inner);
}

std::optional<std::string> Overlay::LayerVersion() {
    // Takes no lock here: Open locks mutex_ itself, and one thread must not lock a shared_mutex
    // twice.
    std::shared_ptr<IStream> stream = Open("version.json");
    if (!stream) return std::nullopt;
    constexpr int64_t kMaxVersionFile = 1 << 20;
    const int64_t length = stream->Length();
    // Tested before the allocation, as a negative length would turn into a huge size_t.
    if (length < 0 || length > kMaxVersionFile) {
        LogError("overlay GetLayerVersion: version.json is too large");
        return std::nullopt;
    }
    std::string text(size_t(length), '\0');
    if (stream->Read(text.data(), length) != length) return std::nullopt;
    return text;
}

std::string Overlay::LayerFiles() {
    std::shared_lock lock(mutex_);
    const Merged merged = fresh_ ? merged_ : MergeLocked();
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [path, served] : merged)
        out.push_back({{"path", path}, {"layer", layers_[served.layer]->name}});
    return out.dump();
}

std::optional<std::string> Overlay::FileUri(const std::string& path) {
    const std::optional<std::string> inner = NormalizeInnerPath(path, false);
    if (!inner) return std::nullopt;
    std::shared_lock lock(mutex_);
    Served scratch;
    const Served* served = FindLocked(*inner, scratch);
    if (!served) return std::nullopt;
    return served->source.Uri();
}

}  // namespace nurvofs
