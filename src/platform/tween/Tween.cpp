/*
 * Runs tweens and sequences by turning elapsed time into a loop number and a time within that
 * loop. Advance adds a frame's seconds and calls Goto, which starts the tween if needed, closes
 * finished loops, calls the virtual Apply and raises callbacks. A Sequence is itself a tween whose
 * Apply calls Goto on its children, so nesting uses the same path. A false result travels up to
 * say that the tween is over, because its guard is gone or it was killed. Callbacks can kill the
 * tween that raised them, so its active state is tested again after such steps.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/device/Console.h"
#include "platform/tween/TweenManager.h"

namespace stalwyn::tween {

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, meaning endless, and 0 becomes a single loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

// Stores the address without its type, together with a function that knows how to ask it, so one
// handle form can serve different object types. An object can be gone while shared pointers to it
// remain, which is why IsAlive is asked as well as the weak pointer.
TweenHandle TweenHandle::Of(const std::shared_ptr<engine::Object>& object) {
    return {object, object.get(), [](const void* key) {
                return !static_cast<const engine::Object*>(key)->IsAlive();
            }};
}

bool TweenHandle::Alive() const {
    // Tweens run on the main thread, where their objects are released: an object not yet
    // expired stays there while it is asked.
    return !weak.expired() && !(gone && gone(key));
}

Tween& Tween::SetTarget(const std::shared_ptr<engine::Object>& target) {
    return SetTarget(target ? TweenHandle::Of(target) : TweenHandle{});
}

Tween& Tween::SetTarget(const TweenHandle& target) {
    // Clearing a target that was never set must not create the extras just to hold an empty
    // handle.
    if (target.empty() && !extras_) return *this;
    Extra().target = target;
    return *this;
}

Tween& Tween::SetGuard(const std::shared_ptr<engine::Object>& guard) {
    return SetGuard(guard ? TweenHandle::Of(guard) : TweenHandle{});
}

Tween& Tween::SetGuard(const TweenHandle& guard) {
    guard_ = guard;
    return *this;
}

const std::string& Tween::id() const {
    static const std::string none;
    return extras_ ? extras_->id : none;
}

// A tween without a guard counts as guarded by something alive. Alive() alone would say no,
// because an empty weak pointer is expired.
bool Tween::GuardAlive() const { return guard_.empty() || guard_.Alive(); }

bool Tween::HasTarget(const void* target) const {
    // The expiry test keeps a new object at a reused address from matching the handle of an old
    // one.
    return target != nullptr && extras_ && extras_->target.key == target && !extras_->target.weak.expired();
}

void Tween::Play() {
    // A tween inside a sequence follows the sequence's clock, so it cannot be played or paused on
    // its own.
    if (IsActive() && !parent_) playing_ = true;
}

void Tween::Pause() {
    if (IsActive() && !parent_) playing_ = false;
}

bool Tween::IsActive() const { return parent_ ? parent_->IsActive() : !killed_; }

bool Tween::IsPlaying() const {
    if (parent_) return parent_->IsPlaying();
    return !killed_ && playing_ && !completed_;
}

// An endless tween counts as one loop. With a delay of 0.5, a duration of 2 and 3 loops the result
// is 6.5.
float Tween::fullDuration() const {
    const int loops = loops_ < 0 ? 1 : loops_;
    return delay_ + duration_ * static_cast<float>(loops);
}

// Has no effect on a child of a sequence. When completing, the jump to the end happens before
// killed_ is set, because Goto stops early on an inactive tween and would not raise the completion
// callback.
void Tween::Kill(bool complete) {
    if (killed_ || parent_) return;
    if (complete && !completed_) {
        if (loops_ < 0) loops_ = currentLoop_ + 1;  // endless loops end with the current one
        Goto(fullDuration());
    }
    killed_ = true;
}

// Catches whatever a callback throws and logs it, so the update that raised it carries on.
void Tween::Raise(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    } catch (...) {
        engine::Console::LogError("tween callback failed with an unknown exception");
    }
}

bool Tween::Advance(float seconds) {
    if (!IsActive()) return false;
    // Paused and completed tweens still return true: they are not over until they are killed or
    // their guard goes.
    if (!playing_ || completed_) return true;
    return Goto(elapsed_ + std::max(0.0f, seconds));
}

// Moves to an absolute time, forwards or back. With a delay of 0.5, a duration of 2 and 3 loops,
// an elapsed time of 5 gives t = 4.5, loop 2 and local 0.5.
bool Tween::Goto(float elapsed) {
    if (!GuardAlive()) return false;
    elapsed_ = std::max(0.0f, elapsed);
    // Nothing is written during the delay. Once started, a move back into the delay goes on with t
    // = 0 and so restores the start value.
    if (elapsed_ < delay_ && !started_) return true;
    if (!started_) {
        started_ = true;
        Startup();
    }
    const float t = std::max(0.0f, elapsed_ - delay_);
    // An endless child plays one loop, in line with the single loop fullDuration counts for it.
    const int loops = loops_ < 0 && parent_ ? 1 : loops_;
    int loop = 0;
    float local = 0.0f;
    bool done = false;
    // Kept apart to avoid dividing by zero. A finite tween finishes at once in its last loop; an
    // endless one stays in loop 0 and never completes.
    if (duration_ <= 0.0f) {
        loop = loops < 0 ? 0 : loops - 1;
        done = loops >= 0;
    } else if (loops < 0) {
        loop = static_cast<int>(std::floor(t / duration_));
        local = t - static_cast<float>(loop) * duration_;
    } else if (t >= duration_ * static_cast<float>(loops)) {
        // The end belongs to the last loop at its full length; taking the floor would give the
        // start of a loop that does not exist.
        done = true;
        loop = loops - 1;
        local = duration_;
    } else {
        // The cap covers rounding, where the quotient reaches the loop count although t is still
        // just below the end.
        loop = std::min(loops - 1, static_cast<int>(std::floor(t / duration_)));
        local = t - static_cast<float>(loop) * duration_;
    }

    auto applyLoop = [this](float localTime, int index) {
        // Yoyo plays odd loops backwards: with a duration of 2, local 0.5 in loop 1 is applied as
        // 1.5.
        const bool backwards = loopType_ == LoopType::Yoyo && index % 2 == 1;
        return Apply(backwards ? duration_ - localTime : localTime,
                     loopType_ == LoopType::Incremental ? index : 0);
    };
    if (loop < currentLoop_) {
        currentLoop_ = loop;  // a sequence rewinding its child
        completedLoops_ = loop;
    }
    if (loop - currentLoop_ > 1) {
        // A frame longer than several loops: the loops in between have no visible effect.
        currentLoop_ = loop - 1;
    }
    // Brings each loop left behind to its full end before the next one begins. After a jump from
    // loop 0 to loop 5 only loop 4 is closed this way.
    while (currentLoop_ < loop) {
        if (!applyLoop(duration_, currentLoop_)) return false;
        if (!IsActive()) return false;
        ++currentLoop_;
        completedLoops_ = currentLoop_;
        OnLoopRestart();
    }
    // Moving back from the end clears the completed state, so reaching the end again raises
    // onComplete again.
    if (!done) completed_ = false;
    if (!applyLoop(duration_ <= 0.0f ? 0.0f : local, loop)) return false;
    if (!IsActive()) return false;
    if (hasOnUpdate_) Raise(extras_->onUpdate);
    if (!IsActive()) return false;
    if (done && !completed_) {
        // Set before the callback, so a Kill(true) made inside it does not complete the tween a
        // second time.
        completed_ = true;
        completedLoops_ = loops;
        if (extras_) Raise(extras_->onComplete);
    }
    // A child reports true even if its callback killed the sequence; the sequence checks its own
    // state after each child.
    return IsActive() || parent_ != nullptr;
}

// --- Tweener -------------------------------------------------------------------------------------

std::shared_ptr<Tweener> Tweener::Create(float duration, StartupFn startup,
                                         ApplyFn apply) {
    auto tween = std::make_shared<Tweener>(duration, std::move(startup), std::move(apply));
    TweenManager::Get().Add(tween);
    return tween;
}

void Tweener::Register(const std::shared_ptr<Tweener>& tween) { TweenManager::Get().Add(tween); }

bool Tweener::Apply(float localTime, int loop) {
    // Goto tested the guard on entry, but Startup and callbacks may have run since and released
    // the object.
    if (!GuardAlive()) return false;
    return functions_ && functions_->apply ? functions_->apply(EasedFraction(localTime), loop) : true;
}

// --- Sequence ------------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::make_shared<Sequence>();
    sequence->ease_ = Ease::Linear;
    TweenManager::Get().Add(sequence);
    return sequence;
}

// Ignores null, the sequence itself, tweens already in a sequence and killed ones. The child's
// length is taken now, so its delay and loops have to be set before it is added.
void Sequence::Add(float start, const Tween::Ptr& tween) {
    if (!tween || tween.get() == this || tween->parent_ || tween->killed_) return;
    tween->parent_ = this;
    tween->playing_ = true;
    children_.push_back({start, tween});
    duration_ = std::max(duration_, start + tween->fullDuration());
}

Sequence& Sequence::Append(const Tween::Ptr& tween) {
    if (!tween) return *this;
    // Remembers where this step begins for Join. Append A (2 s), Append B (1 s), Join C (3 s): B
    // and C both start at 2, and the sequence grows to 5.
    lastAppendStart_ = duration_;
    Add(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween::Ptr& tween) {
    Add(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween::Ptr& tween) {
    // Leaves lastAppendStart_ alone, so a following Join still lines up with the last appended
    // step.
    Add(std::max(0.0f, atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A Join after an interval starts together with the interval, not after it.
    lastAppendStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // A tween without length or functions: it changes nothing and completes in the first Goto it
    // receives, which raises the callback.
    auto step = std::make_shared<Tweener>(0.0f, nullptr, nullptr);
    step->OnComplete(std::move(callback));
    lastAppendStart_ = duration_;
    Add(duration_, step);
    return *this;
}

// Lets the children complete again in the next loop. started_ is left set, so they keep the start
// values captured the first time.
void Sequence::OnLoopRestart() {
    for (auto& child : children_) {
        child.tween->completed_ = false;
        child.tween->currentLoop_ = 0;
        child.tween->completedLoops_ = 0;
    }
}

bool Sequence::Apply(float localTime, int /*loop*/) {
    // Steps not reached yet that already ran are rewound last-first, so an earlier step's start
    // value wins over a later step's; then the reached steps move forward in order.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (localTime >= it->start || !it->tween->started_) continue;
        // A child whose guard is gone ends the whole sequence, here and in the forward pass.
        if (!it->tween->Goto(0.0f) && !it->tween->GuardAlive()) return false;
        if (!IsActive()) return false;
    }
    for (auto& child : children_) {
        if (localTime < child.start) continue;
        const float childElapsed = std::min(localTime - child.start, child.tween->fullDuration());
        // A finished child is left alone while the sequence stays past its end, so it does not
        // write its end value over later steps each frame.
        if (child.tween->completed_ && childElapsed >= child.tween->fullDuration()) continue;
        if (!child.tween->Goto(childElapsed) && !child.tween->GuardAlive()) return false;
        if (!IsActive()) return false;
    }
    return true;
}

}  // namespace stalwyn::tween
