#pragma once
// A component's timed animation: items at times on its children (or the component), each either
// set at once or tweened over a duration. Play runs it a number of times (0: for ever) after a
// delay; hooks by item label run when their item starts; sound items go to the sound hook. Time
// follows the toolkit's unscaled clock times timeScale, and the engine's time scale too unless
// ignoreEngineTimeScale is set.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/package/PackageModel.h"
#include "platform/ui/tween/EaseType.h"

namespace stalwyn::ui {

class GComponent;
class GObject;



class Transition : public std::enable_shared_from_this<Transition> {
public:
    using PlayCompleteCallback = std::function<void()>;
    using TransitionHook = std::function<void()>;
    /// Sound items name their sound; the layer above plays it.
    static inline std::function<void(const std::string& sound, float volume)> soundHook;

    explicit Transition(GComponent* owner) : owner_(owner) {}

    std::string name;
    float timeScale = 1;
    bool ignoreEngineTimeScale = true;
    bool autoPlay = false;
    int autoPlayTimes = 1;
    float autoPlayDelay = 0;

    void Setup(const TransitionData& data);
    void Play(PlayCompleteCallback onComplete = nullptr) { Play(1, 0, std::move(onComplete)); }
    void Play(int times, float delay, PlayCompleteCallback onComplete = nullptr);
    /// Stops; with setToComplete every item jumps to its end; with processCallback the
    /// completion callback runs.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool playing() const { return playing_; }
    void SetHook(const std::string& label, TransitionHook hook);
    void ClearHooks() { hooks_.clear(); }
    /// Seconds of one run.
    float totalDuration() const;
    /// Advances by `seconds` of toolkit time (the stage does this each frame while playing).
    void Advance(float seconds);

private:
    struct Item {
        TransitionItemData data;
        bool started = false;
        bool done = false;
    };
    std::shared_ptr<GObject> TargetOf(const Item& item) const;
    void Apply(const Item& item, const TweenValueData& v);
    void ApplyTween(const Item& item, float progress);
    void StartRun();
    void Finish(bool processCallback);

    GComponent* owner_;
    std::vector<Item> items_;
    std::map<std::string, TransitionHook> hooks_;
    PlayCompleteCallback onComplete_;
    bool playing_ = false;
    int timesLeft_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    uint64_t timerKey_ = 0;
};

}  // namespace stalwyn::ui
