#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

bool Animator::Play(const std::string& stateName) {
    if (!runtimeAnimatorController) return false;
    const auto& states = runtimeAnimatorController->states;
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const AnimatorState& s) { return s.name == stateName; });
    if (it == states.end()) return false;
    current_ = static_cast<int>(it - states.begin());
    stateTime_ = 0.0f;
    finished_ = false;
    return true;
}

bool Animator::PlayInFixedTime(const std::string& stateName, float fixedTime) {
    if (!Play(stateName)) return false;
    stateTime_ = std::max(fixedTime, 0.0f);
    return true;
}

const AnimatorState* Animator::CurrentState() const {
    if (!runtimeAnimatorController || current_ < 0 ||
        current_ >= static_cast<int>(runtimeAnimatorController->states.size()))
        return nullptr;
    return &runtimeAnimatorController->states[static_cast<size_t>(current_)];
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const AnimatorState* state = CurrentState();
    return state ? state->name : kNone;
}

void Animator::Rebind() {
    current_ = -1;
    stateTime_ = 0.0f;
    finished_ = false;
}

void Animator::DispatchEvent(const AnimationEvent& event) {
    if (Node* n = node()) {
        // A receiver may add or remove components while it handles the event.
        const auto components = n->components();
        for (const auto& c : components)
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get()); receiver && c->IsAlive())
                receiver->ReceiveAnimationEvent(event);
    }
    RaiseEvent(event);
}

void Animator::RaiseEvent(const AnimationEvent& event) {
    // A listener may subscribe or unsubscribe while the event is delivered.
    const auto listeners = listeners_;
    for (const auto& [token, listener] : listeners)
        if (listener) listener(event);
}

int64_t Animator::AddEventListener(EventListener listener) {
    const int64_t token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void Animator::RemoveEventListener(int64_t token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void Animator::AddEndEvent(std::string stringParameter) {
    endEvents_.push_back(std::move(stringParameter));
}

void Animator::OnEnable() {
    if (runtimeAnimatorController && !runtimeAnimatorController->states.empty())
        Play(runtimeAnimatorController->states.front().name);
}

void Animator::RaiseBetween(const AnimatorState& state, float from, float to, bool reachedEnd) {
    for (const auto& event : state.events)
        if (event.time > from && event.time <= to) RaiseEvent(event);
    if (!reachedEnd) return;
    for (const auto& text : std::vector<std::string>(endEvents_)) {
        AnimationEvent end;
        end.time = state.length;
        end.stringParameter = text;
        RaiseEvent(end);
    }
}

void Animator::Update() {
    // Held so a listener that swaps the controller cannot pull the playing state away.
    const auto controller = runtimeAnimatorController;
    const AnimatorState* state = CurrentState();
    if (state == nullptr || finished_) return;
    const float delta = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                       : Time::deltaTime();
    float remaining = delta * speed;
    if (remaining <= 0.0f) return;
    const int playing = current_;
    const float length = std::max(state->length, 0.0f);
    // A long frame may pass the end of a looping clip more than once; each pass raises its events.
    while (remaining > 0.0f && !finished_ && current_ == playing && IsAlive() &&
           runtimeAnimatorController == controller) {
        const float from = stateTime_;
        const float to = from + remaining;
        if (to < length) {
            stateTime_ = to;
            RaiseBetween(*state, from, to, false);
            return;
        }
        remaining = to - length;
        stateTime_ = length;
        if (!state->loop) finished_ = true;
        RaiseBetween(*state, from, length, true);
        if (current_ != playing || stateTime_ != length || runtimeAnimatorController != controller)
            return;  // a listener played a state
        if (state->loop) {
            stateTime_ = 0.0f;
            if (length <= 0.0f) return;  // a zero-length loop ends once per frame
        }
    }
}

}  // namespace stalwyn::engine
