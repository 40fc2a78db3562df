/*
 * Plays one named clip at a time, tracked by its index in the clip list. Play sets the index and
 * resets the time, and Update advances it. Clips are replaced in place and not removed, which
 * keeps the stored indices valid.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {
// Gives currentClipName something lasting to return by reference before the first play.
const std::string kNone;
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animation::Loops(const AnimationClip& clip) {
    return clip.isLooping || clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    const int at = Find(name);
    if (at >= 0) {
        // Replacing the playing clip stops it, as the elapsed time belonged to the old one.
        if (playing_ == at) playing_ = -1;
        clips_[at].clip = std::move(clip);
        return;
    }
    clips_.push_back({std::move(name), std::move(clip)});
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    const int at = Find(name);
    return at >= 0 ? clips_[at].clip : nullptr;
}

bool Animation::Play(std::string_view name) {
    const int at = Find(name);
    if (at < 0) return false;
    playing_ = last_ = at;
    time_ = 0.0f;
    return true;
}

void Animation::Stop() {
    playing_ = -1;
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[playing_].name == name;
}

const std::string& Animation::currentClipName() const {
    return last_ >= 0 ? clips_[last_].name : kNone;
}

void Animation::Update() {
    if (playing_ < 0) return;
    const AnimationClip& clip = *clips_[playing_].clip;
    time_ += Time::deltaTime();
    const float length = clip.length;
    // A clip without length keeps playing and never reaches the fmod, which would give NaN for a
    // zero length.
    if (length <= 0.0f || time_ < length) return;
    if (Loops(clip)) {
        // Keeps the overshoot: length 2.0 and time 2.3 continue at 0.3.
        time_ = std::fmod(time_, length);
    } else {
        time_ = length;
        playing_ = -1;
    }
}

}  // namespace stalwyn::engine
