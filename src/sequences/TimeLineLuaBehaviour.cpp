/*
 * Relays a director's played, stopped and paused signals, and the events passed to
 * OnTimelineEvent, to lists of script and native callbacks. Awake settles which director to use
 * and subscribes; each signal then reaches RaiseDirectorCallbacks through a handler that holds the
 * component weakly. The lists are optionals created on first binding, so readers test for absence
 * as well as emptiness. The component also stores displaced track bindings and the children's
 * first active flags for TimelineManager to put back later.
 */
#include "sequences/TimeLineLuaBehaviour.h"

#include "platform/reflect/ClassBuilder.h"

#include <exception>

#include "core/log/Log.h"
#include "platform/timeline/PlayableDirector.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "TimeLineLuaBehaviour";

// Compares by Lua identity: lua_rawequal runs no __eq metamethod, so two closures made from the
// same source text are different. An invalid side gives false, which is why two purely native
// callbacks never match.
bool SameScript(const lua::LuaCallback& a, const lua::LuaCallback& b) {
    if (!a.valid() || !b.valid() || a.withTable() != b.withTable()) return false;
    lua_State* L = a.function().ref().state();
    // Both values are pushed onto one stack for the comparison, so both references have to belong
    // to the same lua_State.
    if (L == nullptr || L != b.function().ref().state()) return false;
    a.function().ref().Push(L);
    b.function().ref().Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    // Balances the two pushes above; without it each unbinding would leave values on the Lua
    // stack.
    lua_pop(L, 2);
    // The first check already made withTable() equal on both sides, so b has a table whenever a
    // has one.
    if (same && a.withTable()) {
        a.table().ref().Push(L);
        b.table().ref().Push(L);
        same = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
    }
    return same;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ", ";
        out += parts[i];
    }
    return out;
}

}  // namespace

// Both sides may be set; the native one runs first, and if it throws the script is not raised.
void TimeLineLuaBehaviour::DirectorCallback::Invoke(engine::PlayableDirector* director) const {
    if (native) native(director);
    // The script side takes a shared pointer, so ownership is recovered from the raw one. The
    // director must therefore be owned by a shared_ptr, or shared_from_this throws; a null
    // director is passed on as null.
    if (script) script.Raise(std::static_pointer_cast<engine::PlayableDirector>(
        director ? director->shared_from_this() : nullptr));
}

bool TimeLineLuaBehaviour::DirectorCallback::Same(const DirectorCallback& other) const {
    return SameScript(script, other.script);
}

bool TimeLineLuaBehaviour::EventCallback::Same(const EventCallback& other) const {
    return SameScript(script, other.script);
}

// Event callbacks have another signature and live in _eventActions, so Event yields null and
// callers must test for it.
std::optional<TimeLineLuaBehaviour::Actions>* TimeLineLuaBehaviour::ListOf(TimeLineLuaEventType type) {
    switch (type) {
        case TimeLineLuaEventType::Play: return &_playActions;
        case TimeLineLuaEventType::Stop: return &_stopActions;
        case TimeLineLuaEventType::Pause: return &_pauseActions;
        case TimeLineLuaEventType::Event: break;
    }
    return nullptr;
}

TimeLineLuaBehaviour::Actions& TimeLineLuaBehaviour::GetAndCreateActions(TimeLineLuaEventType type) {
    auto* list = ListOf(type);
    if (list == nullptr) {
        // Cleared on every such call, so whatever an earlier caller pushed here is gone; the
        // reference must not be kept.
        scratch_.clear();
        return scratch_;
    }
    if (!*list) list->emplace();
    return **list;
}

void TimeLineLuaBehaviour::BindingLuaCallback(TimeLineLuaEventType type, DirectorCallback callback) {
    GetAndCreateActions(type).push_back(std::move(callback));
}

