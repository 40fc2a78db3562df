/*
 * Owns the single tween manager and moves its tweens forward once per frame. FrameTick passes both
 * frame times to Update, which steps the tweens in tweens_ and then takes in those that Add parked
 * in pending_ during the loop. Killing only sets a flag while that loop runs, and the erasing
 * waits until the loop is over. The kill, play, pause and lookup calls search both lists and skip
 * tweens inside a sequence, which the sequence drives. Get and FrameTick first drop whatever
 * belongs to an earlier engine generation.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/NodeVectorTween.h"

namespace stalwyn::tween {
namespace {

// Holds a pointer, not the manager itself, so that Reset and FrameTick can tell that no manager
// exists yet without creating one.
std::unique_ptr<TweenManager>& Instance() {
    static std::unique_ptr<TweenManager> instance;
    return instance;
}

}  // namespace

TweenManager& TweenManager::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new TweenManager());
    instance->ForgetOldEngine();
    return *instance;
}

// Sets the killed flag directly instead of calling Kill, so no callback is raised. The flag still
// matters after the lists are gone, because callers may hold their own pointers to these tweens.
void TweenManager::Reset() {
    auto& instance = Instance();
    if (!instance) return;
    // Callbacks may hold script functions; drop them while the manager is still consistent.
    auto tweens = std::move(instance->tweens_);
    auto pending = std::move(instance->pending_);
    for (auto& t : tweens) t->killed_ = true;
    for (auto& t : pending) t->killed_ = true;
    // A moved-from vector is valid but its content is unspecified; clearing makes both lists
    // certainly empty.
    instance->tweens_.clear();
    instance->pending_.clear();
    instance->timeScale_ = 1.0f;
}

// Does not go through Get, so a program that never tweens never creates a manager here.
void TweenManager::FrameTick() {
    auto& instance = Instance();
    if (!instance) return;
    instance->ForgetOldEngine();
    instance->Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void TweenManager::ForgetOldEngine() {
    const uint64_t generation = engine::Engine::Get().generation();
    if (generation == engineGeneration_) return;
    // A new engine (start-up, or a reset between tests): the old one's tweens ended with it.
    for (auto& t : tweens_) t->killed_ = true;
    for (auto& t : pending_) t->killed_ = true;
    tweens_.clear();
    pending_.clear();
    timeScale_ = 1.0f;
    engineGeneration_ = generation;
}

// A tween added from a callback waits in pending_, so the running loop cannot reach it in the same
// frame. Null is ignored.
void TweenManager::Add(const Tween::Ptr& tween) {
    if (!tween) return;
    (updating_ ? pending_ : tweens_).push_back(tween);
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
    updating_ = true;
    // Index loop: a callback may kill tweens (flagged, erased below) but adds go to pending_.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        // A tween can be killed or put into a sequence by a callback earlier in this same loop;
        // its entry is still here and must not be advanced.
        if (t.killed_ || t.parent_) continue;
        // With a time scale of 0.5, a scaled frame of 0.02 s advances a tween by 0.01 s. At scale
        // 0 the step is 0 but the tween is still visited.
        const float dt = (t.unscaled_ ? unscaledSeconds : scaledSeconds) * timeScale_;
        // Inside a loop a node tween takes its typed step; the rest is the general update.
        if (t.kind_ == Tween::Kind::NodeVector && static_cast<NodeVectorTween&>(t).Step(dt)) continue;
        if (!t.Advance(dt)) {
            t.killed_ = true;  // its guard was destroyed, or a callback killed it
            continue;
        }
        // Without auto-kill a completed tween stays in the list and can still be found by target
        // or id.
        if (t.completed_ && t.autoKill_) t.killed_ = true;
    }
    updating_ = false;
    // Tweens that joined a sequence leave here too; the sequence holds its own pointer to them.
    std::erase_if(tweens_, [](const Tween::Ptr& t) { return t->killed_ || t->parent_; });
    for (auto& t : pending_)
        if (!t->killed_ && !t->parent_) tweens_.push_back(t);
    pending_.clear();
}

// Returns the number of matches in the snapshot, including one that an earlier match's completion
// has killed meanwhile. Tweens created by those completions are not in the snapshot and survive.
template <class Pred>
size_t TweenManager::KillWhere(Pred pred, bool complete) {
    // A snapshot: completing a tween may create or kill others.
    std::vector<Tween::Ptr> matches;
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list)
            if (!t->killed_ && !t->parent_ && pred(*t)) matches.push_back(t);
    for (auto& t : matches) t->Kill(complete);
    // Erasing during Update would shift the entries under its index loop, so then the flagged
    // tweens are left for Update to remove.
    if (!updating_) {
        std::erase_if(tweens_, [](const Tween::Ptr& t) { return t->killed_; });
        std::erase_if(pending_, [](const Tween::Ptr& t) { return t->killed_; });
    }
    return matches.size();
}

size_t TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

size_t TweenManager::KillByTarget(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.HasTarget(target); }, complete);
}

size_t TweenManager::KillById(const std::string& id, bool complete) {
    if (id.empty()) return 0;
    return KillWhere([&id](const Tween& t) { return t.id() == id; }, complete);
}

namespace {
// Walks the lists in place, unlike KillWhere, so the action must not add or remove tweens. The
// count covers matches whether or not the action changed them.
template <class List, class Pred, class Action>
size_t ForEachLive(const List& lists, Pred pred, Action action) {
    size_t n = 0;
    for (const auto* list : lists)
        for (const auto& t : *list)
            if (t->IsActive() && !t->isNested() && pred(*t)) {
                action(*t);
                ++n;
            }
    return n;
}
}  // namespace

size_t TweenManager::PlayByTarget(const void* target) {
    return ForEachLive(std::array{&tweens_, &pending_},
                       [target](const Tween& t) { return t.HasTarget(target); },
                       [](Tween& t) { t.Play(); });
}
size_t TweenManager::PauseByTarget(const void* target) {
    return ForEachLive(std::array{&tweens_, &pending_},
                       [target](const Tween& t) { return t.HasTarget(target); },
                       [](Tween& t) { t.Pause(); });
}
size_t TweenManager::PlayById(const std::string& id) {
    return ForEachLive(std::array{&tweens_, &pending_},
                       [&id](const Tween& t) { return !id.empty() && t.id() == id; },
                       [](Tween& t) { t.Play(); });
}
size_t TweenManager::PauseById(const std::string& id) {
    return ForEachLive(std::array{&tweens_, &pending_},
                       [&id](const Tween& t) { return !id.empty() && t.id() == id; },
                       [](Tween& t) { t.Pause(); });
}

// Hands out shared pointers, so the result stays usable if a tween is killed or leaves the lists
// while the caller goes through it.
std::vector<Tween::Ptr> TweenManager::TweensByTarget(const void* target,
                                                     bool playingOnly) const {
    std::vector<Tween::Ptr> out;
    if (!target) return out;
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list)
            if (t->IsActive() && !t->isNested() && t->HasTarget(target) &&
                (!playingOnly || t->IsPlaying()))
                out.push_back(t);
    return out;
}

bool TweenManager::IsTweening(const void* target, bool playingOnly) const {
    return !TweensByTarget(target, playingOnly).empty();
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list)
            if (t->IsActive() && !t->isNested()) ++n;
    return n;
}

float TweenManager::timeScale() { return Get().timeScale_; }

// Written so that NaN, which fails the comparison, also becomes 0.
void TweenManager::setTimeScale(float scale) { Get().timeScale_ = scale > 0.0f ? scale : 0.0f; }

}  // namespace stalwyn::tween
