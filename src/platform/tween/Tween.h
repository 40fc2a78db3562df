#pragma once
// One tween or one sequence of tweens, owned by the tween manager while it lives.
//
// A tween plays from its creation (auto-play) at the manager's next update, waits out its delay,
// captures its start value, runs its loops and completes: OnComplete is raised once, from the
// manager's frame update, and the tween is killed (auto-kill) unless that was switched off. Kill
// never completes. A tween whose guarded object (the node, material or camera it writes into) has
// been destroyed ends silently, without writing to it or raising anything.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace stalwyn::tween {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Sequence;

/// A weak reference to whatever a tween animates: an engine object, or an object of another
/// library (a UI widget) with its own test of being gone. `key` identifies it for lookups.
struct TweenHandle {
    std::weak_ptr<const void> weak;
    const void* key = nullptr;
    bool (*gone)(const void* key) = nullptr;

    static TweenHandle Of(const std::shared_ptr<engine::Object>& object);
    template <class T>
    static TweenHandle Of(const std::shared_ptr<T>& object, bool (*gone)(const void*)) {
        return {object, object.get(), gone};
    }
    bool Alive() const;
    bool empty() const { return key == nullptr; }
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Ptr = std::shared_ptr<Tween>;
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (chainable; a tween inside a sequence takes them before it is added) ----------
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& SetEase(Ease ease, float overshoot) { ease_ = ease; easeParams_.overshoot = overshoot; return *this; }
    Tween& SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; return *this; }
    /// -1 loops forever (a tween inside a sequence then plays once); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill) { autoKill_ = autoKill; return *this; }
    /// True: the tween runs on unscaled frame time, ignoring the engine's time scale.
    Tween& SetUpdate(bool unscaledTime) { unscaled_ = unscaledTime; return *this; }
    Tween& SetId(std::string id) {
        Extra().id = std::move(id);
        return *this;
    }
    /// The object kill-by-target and tweens-by-target find this tween under; held weakly.
    Tween& SetTarget(const std::shared_ptr<engine::Object>& target);
    Tween& SetTarget(const TweenHandle& target);
    /// The object the tween writes into; once it is destroyed the tween ends silently.
    Tween& SetGuard(const std::shared_ptr<engine::Object>& guard);
    Tween& SetGuard(const TweenHandle& guard);
    Tween& OnComplete(Callback callback) {
        Extra().onComplete = std::move(callback);
        return *this;
    }
    Tween& OnUpdate(Callback callback) {
        hasOnUpdate_ = static_cast<bool>(callback);
        Extra().onUpdate = std::move(callback);
        return *this;
    }

    // --- control -------------------------------------------------------------------------------
    void Play();
    void Pause();
    /// Ends the tween. With `complete` it first jumps to its end, raising OnComplete; otherwise
    /// nothing is raised. Killing a dead tween does nothing.
    void Kill(bool complete = false);

    // --- state ---------------------------------------------------------------------------------
    /// Alive: not killed (a completed tween without auto-kill stays active).
    bool IsActive() const;
    /// Active, playing and not yet complete.
    bool IsPlaying() const;
    bool IsComplete() const { return completed_; }
    /// One loop, without the delay.
    float duration() const { return duration_; }
    /// Delay plus every loop (infinite loops count once).
    float fullDuration() const;
    float elapsed() const { return elapsed_; }
    int completedLoops() const { return completedLoops_; }
    bool unscaled() const { return unscaled_; }
    const std::string& id() const;
    const void* targetKey() const { return extras_ ? extras_->target.key : nullptr; }
    bool HasTarget(const void* target) const;
    bool isNested() const { return parent_ != nullptr; }

    /// Advances the tween by `seconds` of its own time (the manager's update does this).
    /// Returns false when the tween ended (killed, or guard destroyed).
    bool Advance(float seconds);