void TimeLineLuaBehaviour::UnBindingLuaCallback(TimeLineLuaEventType type, const DirectorCallback& callback) {
    // Creates the list when it is absent, so unbinding can leave an empty list behind.
    auto& list = GetAndCreateActions(type);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Same(callback)) {
            // Erasing invalidates the iterator, hence the immediate return. A callback bound twice
            // needs two unbinds.
            list.erase(it);
            return;
        }
}

void TimeLineLuaBehaviour::BindingTimelineEvent(EventCallback callback) {
    if (!_eventActions) _eventActions.emplace();
    _eventActions->push_back(std::move(callback));
}

void TimeLineLuaBehaviour::UnBindingTimelineEvent(const EventCallback& callback) {
    if (!_eventActions) return;
    for (auto it = _eventActions->begin(); it != _eventActions->end(); ++it)
        if (it->Same(callback)) {
            _eventActions->erase(it);
            return;
        }
}

void TimeLineLuaBehaviour::RaiseDirectorCallbacks(TimeLineLuaEventType type, engine::PlayableDirector* director) {
    auto* list = ListOf(type);
    if (list == nullptr || !*list || (*list)->empty()) return;
    // Holds the component until the walk ends, even if a callback drops the last other reference
    // to it.
    const auto keep = shared_from_this();
    // Counts down by index because a callback may change the vector, which would invalidate
    // iterators. With three entries i runs 2, 1, 0; if entry 2 removes itself, the size becomes 2
    // and i = 1 is still the next older one. With nothing removed, an entry added during the walk
    // lies above i and waits for the next raise.
    for (size_t i = (*list)->size(); i-- > 0;) {
        if (!*list || i >= (*list)->size()) break;
        // Taken by value so that the functions being run survive the erasure of their own list
        // entry.
        const DirectorCallback callback = (**list)[i];  // re-read: a callback may remove itself
        if (!callback) continue;
        try {
            callback.Invoke(director);
        } catch (const std::exception& e) {
            Log::LogError(kTag, e.what());
        }
    }
}

void TimeLineLuaBehaviour::OnTimelineEvent(int type, const std::vector<std::string>& arguments) {
    if (!_eventActions || _eventActions->empty()) return;
    const auto keep = shared_from_this();
    auto director = _playableDirector.lock();
    // Joined once, before the walk, so every callback gets the same text: {"a", "b"} becomes "a,
    // b" and no arguments give an empty string.
    const std::string text = Join(arguments);
    for (size_t i = _eventActions->size(); i-- > 0;) {
        if (!_eventActions || i >= _eventActions->size()) break;
        const EventCallback callback = (*_eventActions)[i];
        if (!callback) continue;
        try {
            // An expired director does not stop the event; callbacks then receive null for it.
            if (callback.native) callback.native(director.get(), type, text);
            if (callback.script) callback.script.Raise(director, type, text);
        } catch (const std::exception& e) {
            Log::LogError(kTag, e.what());
        }
    }
}

void TimeLineLuaBehaviour::ClearAllCallback() {
    for (auto* list : {&_playActions, &_stopActions, &_pauseActions})
        if (*list) (*list)->clear();
    if (_eventActions) _eventActions->clear();
}

void TimeLineLuaBehaviour::AddBindingInfo(const engine::Object* track, std::shared_ptr<engine::Object> binding) {
    // Targets are held weakly, so saving one does not keep it alive. The track is a raw key that
    // RestoreAllBindingInfo hands to the director, so the entry must not outlive the track.
    if (!_timelineBindingInfo) _timelineBindingInfo.emplace();
    (*_timelineBindingInfo)[track] = binding;
}

void TimeLineLuaBehaviour::RestoreAllBindingInfo() {
    if (!_timelineBindingInfo) return;
    // A target destroyed in the meantime locks to null, and its track is bound to null. Without a
    // director nothing is put back, yet the saved entries are still dropped below.
    if (auto director = _playableDirector.lock())
        for (const auto& [track, binding] : *_timelineBindingInfo)
            director->SetGenericBinding(static_cast<const engine::TrackAsset*>(track), binding.lock());
    _timelineBindingInfo->clear();
}

