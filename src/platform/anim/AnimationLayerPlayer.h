#pragma once
// A player that plays clips, and in its hybrid form the node's animator controller, as weighted
// states on numbered layers: each play fades the layer's new state in and its other states out
// over a duration, a layer's own weight fades over time, a layer can carry a body-part mask, and
// a state can call back once when its clip reaches its end. The events of the clips played reach
// the node's animator as its own states' events do. No pose is computed: what callers see are the
// states, their times and weights, the events and the end callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::engine {

class AnimationClip;

/// How a fade's duration is read.
enum class FadeMode {
    /// The weight changes at the speed that takes it from 0 to 1 over the duration.
    FixedSpeed = 0,
    /// The state restarts from its beginning and fades in over the whole duration.
    FromStart = 1,
};

/// A clip with its own fade settings.
struct ClipTransition {
    std::shared_ptr<AnimationClip> clip;
    float fadeDuration = 0.25f;
    float speed = 1.0f;
};

class AnimationLayerPlayer : public Component {
public:
    static constexpr float kDefaultFadeDuration = 0.25f;
    static constexpr int kMaxLayers = 32;

    class State {
    public:
        /// The clip played; null for the animator-controller state.
        std::shared_ptr<AnimationClip> clip;
        bool isControllerState = false;
        float time = 0.0f;
        float speed = 1.0f;
        float weight = 0.0f;
        float targetWeight = 0.0f;
        float fadeSpeed = 0.0f;  // weight per second towards targetWeight
        bool isPlaying = false;
        /// Called once each time the clip passes its end (each loop for a looping clip).
        std::function<void()> endCallback;
        int layerIndex = 0;

        float length() const;
        bool isLooping() const;
    };

    class Layer {
    public:
        int index = 0;
        float weight = 1.0f;
        float targetWeight = 1.0f;
        float fadeSpeed = 0.0f;
        /// The body-part mask that restricts the layer; opaque to the player.
        std::string mask;
        std::vector<std::shared_ptr<State>> states;
        std::shared_ptr<State> current;

        /// Fades the layer's weight to `weight` over `duration` seconds (at once for 0).
        void StartFade(float weight, float duration = kDefaultFadeDuration);
    };

    AnimationLayerPlayer() : Component("AnimationLayerPlayer") {}

    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// The layer of that number, made (with those below it) on first use; null outside
    /// 0..kMaxLayers-1.
    Layer* layer(int index);

    /// Plays `clip` on `layerIndex`, fading it in and the layer's other states out; the layer
    /// fades to full weight too. Returns the clip's state; null for a missing clip or layer.
    std::shared_ptr<State> Play(int layerIndex, const std::shared_ptr<AnimationClip>& clip,
                                float fadeDuration = kDefaultFadeDuration, FadeMode mode = FadeMode::FixedSpeed);
    std::shared_ptr<State> Play(int layerIndex, const ClipTransition& transition);
    /// Stops every state of every layer.
    void Stop();

    /// The hybrid form: the node's animator controller is a state of layer 0.
    bool hybrid = false;
    /// The fade the controller state plays with through PlayController().
    float controllerFadeDuration = kDefaultFadeDuration;
    /// Hybrid only: plays the controller state with `fadeDuration` (negative: the player's own
    /// controller fade); null without the hybrid form.
    std::shared_ptr<State> PlayController(float fadeDuration = -1.0f, FadeMode mode = FadeMode::FixedSpeed);
    std::shared_ptr<State> controllerState() const { return controllerState_; }

    /// Advances every state and fade by `deltaTime` seconds (the component does so each frame).
    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    std::shared_ptr<State> PlayState(Layer& layer, std::shared_ptr<State> state, float fadeDuration, FadeMode mode);

    std::vector<std::unique_ptr<Layer>> layers_;
    std::shared_ptr<State> controllerState_;
};

}  // namespace stalwyn::engine
