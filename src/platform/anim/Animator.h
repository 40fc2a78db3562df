#pragma once
// Plays the states of an animator controller on the game clock and raises the animation events
// the playback passes to the listeners of this animator. Besides the events authored in the
// clips, an instance can carry end events of its own, raised whenever any clip reaches its end;
// they live on the instance so that one instance's teardown never touches the shared clips.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

namespace stalwyn::engine {

/// Which clock an animator plays on.
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
/// What an animator still does while no camera sees it.
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

/// A component that takes animation events by function name: the events a playable graph's clips
/// pass reach every such component on the animator's node.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// False when the component has no function of the event's name.
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component {
public:
    using EventListener = std::function<void(const AnimationEvent&)>;

    Animator() : Component("Animator") {}

    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    bool hasController() const { return runtimeAnimatorController != nullptr; }

    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    /// Forgets the playing state and its time, as after a change of what the animator drives.
    void Rebind();

    /// Starts the named state from its beginning; false (nothing changes) when the controller
    /// has no such state.
    bool Play(const std::string& stateName);
    /// Starts the named state `fixedTime` seconds in; false when there is no such state.
    bool PlayInFixedTime(const std::string& stateName, float fixedTime);
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The playing state's name, empty when none plays.
    const std::string& currentStateName() const;
    /// Seconds into the playing state.
    float currentStateTime() const { return stateTime_; }

    /// Raises `event` to every listener, as the playback does when it passes an event.
    void RaiseEvent(const AnimationEvent& event);
    /// Hands `event` to the receivers among the node's components, then to the listeners.
    void DispatchEvent(const AnimationEvent& event);
    /// Returns a token for RemoveEventListener.
    int64_t AddEventListener(EventListener listener);
    void RemoveEventListener(int64_t token);

    /// An event with `stringParameter` raised each time a clip reaches its end.
    void AddEndEvent(std::string stringParameter);
    void ClearEndEvents() { endEvents_.clear(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* CurrentState() const;
    /// Raises the clip events in (from, to] and, at the clip's end, the end events.
    void RaiseBetween(const AnimatorState& state, float from, float to, bool reachedEnd);

    int current_ = -1;
    float stateTime_ = 0.0f;
    bool finished_ = false;  // a non-looping state that has reached its end holds there
    std::vector<std::pair<int64_t, EventListener>> listeners_;
    int64_t nextToken_ = 1;
    std::vector<std::string> endEvents_;
};

}  // namespace stalwyn::engine