void TimeLineLuaBehaviour::ForgetBindingInfo() {
    if (_timelineBindingInfo) _timelineBindingInfo->clear();
    // Back to the initial value, so ShouldReapplyByQualityLevel is true for every level except -1.
    _lastQualityLevel = -1;
}

void TimeLineLuaBehaviour::ForgetBindingInfo(const engine::Object* track) {
    if (_timelineBindingInfo) _timelineBindingInfo->erase(track);
}

void TimeLineLuaBehaviour::CaptureInitialChildActiveStates() {
    // The flag, not the list's size, marks the record as made, so an instance without children is
    // not scanned again and children added later stay out of it.
    if (_hasCapturedChildStates) return;
    _cachedChildStates.clear();
    if (engine::Node* owner = node())
        for (const auto& child : owner->children()) _cachedChildStates.push_back({child, child->activeSelf()});
    _hasCapturedChildStates = true;
}

void TimeLineLuaBehaviour::ApplyAllChildInactive() {
    // Has to come before the switching off; a record taken afterwards would hold false for every
    // child and nothing could be restored.
    CaptureInitialChildActiveStates();
    for (const auto& state : _cachedChildStates)
        if (auto child = state.child.lock(); engine::IsAlive(child)) child->SetActive(false);
}

void TimeLineLuaBehaviour::RestoreInitialChildActiveStates() {
    // With A recorded on and B recorded off, only A is switched on; B is left in whatever state it
    // has now.
    CaptureInitialChildActiveStates();
    for (const auto& state : _cachedChildStates)
        if (auto child = state.child.lock(); engine::IsAlive(child) && state.activeSelf) child->SetActive(true);
}

void TimeLineLuaBehaviour::Awake() {
    // A director set beforehand wins; the node is searched only when that reference is empty or
    // expired.
    if (_playableDirector.expired() && node())
        _playableDirector = node()->GetComponent<engine::PlayableDirector>();
    Subscribe();
}

void TimeLineLuaBehaviour::OnDestroy() {
    ClearAllCallback();
    Unsubscribe();
}

void TimeLineLuaBehaviour::Subscribe() {
    auto director = _playableDirector.lock();
    if (!director) return;
    // The handlers are stored in the director, so they capture a weak pointer; a shared one would
    // let the director keep this component alive.
    std::weak_ptr<TimeLineLuaBehaviour> self = std::static_pointer_cast<TimeLineLuaBehaviour>(shared_from_this());
    auto relay = [self](TimeLineLuaEventType type) {
        return [self, type](engine::PlayableDirector& d) {
            if (auto b = self.lock(); engine::IsAlive(b)) b->RaiseDirectorCallbacks(type, &d);
        };
    };
    // Each token is the only means of removing its handler, and a second Subscribe would overwrite
    // all three, so this runs once, from Awake.
    playedToken_ = director->played.Add(relay(TimeLineLuaEventType::Play));
    stoppedToken_ = director->stopped.Add(relay(TimeLineLuaEventType::Stop));
    pausedToken_ = director->paused.Add(relay(TimeLineLuaEventType::Pause));
}

void TimeLineLuaBehaviour::Unsubscribe() {
    auto director = _playableDirector.lock();
    if (!director) return;
    director->played.Remove(playedToken_);
    director->stopped.Remove(stoppedToken_);
    director->paused.Remove(pausedToken_);
}

void RegisterTimeLineLuaBehaviourType() {
    // A template may name the director whose events it relays; left out, the node's own is taken.
    reflect::Class<TimeLineLuaBehaviour>("TimeLineLuaBehaviour")
        .Base<engine::Component>()
        .Field("_playableDirector", &TimeLineLuaBehaviour::_playableDirector);
}

}  // namespace stalwyn
