/*
 * Runs a controller's states layer by layer: each Update takes due transitions, moves the state
 * times, raises the events passed and calls the states' behaviours. Per-layer play data and
 * parameter values are copies that Sync rebuilds when the controller pointer changes, so public
 * calls go through Sync before they index them. Behaviours, receivers and listeners may call back
 * into the animator, swap its controller or play another state. For that reason the walks hold the
 * controller, copy the lists they go through, and look up layer data again after a callback.
 * Update can also record these copies frame by frame and later restore them instead of advancing.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {

// A state's clip wins over the state's own event list, so events added to the clip at run time are
// raised as well.
const std::vector<AnimationEvent>& EventsOf(const AnimatorState& state) {
    return state.clip ? state.clip->events() : state.events;
}

// Clearing the references keeps a pooled list from holding objects alive after the walk that used
// them.
void Drop(std::shared_ptr<StateMachineBehaviour>& behaviour) { behaviour.reset(); }
void Drop(std::shared_ptr<Component>& component) { component.reset(); }
// An event keeps its texts' storage for the next copy; only its reference goes.
void Drop(AnimationEvent& event) { event.objectReferenceParameter.reset(); }

// The copy a walk takes of what its handlers may change (a state's behaviours, a node's
// components, the events of a clip), in lists kept from frame to frame so that a warm frame
// allocates nothing. A handler that starts another walk gets the list of the next depth.
template <class T>
class Snapshot {
public:
    // The old depth is this walk's slot and the counter then points at the next. Pool and counter
    // are static per element type, so all animators share them. The lists sit behind pointers
    // because a nested walk may grow the pool while an outer one is still iterating its list.
    Snapshot() : depth_(Depth()++) {
        auto& pool = Pool();
        if (pool.size() <= depth_) pool.push_back(std::make_unique<std::vector<T>>());
        list_ = pool[depth_].get();
    }
    ~Snapshot() {
        // Only the slots filled by this walk are released; the list itself keeps its size so that
        // the slots can be reused.
        for (size_t i = 0; i < count_; ++i) Drop((*list_)[i]);
        --Depth();
    }
    // Depths must be given back in the reverse order they were taken, which a copied snapshot
    // would upset.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    void Add(const T& value) {
        // Assigning over an old slot reuses the string storage it still has. The list can
        // therefore be longer than this walk's content, which is why end() goes by count_ and not
        // by the list's size.
        if (count_ < list_->size()) (*list_)[count_] = value;
        else list_->push_back(value);
        ++count_;
    }
    template <class Range>
    void AddAll(const Range& values) {
        for (const auto& v : values) Add(v);
    }
    const T* begin() const { return list_->data(); }
    const T* end() const { return list_->data() + count_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    size_t depth_;
    std::vector<T>* list_ = nullptr;
    size_t count_ = 0;
};

}  // namespace

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended, and unsigned
    // multiplication wraps around with a defined result, so a name hashes alike on every platform.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return static_cast<int32_t>(hash);
}

// Called at the start of getters and setters, so a newly assigned controller takes effect on first
// use. A change drops the layer weights, play positions and parameter values of the old
// controller. No state is entered here; EnterFirstStates does that, because entering calls
// behaviours.
void Animator::Sync() const {
    const AnimatorController* controller = runtimeAnimatorController.get();
    if (controller == synced_) return;
    synced_ = controller;
    layers_.clear();
    values_.clear();
    if (!controller) return;
    layers_.resize(static_cast<size_t>(controller->layerCount()));
    for (size_t i = 0; i < controller->layers.size(); ++i) layers_[i].weight = controller->layers[i].defaultWeight;
    if (!layers_.empty()) layers_[0].weight = 1.0f;  // the base layer always plays at full weight
    // The values stand in the same order as the controller's parameters, so an index from
    // ParameterIndex fits both lists.
    for (const auto& p : controller->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Index -1 means no state and gives null, so callers can pass a layer's current or next index
// without checking it first.
const AnimatorState* Animator::StateAt(int index) const {
    if (!runtimeAnimatorController || index < 0 ||
        index >= static_cast<int>(runtimeAnimatorController->states.size()))
        return nullptr;
    return &runtimeAnimatorController->states[static_cast<size_t>(index)];
}

int Animator::FindState(std::string_view name, int layer) const {
    if (!runtimeAnimatorController) return -1;
    const auto& states = runtimeAnimatorController->states;
    // A negative layer searches all of them, and the first state listed with that name wins.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name && (layer < 0 || states[i].layer == layer)) return static_cast<int>(i);
    return -1;
}

int Animator::layerCount() const { return runtimeAnimatorController ? runtimeAnimatorController->layerCount() : 0; }

bool Animator::HasState(int layer, int32_t stateHash) const {
    if (!runtimeAnimatorController) return false;
    for (const auto& s : runtimeAnimatorController->states)
        if (s.layer == layer && StringToHash(s.name) == stateHash) return true;
    return false;
}

float Animator::GetLayerWeight(int layer) const {
    Sync();
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !std::isfinite(weight)) return;
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::InfoOf(int index, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* state = StateAt(index);
    if (!state) return info;
    info.shortNameHash = StringToHash(state->name);
    // The full path hash is the hash of the bare name, without a layer prefix, so it equals the
    // short one.
    info.fullPathHash = StringToHash(state->name);
    info.tagHash = StringToHash(state->tag);
    info.length = state->length;
    info.loop = state->loop;
    info.speed = speed;
    // A state without length counts as complete. Otherwise 0.5 seconds into a 2 second state gives
    // 0.25.
    info.normalizedTime = state->length > 0.0f ? time / state->length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerPlay& play = layers_[static_cast<size_t>(layer)];
    return InfoOf(play.current, play.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerPlay& play = layers_[static_cast<size_t>(layer)];
    // Outside a transition next is -1, and the result is a default info.
    return InfoOf(play.next, play.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    Sync();
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].next >= 0;
}

std::vector<std::shared_ptr<AnimationClip>> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const AnimatorState* state = StateAt(layers_[static_cast<size_t>(layer)].current);
    if (!state || !state->clip) return {};
    return {state->clip};
}

const std::string& Animator::currentStateTag(int layer) const {
    // A static empty string gives the returned reference something to refer to when there is no
    // state. In the other case it refers into the controller and lives only as long as that does.
    static const std::string kNone;
    Sync();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return kNone;
    const AnimatorState* state = StateAt(layers_[static_cast<size_t>(layer)].current);
    return state ? state->tag : kNone;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    Sync();
    const AnimatorState* state = layers_.empty() ? nullptr : StateAt(layers_[0].current);
    return state ? state->name : kNone;
}

float Animator::currentStateTime() const {
    Sync();
    return layers_.empty() ? 0.0f : layers_[0].time;
}

int Animator::ParameterIndex(std::string_view name) const {
    // Syncing first makes sure that the index returned also fits values_, which the setters and
    // getters below rely on.
    Sync();
    if (!runtimeAnimatorController) return -1;
    const auto& ps = runtimeAnimatorController->parameters;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> kNone;
    return runtimeAnimatorController ? runtimeAnimatorController->parameters : kNone;
}

// Each parameter has separate float, integer and bool slots, and the declared type isn't checked:
// a value set as a float is not seen by GetInteger. Setting an unknown name does nothing, and
// reading one gives zero or false.
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = ParameterIndex(name); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = ParameterIndex(name); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(name); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
// A trigger uses the bool slot and stays set until a transition consumes it or ResetTrigger clears
// it.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::Enter(int layer, int index, float time) {
    LayerPlay& play = layers_[static_cast<size_t>(layer)];
    // The layer is updated before the behaviours run, so they already see the new state as
    // current. The reference play isn't used after them, as a behaviour can make Sync rebuild
    // layers_.
    play.current = index;
    play.time = time;
    play.finished = false;
    const AnimatorState* state = StateAt(index);
    if (!state || state->behaviours.empty()) return;
    const auto info = InfoOf(index, time);
    const auto controller = runtimeAnimatorController;  // a behaviour may swap it
    // Walking a copy lets a behaviour change the state's list while it is being called.
    Snapshot<std::shared_ptr<StateMachineBehaviour>> behaviours;
    behaviours.AddAll(state->behaviours);
    for (const auto& b : behaviours)
        if (b) b->OnStateEnter(*this, info, layer);
}

void Animator::Exit(int layer) {
    LayerPlay& play = layers_[static_cast<size_t>(layer)];
    // The layer still shows the old state as current while its behaviours run; replacing it is
    // left to the caller. A layer without a current state has nothing to exit.
    const int index = play.current;
    const AnimatorState* state = StateAt(index);
    if (!state || state->behaviours.empty()) return;
    const auto info = InfoOf(index, play.time);
    const auto controller = runtimeAnimatorController;
    Snapshot<std::shared_ptr<StateMachineBehaviour>> behaviours;
    behaviours.AddAll(state->behaviours);
    for (const auto& b : behaviours)
        if (b) b->OnStateExit(*this, info, layer);
}

bool Animator::Play(const std::string& stateName) { return Play(stateName, -1, -1.0f); }

bool Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Sync();
    const int index = FindState(stateName, layer);
    if (index < 0) return false;
    const int on = StateAt(index)->layer;
    if (on < 0 || on >= static_cast<int>(layers_.size())) return false;
    // Playing the state that is already current restarts it, with both its exit and its enter
    // calls.
    Exit(on);
    // The index was found in the old controller and would point at some other state, or none, in a
    // new one.
    if (synced_ != runtimeAnimatorController.get()) return false;  // a behaviour swapped the controller
    // Fetched only after Exit, whose behaviours may have caused layers_ to be rebuilt.
    LayerPlay& play = layers_[static_cast<size_t>(on)];
    // A direct play cancels a transition under way.
    play.next = -1;
    const float length = StateAt(index)->length;
    // The start is given as a share of the length: 0.5 in a 2 second state starts at 1 second. The
    // events before that point are not raised.
    const float t = normalizedTime < 0.0f || !std::isfinite(normalizedTime) ? 0.0f : normalizedTime * length;
    Enter(on, index, t);
    return true;
}

bool Animator::Play(int32_t stateNameHash, int layer, float normalizedTime) {
    Sync();
    if (!runtimeAnimatorController) return false;
    const auto& states = runtimeAnimatorController->states;
    for (const auto& state : states)
        if ((layer < 0 || state.layer == layer) && StringToHash(state.name) == stateNameHash)
            return Play(std::string(state.name), state.layer, normalizedTime);
    return false;
}

bool Animator::PlayInFixedTime(const std::string& stateName, float fixedTime) {
    Sync();
    const int index = FindState(stateName, -1);
    if (index < 0) return false;
    const float length = StateAt(index)->length;
    // Play takes a share of the length, so the seconds are divided here and multiplied back there:
    // 1 second of 4 goes in as 0.25. A state without length starts at 0.
    return Play(stateName, -1, length > 0.0f ? std::max(fixedTime, 0.0f) / length : 0.0f);
}

bool Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    Sync();
    const int index = FindState(stateName, layer);
    if (index < 0) return false;
    const int on = StateAt(index)->layer;
    LayerPlay& play = layers_[static_cast<size_t>(on)];
    const AnimatorState* from = StateAt(play.current);
    // The duration is a share of the current state's length, not of the destination's: 0.25 while
    // a 2 second state plays gives a fade of 0.5 seconds.
    const float duration = std::max(0.0f, std::isfinite(normalizedDuration) ? normalizedDuration : 0.0f) *
                           (from ? from->length : 0.0f);
    // With nothing to fade from, or no time to fade in, the change happens at once through Play.
    if (!from || duration <= 0.0f) {
        return Play(stateName, on, std::isfinite(normalizedTimeOffset) ? std::max(normalizedTimeOffset, 0.0f) : 0.0f);
    }
    play.next = index;
    play.nextTime = std::max(0.0f, std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f) *
                    StateAt(index)->length;
    play.fadeDuration = duration;
    // A transition can start part of the way through: 0.5 of a 0.5 second fade leaves 0.25 seconds
    // to go.
    play.fadeElapsed = std::clamp(std::isfinite(normalizedTransitionTime) ? normalizedTransitionTime : 0.0f, 0.0f, 1.0f) * duration;
    const AnimatorState* next = StateAt(index);
    // The destination is told of its entry when the fade begins, while the old state is still
    // current. Advance therefore doesn't call OnStateEnter again when the fade completes.
    if (!next->behaviours.empty()) {
        const auto info = InfoOf(index, play.nextTime);
        Snapshot<std::shared_ptr<StateMachineBehaviour>> behaviours;
        behaviours.AddAll(next->behaviours);
        for (const auto& b : behaviours)
            if (b) b->OnStateEnter(*this, info, on);
    }
    return true;
}

void Animator::Rebind() {
    ++rebinds_;
    // Clearing the pointer makes Sync rebuild even though the controller is the same. The lists
    // are cleared here too because without a controller Sync would see no change and return early.
    synced_ = nullptr;
    layers_.clear();
    values_.clear();
    Sync();
}

void Animator::DispatchEvent(const AnimationEvent& event) {
    if (Node* n = node()) {
        // A receiver may add or remove components while it handles the event.
        Snapshot<std::shared_ptr<Component>> components;
        components.AddAll(n->components());
        // Components come first and listeners after them. IsAlive is asked just before each call,
        // as an earlier receiver may have destroyed a later component.
        for (const auto& c : components)
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get()); receiver && c->IsAlive())
                receiver->ReceiveAnimationEvent(event);
    }
    RaiseEvent(event);
}

void Animator::RaiseEvent(const AnimationEvent& event) {
    if (listeners_.empty()) return;
    // A listener may subscribe or unsubscribe while the event is delivered.
    const auto listeners = listeners_;
    // Since this is a copy, a listener removed during delivery still gets the present event, and
    // one added gets only later ones.
    for (const auto& [token, listener] : listeners)
        if (listener) listener(event);
}

int64_t Animator::AddEventListener(EventListener listener) {
    // Listeners and end events draw their tokens from one counter, so a token never matches an
    // entry in the other list.
    const int64_t token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void Animator::RemoveEventListener(int64_t token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

int64_t Animator::AddEndEvent(std::string stringParameter) {
    const int64_t token = nextToken_++;
    endEvents_.emplace_back(token, std::move(stringParameter));
    return token;
}

void Animator::RemoveEndEvent(int64_t token) {
    std::erase_if(endEvents_, [token](const auto& entry) { return entry.first == token; });
}

void Animator::OnEnable() {
    Sync();
    // Only the play positions are reset. Layer weights and parameter values survive being disabled
    // either way, and no exit behaviours are called.
    if (!keepAnimatorStateOnDisable)
        for (auto& play : layers_) {
            play.current = -1;  // enabling again starts over
            play.next = -1;
        }
    EnterFirstStates();
}

void Animator::EnterFirstStates() {
    Sync();
    if (!runtimeAnimatorController) return;
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        // Layers that already play a state are skipped, so Advance can call this every frame and
        // affect just the layers that have none. The first state listed for a layer is its
        // starting state.
        if (layers_[static_cast<size_t>(layer)].current >= 0) continue;
        const auto& states = runtimeAnimatorController->states;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].layer == layer) {
                Enter(layer, static_cast<int>(i), 0.0f);
                break;
            }
    }
}

// The range leaves out its start and includes its end, so consecutive frames don't raise an event
// twice: one at 0.5 belongs to the frame from 0 to 0.5 and not to the frame from 0.5 to 1.
void Animator::RaiseBetween(const AnimatorState& state, float from, float to, bool reachedEnd, int layer) {
    const auto& events = EventsOf(state);
    bool any = false;
    // Looking first means that a frame which passes no event copies nothing.
    for (const auto& event : events) any = any || (event.time > from && event.time <= to);
    if (any) {
        // A receiver may add events to the clip it is called from.
        Snapshot<AnimationEvent> passed;
        for (const auto& event : events)
            if (event.time > from && event.time <= to) passed.Add(event);
        for (const auto& event : passed) DispatchEvent(event);
    }
    // End events belong to the base layer alone and follow the clip's own events.
    if (!reachedEnd || layer != 0 || endEvents_.empty()) return;
    // The list is copied because a listener may add or remove end events. They go through
    // RaiseEvent, so listeners get them but the node's components don't.
    for (const auto& [token, text] : std::vector(endEvents_)) {
        AnimationEvent end;
        end.time = state.length;
        end.stringParameter = text;
        RaiseEvent(end);
    }
}

void Animator::AdvanceLayer(int layer, float delta) {
    // Holding the controller keeps the state pointer below valid if a receiver swaps the
    // controller during the walk.
    const auto controller = runtimeAnimatorController;
    const int playing = layers_[static_cast<size_t>(layer)].current;
    const AnimatorState* state = StateAt(playing);
    if (state == nullptr) return;
    float remaining = delta;
    const float length = std::max(state->length, 0.0f);
    // A long frame may pass the end of a looping clip more than once; each pass raises its events.
    while (remaining > 0.0f && IsAlive() && runtimeAnimatorController == controller &&
           synced_ == controller.get() && layers_[static_cast<size_t>(layer)].current == playing &&
           !layers_[static_cast<size_t>(layer)].finished) {
        // Looked up anew on each pass, as the receivers called in the last one may have led to a
        // rebuild of layers_.
        LayerPlay& play = layers_[static_cast<size_t>(layer)];
        const float from = play.time;
        const float to = from + remaining;
        if (to < length) {
            play.time = to;
            RaiseBetween(*state, from, to, false, layer);
            return;
        }
        // With length 1, time 0.7 and a step of 1.5, the first pass leaves 1.2 and the second 0.2,
        // each raising the end, and the third stops at 0.2.
        remaining = to - length;
        // The time is set before the events go out, so receivers see the state at its end, and the
        // comparison after them can tell whether one of them restarted this same state.
        play.time = length;
        // A state that doesn't loop rests at its end, and this flag keeps later frames from
        // raising that end again.
        if (!state->loop) play.finished = true;
        RaiseBetween(*state, from, length, true, layer);
        if (synced_ != controller.get() || runtimeAnimatorController != controller) return;
        LayerPlay& after = layers_[static_cast<size_t>(layer)];
        if (after.current != playing || after.time != length) return;  // a listener played a state
        if (state->loop) {
            after.time = 0.0f;
            // The remaining time would not shrink with a length of 0, so without this return the
            // loop could go on for good.
            if (length <= 0.0f) return;  // a zero-length loop ends once per frame
        }
    }
}

void Animator::TakeTransitions(int layer) {
    LayerPlay& play = layers_[static_cast<size_t>(layer)];
    // A running transition blocks others until it has completed.
    if (play.next >= 0) return;
    const AnimatorState* state = StateAt(play.current);
    if (!state) return;
    for (const auto& t : state->transitions) {
        bool go = false;
        if (t.condition.empty()) {
            // Without a condition the exit time decides: 0.75 in a 2 second state is reached at
            // 1.5 seconds. A state that has finished may leave even if its exit time lies beyond
            // its end.
            go = state->length <= 0.0f || play.time / state->length >= t.exitTime || play.finished;
        } else if (const int i = ParameterIndex(t.condition); i >= 0 && values_[static_cast<size_t>(i)].b) {
            go = true;
            if (runtimeAnimatorController->parameters[static_cast<size_t>(i)].type ==
                AnimatorControllerParameterType::Trigger)
                values_[static_cast<size_t>(i)].b = false;  // a trigger is consumed by the transition it fires
        }
        if (!go) continue;
        // Transitions are tried in the order listed, and the first that is due ends the search.
        CrossFade(t.destination, t.duration, layer);
        return;
    }
}

void Animator::Update() {
    const float clock = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Update(clock);
}

void Animator::Update(float deltaTime) {
    // A bad time step becomes 0, so the frame still checks transitions and runs behaviours but
    // moves no time.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    // During playback the recorded data replaces the normal advance, so no events are raised and
    // no behaviours are called.
    if (playback_) {
        ApplyPlayback();
        return;
    }
    Advance(deltaTime * speed);
    if (recording_) {
        // The first frame recorded stands at time 0. The clock adds up the time step before it is
        // scaled by speed, so a record made at double speed lasts as long as the real frames did.
        if (!frames_.empty()) recordClock_ += std::max(deltaTime, 0.0f);
        frames_.push_back({recordClock_, layers_, values_});
    }
}

void Animator::StartRecording(int /*frameCount*/) {
    // Playback has to end first, as Update returns before its recording step while playback is on.
    StopPlayback();
    frames_.clear();
    recordClock_ = 0.0f;
    recording_ = true;
}

