/*
 * Plays animations on numbered tracks and reports their completions and ends to listeners. Update
 * moves each entry's track time forward and raises what became due, then Apply samples the entries
 * into a skeleton at their wrapped or held time. An entry's completion count and ended flag decide
 * which notifications are still owed. Listeners run in the middle of these calls and may change
 * the tracks, so entries are held by shared pointer while they work.
 */
#include "platform/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/device/Console.h"
#include "platform/skeletal/Skeleton.h"

namespace stalwyn::skeletal {

// With a duration of 2 and a track time of 5, a looping entry gives 1 and a one-shot entry gives
// 2.
float TrackEntry::AnimationTime() const {
    const float duration = animation_->duration();
    if (duration <= 0) return 0;
    if (loop_) return std::fmod(trackTime_, duration);
    return std::min(trackTime_, duration);
}

bool TrackEntry::IsComplete() const { return completions_ > 0; }

TrackEntry::ListenerId TrackEntry::Add(Listeners& list, Listener listener) {
    if (!listener) return 0;
    const ListenerId id = nextId_++;
    list.emplace_back(id, std::move(listener));
    return id;
}

void TrackEntry::Remove(Listeners& list, ListenerId id) {
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void TrackEntry::Raise(Listeners& list) {
    // Listeners may add, remove or replace entries while this runs: work on a copy, and keep
    // this entry alive until the last one returns.
    const auto keep = shared_from_this();
    const Listeners copy = list;
    for (const auto& [id, listener] : copy) {
        try {
            listener(*this);
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        } catch (...) {
            engine::Console::LogError("track listener threw a non-standard exception");
        }
    }
}

void TrackEntry::Advance(float seconds) {
    // An ended one-shot entry stays in its slot, so its time stops here and its last pose holds.
    if (ended_) return;
    trackTime_ += std::max(0.0f, seconds);
    const float duration = animation_->duration();
    if (duration <= 0) {
        // An empty animation completes at once, and a looping one only once per step.
        ++completions_;
        Raise(complete_);
        if (!loop_) End();
        return;
    }
    if (!loop_) {
        if (trackTime_ >= duration) {
            // Counted before raising, so IsComplete is already true inside the listener.
            ++completions_;
            Raise(complete_);
            End();
        }
        return;
    }
    // One long step can owe several completions: with duration 2, going from 3.5 to 7 reaches 3
    // while 1 was counted, so two more are raised.
    const float reached = std::floor(trackTime_ / duration);
    // The loop and ended flags are read again each round because a listener may have changed them.
    while (static_cast<float>(completions_) < reached && loop_ && !ended_) {
        ++completions_;
        Raise(complete_);
    }
}

void TrackEntry::End() {
    if (ended_) return;
    // Set before raising, so a listener that clears or replaces this track cannot raise End a
    // second time.
    ended_ = true;
    Raise(end_);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
    const Animation* animation = data_->FindAnimation(animationName);
    if (!animation) return nullptr;
    return SetAnimation(track, *animation, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_shared<TrackEntry>(track, &animation, loop);
    // The new entry is in its slot before the old one's End listeners run, so GetCurrent already
    // gives them the replacement.
    auto old = std::exchange(tracks_[static_cast<size_t>(track)], entry);
    if (old) old->End();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    auto old = std::exchange(tracks_[static_cast<size_t>(track)], nullptr);
    if (old) old->End();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float seconds) {
    const float scaled = seconds * timeScale_;
    // Index loop: listeners may replace entries of any track meanwhile.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        auto entry = tracks_[i];
        if (entry) entry->Advance(scaled * entry->timeScale());
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Where two tracks key the same bone property, the higher track overwrites the lower.
    for (const auto& entry : tracks_)
        if (entry) entry->animation().Apply(skeleton, entry->AnimationTime());
}

}  // namespace stalwyn::skeletal
