/*
 * Computes clip weights, lengths and the flat output list of a sequence held as a tree of tracks.
 * Owning pointers run downwards through the child lists, while raw parent and timeline pointers
 * run back up and are set as tracks are added. Length, output and count queries walk the tree
 * afresh on each call, so they reflect later edits.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>

#include "platform/timeline/TrackTypes.h"

namespace stalwyn::engine {

float TimelineClip::WeightAt(double t) const {
    const double in = blendInDuration > 0.0 ? blendInDuration : easeInDuration;
    const double out = blendOutDuration > 0.0 ? blendOutDuration : easeOutDuration;
    double w = 1.0;
    // The ramps need a positive length, which also keeps the division from hitting zero. With
    // start 2 and a one-second ease-in, t = 2.25 gives 0.25; where both ramps overlap, the lower
    // weight wins.
    if (in > 0.0 && t < start + in) w = (t - start) / in;
    if (out > 0.0 && t > end() - out) w = std::min(w, (end() - t) / out);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

TrackAsset::TrackAsset(std::string name, std::shared_ptr<const TrackType> type)
    : Object(std::move(name)), type_(std::move(type)) {}

bool TrackAsset::isGroup() const { return type_ && type_->isGroup; }

TrackAsset* TrackAsset::AddChild(std::shared_ptr<TrackAsset> child) {
    if (!isGroup() || !child) return nullptr;
    TrackAsset* added = child.get();
    children_.push_back(std::move(child));
    // A group outside a timeline sets just the parent; AddTrack on its topmost group later hands
    // the timeline to the whole subtree.
    if (timeline_) timeline_->Adopt(*added, this);
    else added->parent_ = this;
    return added;
}

// Muted tracks count too, and an empty track ends at 0.
double TrackAsset::end() const {
    double end = 0.0;
    for (const auto& clip : clips) end = std::max(end, clip.end());
    for (const auto& marker : markers) end = std::max(end, marker.time);
    for (const auto& child : children_) end = std::max(end, child->end());
    return end;
}

void TimelineAsset::Adopt(TrackAsset& track, TrackAsset* parent) {
    track.parent_ = parent;
    track.timeline_ = this;
    for (const auto& child : track.children_) Adopt(*child, &track);
}

TrackAsset* TimelineAsset::AddTrack(std::shared_ptr<TrackAsset> track) {
    if (!track) return nullptr;
    TrackAsset* added = track.get();
    tracks_.push_back(std::move(track));
    Adopt(*added, nullptr);
    return added;
}

double TimelineAsset::duration() const {
    if (durationMode == DurationMode::FixedLength) return fixedDuration;
    double end = 0.0;
    for (const auto& track : tracks_) end = std::max(end, track->end());
    for (const auto& marker : markers) end = std::max(end, marker.time);
    return end;
}

namespace {

void CollectOutputs(const std::vector<std::shared_ptr<TrackAsset>>& tracks, std::vector<PlayableBinding>& out) {
    for (const auto& track : tracks) {
        if (track->isGroup()) {
            // A group's children take its place in the order.
            CollectOutputs(track->children(), out);
            continue;
        }
        out.push_back({track->name(), track.get()});
    }
}

// Groups count here: one group holding two plain tracks gives 3, but two outputs.
size_t Count(const std::vector<std::shared_ptr<TrackAsset>>& tracks) {
    size_t n = 0;
    for (const auto& track : tracks) n += 1 + Count(track->children());
    return n;
}

}  // namespace

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> out;
    CollectOutputs(tracks_, out);
    return out;
}

size_t TimelineAsset::trackCount() const { return Count(tracks_); }

}  // namespace stalwyn::engine