void Animator::StopRecording() { recording_ = false; }

void Animator::StartPlayback() {
    // The frames recorded so far are kept for playback.
    recording_ = false;
    playback_ = true;
}

void Animator::StopPlayback() { playback_ = false; }

float Animator::recorderStartTime() const { return frames_.empty() ? -1.0f : frames_.front().time; }
float Animator::recorderStopTime() const { return frames_.empty() ? -1.0f : frames_.back().time; }

void Animator::ApplyPlayback() {
    if (frames_.empty()) return;
    // The recorded frame nearest the playback time (the first or last one outside the record).
    auto after = std::lower_bound(frames_.begin(), frames_.end(), playbackTime,
                                  [](const RecordedFrame& frame, float t) { return frame.time < t; });
    if (after == frames_.end()) after = std::prev(after);
    // The search gives the first frame at or after the playback time, and the one before it is
    // taken if it is nearer. With frames at 0.1 and 0.3, time 0.15 picks 0.1; at equal distance
    // the later frame stays.
    if (after != frames_.begin() && playbackTime - std::prev(after)->time < after->time - playbackTime) --after;
    const RecordedFrame& frame = *after;
    // The copies overwrite the live data, so after StopPlayback the animator goes on from the last
    // frame shown.
    layers_ = frame.layers;
    values_ = frame.values;
}

