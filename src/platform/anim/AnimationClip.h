#pragma once
// An animation clip as a package asset: its name, length, frame rate, wrap mode, loop flag and
// the animation events along it. No curves are kept: the headless engine computes no poses, only
// the clip's time and the events that time passes. Events can also be added at run time; they
// live on the clip asset, so every player of the clip sees them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Object.h"

namespace stalwyn::engine {

/// How a clip behaves past its end (the values the clip data and scripts use).
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// True for the five values above.
bool IsWrapMode(int value);

class AnimationClip : public Object {
public:
    /// Limits of the clip reader: clips from packages are untrusted.
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr size_t kMaxEvents = 4096;
    static constexpr size_t kMaxTextLength = 256;
    static constexpr double kMaxLength = 24.0 * 3600.0;

    explicit AnimationClip(std::string name = {}) : Object(std::move(name)) {}

    float length = 1.0f;
    float frameRate = 30.0f;
    WrapMode wrapMode = WrapMode::Default;
    bool isLooping = false;

    /// Events in time order.
    const std::vector<AnimationEvent>& events() const { return events_; }
    /// Adds an event, keeping time order (an event at an equal time goes after the others).
    void AddEvent(AnimationEvent event);
    /// Removes every event, authored or added.
    void ClearEvents() { events_.clear(); }

    /// Reads the JSON form (docs/CONTENT.md, "Animation clips"); throws std::runtime_error whose
    /// text starts with `file` for anything outside the format or its limits.
    static std::shared_ptr<AnimationClip> Parse(std::string_view json, const std::string& file);
    /// Writes the JSON form; Parse of the result gives an equal clip.
    std::string ToJson() const;

    /// Makes package loads of `animclip` assets give clips.
    static void Register();

private:
    std::vector<AnimationEvent> events_;
};

}  // namespace stalwyn::engine
