#pragma once
// Per-instance companion of a sequence: it turns the director's played, paused and stopped
// events and the sequence's event clips into script callbacks, keeps the bindings the
// post-effect gate took away, and records which direct children were switched on when it was
// first asked, so a pooled sequence is switched off and on again through its children.
//
// Callbacks run newest first; the list is re-read at every step, so a callback may remove itself
// or empty the lists (the walk then ends). A callback that fails is logged under
// "TimeLineLuaBehaviour" and the walk goes on with the older ones.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaCallback.h"

namespace stalwyn {

namespace engine {
class PlayableDirector;
}

enum class TimeLineLuaEventType { Play = 0, Stop = 1, Pause = 2, Event = 3 };

class TimeLineLuaBehaviour : public engine::Component {
public:
    /// A director callback: a script function (two are the same when they hold the same function
    /// and table) or a native one (never equal to another).
    struct DirectorCallback {
        lua::LuaCallback script;
        std::function<void(engine::PlayableDirector*)> native;
        explicit operator bool() const { return script.valid() || native != nullptr; }
        void Invoke(engine::PlayableDirector* director) const;
        bool Same(const DirectorCallback& other) const;
    };
    /// (director, event type, the event's arguments joined with ", ").
    struct EventCallback {
        lua::LuaCallback script;
        std::function<void(engine::PlayableDirector*, int, const std::string&)> native;
        explicit operator bool() const { return script.valid() || native != nullptr; }
        bool Same(const EventCallback& other) const;
    };
    using Actions = std::vector<DirectorCallback>;

    TimeLineLuaBehaviour() : Component("TimeLineLuaBehaviour") {}

    void BindingLuaCallback(TimeLineLuaEventType type, DirectorCallback callback);
    /// Removes the first entry that is the same callback.
    void UnBindingLuaCallback(TimeLineLuaEventType type, const DirectorCallback& callback);
    /// The Play, Stop or Pause list, made on first use; for another type a fresh list that is
    /// not kept.
    Actions& GetAndCreateActions(TimeLineLuaEventType type);
    void BindingTimelineEvent(EventCallback callback);
    void UnBindingTimelineEvent(const EventCallback& callback);
    void OnTimelineEvent(int type, const std::vector<std::string>& arguments);
    /// Empties the lists that exist.
    void ClearAllCallback();

    void AddBindingInfo(const engine::Object* track, std::shared_ptr<engine::Object> binding);
    /// Puts every saved binding back into the director and forgets them.
    void RestoreAllBindingInfo();
    /// Forgets every saved binding and the level the gate last ran at, so the gate runs afresh:
    /// for an instance given back to its pool, whose next user binds its own targets.
    void ForgetBindingInfo();
    /// Forgets the saved binding of `track`, which the scripts have bound anew.
    void ForgetBindingInfo(const engine::Object* track);
    bool ShouldReapplyByQualityLevel(int level) const { return level != _lastQualityLevel; }
    void MarkQualityLevelApplied(int level) { _lastQualityLevel = level; }

    /// Records the direct children in order; only the first call records anything.
    void CaptureInitialChildActiveStates();
    void ApplyAllChildInactive();
    void RestoreInitialChildActiveStates();

    struct ChildActiveState {
        std::weak_ptr<engine::Node> child;
        bool activeSelf = false;
    };
    bool hasCapturedChildStates() const { return _hasCapturedChildStates; }
    const std::vector<ChildActiveState>& initialChildActiveStates() const { return _cachedChildStates; }

    /// Raises a director list, newest first.
    void RaiseDirectorCallbacks(TimeLineLuaEventType type, engine::PlayableDirector* director);

    std::weak_ptr<engine::PlayableDirector> _playableDirector;
    std::optional<Actions> _playActions;
    std::optional<Actions> _stopActions;
    std::optional<Actions> _pauseActions;
    std::optional<std::vector<EventCallback>> _eventActions;
    std::optional<std::map<const engine::Object*, std::weak_ptr<engine::Object>>> _timelineBindingInfo;
    int _lastQualityLevel = -1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<Actions>* ListOf(TimeLineLuaEventType type);
    void Subscribe();
    void Unsubscribe();

    std::vector<ChildActiveState> _cachedChildStates;
    bool _hasCapturedChildStates = false;
    Actions scratch_;
    int64_t playedToken_ = 0, pausedToken_ = 0, stoppedToken_ = 0;
};

/// Registers the component for content: `_playableDirector`, the director it relays (its lists
/// are filled by scripts and pools).
void RegisterTimeLineLuaBehaviourType();

}  // namespace stalwyn
