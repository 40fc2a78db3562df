#pragma once
// The tween manager: every live tween and sequence that is not inside a sequence, ticked once per
// frame in the Tweens phase (the tween library's tick, after every update). Completion and update
// callbacks run inside that tick on the main thread; one that throws is reported to the engine
// console and the other tweens of the frame still run. Tweens created during the tick start at
// the next one.
//
// The manager belongs to the running engine: when the engine is reset it starts empty.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace stalwyn::tween {

class TweenManager {
public:
    static TweenManager& Get();
    /// Drops every tween without raising anything (tests, engine reset).
    static void Reset();

    /// Takes a new tween (Tweener::Create and Sequence::Create do this).
    void Add(const Tween::Ptr& tween);

    /// One frame: scaled tweens advance by `scaledSeconds`, unscaled ones by `unscaledSeconds`,
    /// both times the global time scale.
    void Update(float scaledSeconds, float unscaledSeconds);
    /// The tween library's tick: Update with the frame's scaled and unscaled times.
    static void FrameTick();

    /// Kill every tween (with `complete`, each jumps to its end first). Returns how many.
    size_t KillAll(bool complete = false);
    size_t KillByTarget(const void* target, bool complete = false);
    size_t KillById(const std::string& id, bool complete = false);
    size_t PlayByTarget(const void* target);
    size_t PauseByTarget(const void* target);
    size_t PlayById(const std::string& id);
    size_t PauseById(const std::string& id);
    /// Live tweens registered under `target` (only playing ones with `playingOnly`).
    std::vector<Tween::Ptr> TweensByTarget(const void* target, bool playingOnly = false) const;
    bool IsTweening(const void* target, bool playingOnly = false) const;
    /// Live tweens (a sequence counts once, its children not).
    size_t activeCount() const;

    /// Global time scale of every tween (scaled and unscaled); negative values are taken as 0.
    static float timeScale();
    static void setTimeScale(float scale);

private:
    TweenManager() = default;
    void ForgetOldEngine();
    template <class Pred>
    size_t KillWhere(Pred pred, bool complete);

    std::vector<Tween::Ptr> tweens_;
    std::vector<Tween::Ptr> pending_;
    bool updating_ = false;
    uint64_t engineGeneration_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace stalwyn::tween
