#pragma once
// A sequence as data: a timeline asset holds tracks (group tracks hold tracks of their own),
// tracks hold clips and markers, and each track other than a group is one output of the
// sequence, bound at run time to the scene object its kind drives. Track kinds are records of
// TrackTypes.h: activation, animation, audio, signal, control and the kinds upper layers add.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::engine {

class TimelineAsset;
struct TrackType;

/// What a clip shows before its start and after its end, up to its neighbour.
enum class ClipExtrapolation { None = 0, Hold = 1, Loop = 2, PingPong = 3, Continue = 4 };

struct TimelineClip {
    std::string displayName;
    double start = 0.0;
    double duration = kDefaultClipDuration;
    /// Seconds of the asset skipped at the clip's start.
    double clipIn = 0.0;
    /// Speed multiplier of the asset's time.
    double timeScale = 1.0;
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    /// Blends over an overlapping neighbour; where set they replace the ease of that side.
    double blendInDuration = 0.0;
    double blendOutDuration = 0.0;
    ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
    ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
    std::shared_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
    /// Weight of the clip at sequence time `t` inside [start, end): ease or blend in and out.
    float WeightAt(double t) const;
};

struct Marker {
    double time = 0.0;
    /// The signal's name, the notification's id.
    std::string signal;
    /// Fires when playback starts past it (once per play).
    bool retroactive = false;
    /// Fires only once for the life of the built graph.
    bool emitOnce = false;
    /// The marker kind of a marker with data of its own (MarkerKinds.h), and that data; empty and
    /// null for a plain signal.
    std::string kind;
    std::shared_ptr<Object> asset;
};

class TrackAsset : public Object {
public:
    TrackAsset(std::string name, std::shared_ptr<const TrackType> type);

    const TrackType& type() const { return *type_; }
    const std::shared_ptr<const TrackType>& typePtr() const { return type_; }
    bool isGroup() const;
    /// The group track holding this one, or null directly under the timeline.
    TrackAsset* parent() const { return parent_; }
    TimelineAsset* timeline() const { return timeline_; }
    bool muted = false;

    std::vector<TimelineClip> clips;
    std::vector<Marker> markers;
    const std::vector<std::shared_ptr<TrackAsset>>& children() const { return children_; }
    /// Adds a track under this group; null when this is no group.
    TrackAsset* AddChild(std::shared_ptr<TrackAsset> child);

    /// End of the last clip or marker.
    double end() const;

private:
    friend class TimelineAsset;
    std::shared_ptr<const TrackType> type_;
    TrackAsset* parent_ = nullptr;
    TimelineAsset* timeline_ = nullptr;
    std::vector<std::shared_ptr<TrackAsset>> children_;
};

/// One output of a sequence: the track it comes from and the kind of object it binds.
struct PlayableBinding {
    std::string streamName;
    TrackAsset* sourceObject = nullptr;
};

class TimelineAsset : public Object {
public:
    enum class DurationMode { BasedOnClips = 0, FixedLength = 1 };

    explicit TimelineAsset(std::string name = "Timeline") : Object(std::move(name)) {}

    DurationMode durationMode = DurationMode::BasedOnClips;
    double fixedDuration = 0.0;
    double frameRate = 60.0;
    /// Markers of the timeline itself, sent to the receivers on the director's node.
    std::vector<Marker> markers;

    /// Seconds: the end of the last clip or marker, or the fixed length.
    double duration() const;
    const std::vector<std::shared_ptr<TrackAsset>>& tracks() const { return tracks_; }
    TrackAsset* AddTrack(std::shared_ptr<TrackAsset> track);
    /// Every track that is no group, depth first in authoring order: the output order.
    std::vector<PlayableBinding> outputs() const;
    size_t trackCount() const;

private:
    friend class TrackAsset;
    void Adopt(TrackAsset& track, TrackAsset* parent);
    std::vector<std::shared_ptr<TrackAsset>> tracks_;
};

}  // namespace stalwyn::engine
