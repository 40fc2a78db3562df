#pragma once
// The legacy animation component: a set of named clips on one node, one of which plays at a time
// on the game clock. A clip that does not loop plays to its end and stops there; a looping one
// wraps until another clip is played or the component is stopped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Component.h"

namespace stalwyn::engine {

class Animation : public Component {
public:
    Animation() : Component("Animation") {}

    /// Adds `clip` under `name`, replacing a clip of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    /// Plays the named clip from its start; false (and nothing changes) when there is no such clip.
    bool Play(std::string_view name);
    void Stop();

    /// Whether any clip is playing, or the named one.
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    /// The clip playing, or the last one played; empty before the first play.
    const std::string& currentClipName() const;
    /// Seconds into the current clip (its length once a non-looping clip has ended).
    float time() const { return time_; }

protected:
    void Update() override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    int Find(std::string_view name) const;
    static bool Loops(const AnimationClip& clip);

    std::vector<Entry> clips_;
    int playing_ = -1;
    int last_ = -1;
    float time_ = 0.0f;
};

}  // namespace stalwyn::engine