protected:
    explicit Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

    /// Captures start values; called once, when the delay has run out.
    virtual void Startup() {}
    /// Writes the value of loop-local fraction `fraction` (already eased for tweeners) in loop
    /// `loop`. Returns false when the guard is gone.
    virtual bool Apply(float localTime, int loop) = 0;
    /// Before a loop restarts (sequences rewind their children).
    virtual void OnLoopRestart() {}
    bool GuardAlive() const;

    /// Moves to `elapsed` seconds from the tween's start (delay included), raising OnUpdate and,
    /// on reaching the end, OnComplete. Returns false when the tween ended.
    bool Goto(float elapsed);
    void RaiseComplete();
    void Raise(const Callback& callback);

    Ease ease_ = Ease::OutQuad;
    EaseParams easeParams_;
    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool autoKill_ = true;
    bool unscaled_ = false;
    // Tweens the manager moves with a typed update while they run inside a loop.
    enum class Kind : uint8_t { General, NodeVector };
    Kind kind_ = Kind::General;
    bool playing_ = true;
    bool killed_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool hasOnUpdate_ = false;
    float elapsed_ = 0.0f;
    int completedLoops_ = 0;
    int currentLoop_ = 0;
    // What every tick reads comes first; what only callbacks and lookups read lives apart, so
    // a running tween stays a few cache lines.
    Sequence* parent_ = nullptr;
    TweenHandle guard_;
    struct Extras {
        Callback onUpdate;
        Callback onComplete;
        TweenHandle target;
        std::string id;
    };
    Extras& Extra() {
        if (!extras_) extras_ = std::make_unique<Extras>();
        return *extras_;
    }
    std::unique_ptr<Extras> extras_;

    friend class Sequence;
    friend class TweenManager;
};

/// A tween of one value between its start, captured when the tween starts, and its end: the
/// setter gets the eased fraction and the index of the loop (incremental loops add one full
/// change per completed loop).
class Tweener : public Tween {
public:
    /// `startup` captures the start value; `apply(easedFraction, incrementalLoops)` writes the
    /// value and returns false when the written-to object is gone.
    using StartupFn = std::function<void()>;
    using ApplyFn = std::function<bool(float eased, int incrementalLoops)>;

    static std::shared_ptr<Tweener> Create(float duration, StartupFn startup, ApplyFn apply);

    Tweener(float duration, StartupFn startup, ApplyFn apply) : Tween(duration) {
        if (startup || apply) functions_.reset(new Functions{std::move(startup), std::move(apply)});
    }

protected:
    /// A tweener whose subclass captures and writes its value itself (typed targets, no
    /// callbacks); Register hands it to the manager.
    explicit Tweener(float duration) : Tween(duration) {}
    static void Register(const std::shared_ptr<Tweener>& tween);
    /// The eased fraction of the loop at `localTime`.
    float EasedFraction(float localTime) const {
        return Evaluate(ease_, duration_ > 0.0f ? localTime / duration_ : 1.0f, easeParams_);
    }

    void Startup() override {
        if (functions_ && functions_->startup) functions_->startup();
    }
    bool Apply(float localTime, int loop) override;

private:
    struct Functions {
        StartupFn startup;
        ApplyFn apply;
    };
    std::unique_ptr<Functions> functions_;
};

/// Tweens placed on one time line: Append after everything so far, Join together with the
/// step appended last, Insert at a given time. A tween added to a sequence leaves the manager's
/// own list; it is driven, killed and completed by the sequence.
class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();
    Sequence() : Tween(0.0f) {}

    Sequence& Append(const Tween::Ptr& tween);
    Sequence& Join(const Tween::Ptr& tween);
    Sequence& Insert(float atSeconds, const Tween::Ptr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    size_t childCount() const { return children_.size(); }

protected:
    bool Apply(float localTime, int loop) override;
    void OnLoopRestart() override;

private:
    struct Child {
        float start;
        Tween::Ptr tween;
    };
    void Add(float start, const Tween::Ptr& tween);

    std::vector<Child> children_;
    float lastAppendStart_ = 0.0f;
};

}  // namespace stalwyn::tween