void Animator::Advance(float delta) {
    Sync();
    if (!runtimeAnimatorController) return;
    // A controller set or rebound since the last frame starts on its first states.
    EnterFirstStates();
    const auto controller = runtimeAnimatorController;
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        // Checked for each layer, because the callbacks of the layer before may have swapped the
        // controller or destroyed this component.
        if (runtimeAnimatorController != controller || synced_ != controller.get() || !IsAlive()) return;
        // Transitions are looked at before time moves and even when delta is 0, so a condition set
        // while the animator stands still begins its transition in that frame.
        TakeTransitions(layer);
        if (delta > 0.0f) AdvanceLayer(layer, delta);
        if (runtimeAnimatorController != controller || synced_ != controller.get()) return;
        LayerPlay& play = layers_[static_cast<size_t>(layer)];
        if (play.next >= 0 && delta > 0.0f) {
            // The state fading in plays too: its events fire as its time passes them.
            const float before = play.nextTime;
            play.nextTime += delta;
            play.fadeElapsed += delta;
            if (const AnimatorState* incoming = StateAt(play.next)) {
                // A state that doesn't loop has no events past its length, so the range is cut
                // there, though nextTime itself runs on.
                const float end = incoming->loop ? play.nextTime : std::min(play.nextTime, incoming->length);
                // The end is passed as not reached, so a state still fading in raises no end
                // events.
                if (end > before) RaiseBetween(*incoming, before, end, false, layer);
                if (synced_ != controller.get() || runtimeAnimatorController != controller) return;
            }
        }
        if (LayerPlay& play = layers_[static_cast<size_t>(layer)]; play.next >= 0 && delta > 0.0f) {
            if (play.fadeElapsed >= play.fadeDuration) {
                // Saved before Exit, whose behaviours may change the layer.
                const int next = play.next;
                const float nextTime = play.nextTime;
                Exit(layer);
                if (synced_ != controller.get()) return;
                LayerPlay& done = layers_[static_cast<size_t>(layer)];
                done.next = -1;
                done.current = next;
                // The new state goes on from the time it reached during the fade and doesn't start
                // over.
                done.time = nextTime;
                done.finished = false;
            }
        }
        // A copy, so that the loop below doesn't depend on layers_ while behaviours may replace
        // it.
        const LayerPlay now = layers_[static_cast<size_t>(layer)];
        // During a transition both states get their update, the outgoing one first; an index of -1
        // yields no state and is skipped.
        for (const int index : {now.current, now.next}) {
            const AnimatorState* state = StateAt(index);
            if (!state || state->behaviours.empty()) continue;
            const auto info = InfoOf(index, index == now.current ? now.time : now.nextTime);
            // The controller is held, so its states stay; a behaviour that swaps the controller
            // ends the walk.
            for (size_t b = 0; b < state->behaviours.size(); ++b) {
                if (const auto& behaviour = state->behaviours[b]) behaviour->OnStateUpdate(*this, info, layer);
                if (synced_ != controller.get() || runtimeAnimatorController != controller) return;
            }
        }
    }
}

}  // namespace stalwyn::engine
