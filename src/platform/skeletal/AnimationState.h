#pragma once
// AnimationState: what each track of an avatar plays. A track holds at most one TrackEntry (the
// current animation); SetAnimation replaces it, ClearTrack empties it.
//
// A TrackEntry plays one animation from time 0, advanced by the frame time times its own time
// scale times the state's. Its notifications:
//   Complete: each time playback reaches the end of the animation (every loop of a looping entry,
//             once for a one-shot entry).
//   End:      once, when the entry stops: a one-shot entry that reached its end (right after its
//             Complete), or any entry that was replaced or cleared before that.
// A one-shot entry stays current after its end, holding its last pose, until replaced or cleared.
// Listeners run on the thread that advances the state (the main thread); one that throws is
// logged to the engine console and the others still run. A listener may replace or clear tracks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skeletal/SkeletonData.h"

namespace stalwyn::skeletal {

class Skeleton;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    using Listener = std::function<void(TrackEntry&)>;
    using ListenerId = uint64_t;  // 0 is never issued

    TrackEntry(int trackIndex, const Animation* animation, bool loop)
        : trackIndex_(trackIndex), animation_(animation), loop_(loop) {}

    int trackIndex() const { return trackIndex_; }
    const Animation& animation() const { return *animation_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    /// Seconds played since the entry started (not wrapped).
    float trackTime() const { return trackTime_; }
    /// Time within the animation: wrapped for a looping entry, held at the end for a one-shot one.
    float AnimationTime() const;
    /// Playback has reached the end of the animation at least once.
    bool IsComplete() const;
    /// The End notification has been raised.
    bool ended() const { return ended_; }

    ListenerId AddComplete(Listener listener) { return Add(complete_, std::move(listener)); }
    void RemoveComplete(ListenerId id) { Remove(complete_, id); }
    ListenerId AddEnd(Listener listener) { return Add(end_, std::move(listener)); }
    /// Unknown ids are ignored.
    void RemoveEnd(ListenerId id) { Remove(end_, id); }

private:
    friend class AnimationState;
    using Listeners = std::vector<std::pair<ListenerId, Listener>>;
    ListenerId Add(Listeners& list, Listener listener);
    static void Remove(Listeners& list, ListenerId id);
    void Raise(Listeners& list);
    /// Advances by `seconds` (already scaled by the state) and raises what became due.
    void Advance(float seconds);
    void End();

    int trackIndex_;
    const Animation* animation_;
    bool loop_;
    float timeScale_ = 1.0f;
    float trackTime_ = 0.0f;
    int completions_ = 0;
    bool ended_ = false;
    ListenerId nextId_ = 1;
    Listeners complete_, end_;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    /// Plays `animationName` on the track from its start, ending the entry it replaces. Returns
    /// the new entry, or nullptr (nothing changed) for an unknown name or a track index outside
    /// 0..kMaxTracks-1.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation& animation, bool loop);
    /// The track's current entry, or nullptr.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// Ends and removes the track's entry; the skeleton keeps its pose.
    void ClearTrack(int track);
    void ClearTracks();

    /// Advances every track by `seconds` times the state's time scale.
    void Update(float seconds);
    /// Poses the skeleton from every track, lower tracks first.
    void Apply(Skeleton& skeleton) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    float timeScale_ = 1.0f;
};

}  // namespace stalwyn::skeletal
