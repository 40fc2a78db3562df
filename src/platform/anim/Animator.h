#pragma once
// Plays the states of an animator controller on the game clock, one state per layer with a
// cross-fade to a next one, keeps the controller's parameters per instance, takes the state
// transitions their conditions allow, tells the states' behaviours of enter, update and exit, and
// raises the animation events the playback passes to the receivers on the node and to the
// listeners of this animator. Besides the events authored in the clips, an instance can carry end
// events of its own, raised whenever a clip of layer 0 reaches its end; they live on the instance
// so that one instance's teardown never touches the shared clips.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    /// Keeps the playing states across disabling; otherwise enabling starts each layer over.
    bool keepAnimatorStateOnDisable = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    /// Forgets the playing states, their times and the parameter values, as after a change of
    /// what the animator drives; the next frame starts every layer on its first state again.
    void Rebind();
    /// How many times Rebind ran.
    int rebindCount() const { return rebinds_; }

    /// Starts the named state from its beginning; false (nothing changes) when the controller
    /// has no such state.
    bool Play(const std::string& stateName);
    /// Starts the named state on `layer` (-1: the first layer that holds it) at `normalizedTime`
    /// (negative: from the beginning); false when the layer has no such state.
    bool Play(const std::string& stateName, int layer, float normalizedTime = -1.0f);
    /// Starts the state whose name hashes (StringToHash) to `stateNameHash` on `layer` (-1: the
    /// first layer that holds it) at `normalizedTime` (negative: from the beginning); false when
    /// the layer has no such state.
    bool Play(int32_t stateNameHash, int layer, float normalizedTime = -1.0f);
    /// Starts the named state `fixedTime` seconds in; false when there is no such state.
    bool PlayInFixedTime(const std::string& stateName, float fixedTime);
    /// Fades from the layer's state to the named one over `normalizedDuration` of the playing
    /// state's length, the new state starting at `normalizedTimeOffset`; `normalizedTransitionTime`
    /// is how far into the fade it starts. False when the layer has no such state.
    bool CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The engine's name hash.
    static int32_t StringToHash(std::string_view name);
    bool HasState(int layer, int32_t stateHash) const;
    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state fading in; an empty record (hash 0) when no fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// The clips of the layer's playing state (none when the state has no clip).
    std::vector<std::shared_ptr<AnimationClip>> GetCurrentAnimatorClipInfo(int layer) const;
    /// The tag of the layer's playing state ("" when none plays).
    const std::string& currentStateTag(int layer = 0) const;

    // Parameters of the controller, kept per instance. Setting or reading a name the controller
    // lacks does nothing and gives the type's default.
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorControllerParameter>& parameters() const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    /// A bool's value, or whether a trigger is set.
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// The playing state's name on layer 0, empty when none plays.
    const std::string& currentStateName() const;
    /// Seconds into the playing state of layer 0.
    float currentStateTime() const;

    /// Raises `event` to every listener.
    void RaiseEvent(const AnimationEvent& event);
    /// Hands `event` to the receivers among the node's components, then to the listeners, as
    /// the playback does when it passes an event.
    void DispatchEvent(const AnimationEvent& event);
    /// Returns a token for RemoveEventListener.
    int64_t AddEventListener(EventListener listener);
    void RemoveEventListener(int64_t token);

    /// An event with `stringParameter` raised each time a clip of layer 0 reaches its end;
    /// returns a token for RemoveEndEvent.
    int64_t AddEndEvent(std::string stringParameter);
    void RemoveEndEvent(int64_t token);
    void ClearEndEvents() { endEvents_.clear(); }

    /// Advances by `deltaTime` seconds now (scaled by speed), as a frame would; 0 (or a time that
    /// is negative or not a number) applies what was set (a state played, a rebind) without moving
    /// time. In playback mode it shows the recorded frame at playbackTime instead.
    void Update(float deltaTime);

    // The recorder: between StartRecording and StopRecording every update stores the state it
    // reached, on a clock that starts at 0 with the first update and adds each update's time.
    // In playback mode the animator does not advance; each update shows the recorded frame nearest
    // playbackTime.
    void StartRecording(int frameCount);
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    bool isRecording() const { return recording_; }
    bool isPlayback() const { return playback_; }
    float playbackTime = 0.0f;
    /// The clock of the first and last recorded frames; -1 when nothing is recorded.
    float recorderStartTime() const;
    float recorderStopTime() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct LayerPlay {
        int current = -1;
        float time = 0.0f;
        bool finished = false;  // a non-looping state that has reached its end holds there
        int next = -1;          // the state fading in
        float nextTime = 0.0f;
        float fadeDuration = 0.0f;  // seconds
        float fadeElapsed = 0.0f;
        float weight = 1.0f;
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    const AnimatorState* StateAt(int index) const;
    int FindState(std::string_view name, int layer) const;
    /// Makes the per-instance tables match the controller (a new controller starts afresh).
    void Sync() const;
    AnimatorStateInfo InfoOf(int index, float time) const;
    void Enter(int layer, int index, float time);
    void Exit(int layer);
    void AdvanceLayer(int layer, float delta);
    /// Raises the clip events in (from, to] and, at the clip's end on layer 0, the end events.
    void RaiseBetween(const AnimatorState& state, float from, float to, bool reachedEnd, int layer);
    void TakeTransitions(int layer);
    int ParameterIndex(std::string_view name) const;
    /// Enters the first state of every layer that plays none.
    void EnterFirstStates();

    struct RecordedFrame;
    /// One frame's playback over `delta` seconds (speed applied).
    void Advance(float delta);
    void ApplyPlayback();

    mutable const AnimatorController* synced_ = nullptr;
    mutable std::vector<LayerPlay> layers_;
    mutable std::vector<ParameterValue> values_;
    int rebinds_ = 0;
    std::vector<std::pair<int64_t, EventListener>> listeners_;
    int64_t nextToken_ = 1;
    std::vector<std::pair<int64_t, std::string>> endEvents_;
    struct RecordedFrame {
        float time;
        std::vector<LayerPlay> layers;
        std::vector<ParameterValue> values;
    };
    std::vector<RecordedFrame> frames_;
    float recordClock_ = 0.0f;
    bool recording_ = false;
    bool playback_ = false;
};

}  // namespace stalwyn::engine
