/*
 * Each frame Advance moves the weights and times of all layers, gathers the clip events and end
 * callbacks that came due, and runs them only after its walk over the layers is over. The Play
 * overloads and PlayController all end in PlayState, which makes one state the layer's current one
 * and sets the fade targets that Advance then works towards. States stay in their layer's list
 * after fading out, so playing the same clip again on that layer finds the same object with its
 * callback and speed.
 */
#include "platform/anim/AnimationLayerPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipEventDispatch.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

/// Moves `value` towards `target` by `speed × dt`; a speed of 0 jumps.
float Towards(float value, float target, float speed, float dt) {
    if (speed <= 0.0f) return target;
    // The min and max below stop the step at the target, so a long frame can't overshoot it.
    const float step = speed * dt;
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

float AnimationLayerPlayer::State::length() const { return clip ? clip->length : 0.0f; }
bool AnimationLayerPlayer::State::isLooping() const { return isControllerState || (clip && clip->isLooping); }

void AnimationLayerPlayer::Layer::StartFade(float w, float duration) {
    targetWeight = std::clamp(Finite(w, 0.0f), 0.0f, 1.0f);
    duration = Finite(duration, 0.0f);
    if (duration <= 0.0f) {
        weight = targetWeight;
        fadeSpeed = 0.0f;
        return;
    }
    // The speed is that of a full 0 to 1 change, so a shorter way takes less time: from 0.5 to 1
    // with a duration of 0.25 the speed is 4 and the fade lasts 0.125 seconds.
    fadeSpeed = 1.0f / duration;
}

AnimationLayerPlayer::Layer* AnimationLayerPlayer::layer(int index) {
    if (index < 0 || index >= kMaxLayers) return nullptr;
    // Gaps are filled so that a layer's number equals its position. Layers are held by pointer, so
    // a Layer* handed out earlier stays valid when the list grows.
    while (static_cast<int>(layers_.size()) <= index) {
        auto made = std::make_unique<Layer>();
        made->index = static_cast<int>(layers_.size());
        layers_.push_back(std::move(made));
    }
    return layers_[static_cast<size_t>(index)].get();
}

std::shared_ptr<AnimationLayerPlayer::State> AnimationLayerPlayer::PlayState(Layer& l, std::shared_ptr<State> state,
                                                                             float fadeDuration, FadeMode mode) {
    fadeDuration = std::max(Finite(fadeDuration, 0.0f), 0.0f);
    if (std::find(l.states.begin(), l.states.end(), state) == l.states.end()) l.states.push_back(state);
    // With FixedSpeed a state that is still playing, even one fading out, goes on from its present
    // time and weight; a stopped one starts at 0.
    if (mode == FadeMode::FromStart || !state->isPlaying) state->time = 0.0f;
    state->isPlaying = true;
    state->layerIndex = l.index;
    const float speed = fadeDuration > 0.0f ? 1.0f / fadeDuration : 0.0f;
    for (const auto& other : l.states) {
        other->targetWeight = other == state ? 1.0f : 0.0f;
        other->fadeSpeed = speed;
        if (speed == 0.0f) other->weight = other->targetWeight;
    }
    if (mode == FadeMode::FromStart && speed > 0.0f) state->weight = 0.0f;
    l.current = state;
    // A layer that was faded out or is still fading comes back along with the state; one already
    // at full weight is left alone.
    if (l.targetWeight < 1.0f || l.weight < 1.0f) l.StartFade(1.0f, fadeDuration);
    return state;
}

std::shared_ptr<AnimationLayerPlayer::State> AnimationLayerPlayer::Play(int layerIndex,
                                                                        const std::shared_ptr<AnimationClip>& clip,
                                                                        float fadeDuration, FadeMode mode) {
    Layer* l = layer(layerIndex);
    if (!l || !clip) return nullptr;
    std::shared_ptr<State> state;
    for (const auto& s : l->states)
        if (s->clip == clip) state = s;
    if (!state) {
        state = std::make_shared<State>();
        state->clip = clip;
    }
    return PlayState(*l, state, fadeDuration, mode);
}

std::shared_ptr<AnimationLayerPlayer::State> AnimationLayerPlayer::Play(int layerIndex, const ClipTransition& t) {
    auto state = Play(layerIndex, t.clip, t.fadeDuration, FadeMode::FixedSpeed);
    // The speed stays on the state, so a later Play of the same clip without a transition keeps
    // it.
    if (state) state->speed = Finite(t.speed, 1.0f);
    return state;
}

std::shared_ptr<AnimationLayerPlayer::State> AnimationLayerPlayer::PlayController(float fadeDuration, FadeMode mode) {
    if (!hybrid) return nullptr;
    if (!controllerState_) {
        controllerState_ = std::make_shared<State>();
        controllerState_->isControllerState = true;
    }
    Layer* l = layer(0);
    return PlayState(*l, controllerState_, fadeDuration < 0.0f ? controllerFadeDuration : fadeDuration, mode);
}

// End callbacks are not called here, and the layers keep their own weights.
void AnimationLayerPlayer::Stop() {
    for (const auto& l : layers_) {
        for (const auto& s : l->states) {
            s->isPlaying = false;
            s->weight = s->targetWeight = 0.0f;
            s->time = 0.0f;
        }
        l->current = nullptr;
    }
}

void AnimationLayerPlayer::Advance(float dt) {
    // Written as a negation so that NaN is turned away as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    std::vector<std::function<void()>> ends;
    std::vector<AnimationEvent> passed;
    for (const auto& l : layers_) {
        l->weight = Towards(l->weight, l->targetWeight, l->fadeSpeed, dt);
        for (const auto& s : l->states) {
            s->weight = Towards(s->weight, s->targetWeight, s->fadeSpeed, dt);
            if (!s->isPlaying) continue;
            if (s->weight <= 0.0f && s->targetWeight <= 0.0f && s != l->current) {
                s->isPlaying = false;  // faded out
                continue;
            }
            const float before = s->time;
            s->time += dt * s->speed;
            const float length = s->length();
            // The events are collected before the loop below wraps the time, so the end of the
            // range may lie beyond the clip's length.
            if (s->clip) CollectPassedEvents(*s->clip, length, s->isLooping(), before, s->time, passed);
            if (s->isControllerState || length <= 0.0f) {
                // A clip without length ends on its first advance: the time leaves 0 there, so the
                // callback doesn't come again. Leaving here also keeps the wrapping loop below
                // from running with a length of 0, which would never finish.
                if (!s->isControllerState && before <= 0.0f && s->endCallback) ends.push_back(s->endCallback);
                continue;
            }
            if (s->isLooping()) {
                // With length 1, a time of 3.1 calls back three times and leaves about 0.1.
                while (s->time >= length) {
                    s->time -= length;
                    if (s->endCallback) ends.push_back(s->endCallback);
                }
            } else if (before < length && s->time >= length && s->endCallback) {
                ends.push_back(s->endCallback);
            }
        }
    }
    // Events and callbacks may play other states, so they run once the layers are consistent:
    // the clips' events first, as they lie before the ends the frame reached.
    if (Node* n = node(); n && !passed.empty()) DispatchClipEvents(*n, passed);
    // The list holds copies, so a callback may replace or clear the callback of its own state.
    for (auto& end : ends) end();
}

void AnimationLayerPlayer::Update() { Advance(Time::deltaTime()); }

}  // namespace stalwyn::engine
