// Script binding of the sequence API, the trigger listener helper, the sequence event types and
// the scene actions' tool.
// Delegates take a plain function; a trigger listener may be followed by its table.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "character/effects/CharacterEffectControl.h"
#include "platform/anim/PlayableRef.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaTable.h"
#include "platform/timeline/PlayableDirector.h"
#include "sequences/EventTriggerHelper.h"
#include "sequences/SequencesLua.h"
#include "sequences/TimelineManager.h"
#include "sequences/scene/SceneActionLuaTool.h"

namespace stalwyn::lua {
namespace {

using M = TimelineManager;
using N = M::NodePtr;
using H = EventTriggerHelper;

enum class TimelineEventEnum { StartSubtitle = 0, EndSubtitle = 1, SendMessage = 2 };

// A callback that comes from a script fills only the first member of the delegate; the second
// stays null.
M::Callback Director(LuaCallback callback) { return M::Callback{std::move(callback), nullptr}; }
M::TimelineEventCallback Event(LuaCallback callback) { return M::TimelineEventCallback{std::move(callback), nullptr}; }

// These seven wrappers give the binding a signature with a bare LuaCallback and build the delegate
// type that the TimelineManager function behind them takes.
void InitEvent(N node, LuaCallback callback) { M::InitTimeLineEvent(node, Event(std::move(callback))); }
void AddEvent(N node, LuaCallback callback) { M::AddTimeLineEventCallBack(node, Event(std::move(callback))); }
// A removal wraps the function anew, so it can be matched to an earlier registration only by what
// the delegate holds, not by the identity of the wrapper.
void RemoveEvent(N node, LuaCallback callback) { M::RemoveTimeLineEventCallBack(node, Event(std::move(callback))); }
void Played(N node, LuaCallback callback) { M::SetTimeLinePlayedCallBack(node, Director(std::move(callback))); }
void Paused(N node, LuaCallback callback) { M::SetTimeLinePausedCallBack(node, Director(std::move(callback))); }
void Stopped(N node, LuaCallback callback) { M::SetTimeLineStopedCallBack(node, Director(std::move(callback))); }
void RemoveStopped(N node, LuaCallback callback) { M::RemoveTimeLineStoppedCallBack(node, Director(std::move(callback))); }
// A start time or speed that is not a finite number would end the sequence on its next frame,
// running its stop callbacks: the script gets an error naming the argument instead, and nothing
// changes. A negative start time is a time like any other.
double Finite(double value, int arg, const char* name) {
    if (std::isfinite(value)) return value;
    // NaN has to be tested first: value > 0 is false for it, so it would otherwise be reported as
    // "-inf".
    const char* got = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    // For example, a script calling Play(node, 1/0) gets "start time must be a finite number, got
    // inf" for argument 2, and TimelineManager is not called.
    throw ArgError{arg, std::string(name) + " must be a finite number, got " + got};
}

// Each start operation comes as a pair that Install registers under one name. The form without a
// time leaves the starting point to TimelineManager instead of passing 0, and only the form with a
// time needs the finite check.
void PlayFrom(N node, double start) { M::Play(node, Finite(start, 2, "start time")); }
void PlayAtStart(N node) { M::Play(node); }
void PreparedFrom(N node, double start) { M::PlayPreparedTimeline(node, Finite(start, 2, "start time")); }
void PreparedAtStart(N node) { M::PlayPreparedTimeline(node); }
void WarmupFrom(N node, double start) { M::WarmupOverlayTimeline(node, Finite(start, 2, "start time")); }
void WarmupAtStart(N node) { M::WarmupOverlayTimeline(node); }

// nil is no playable: the speed operations name their missing argument rather than do nothing.
const engine::PlayableRef& Required(const engine::PlayableRef* playable) {
    // Only nil is caught here. A reference whose playable has become invalid is still a non-null
    // pointer and goes on to TimelineManager.
    if (playable == nullptr) throw ArgError{1, "Playable expected, got nil"};
    return *playable;
}
void PausePlayable(const engine::PlayableRef* playable) { M::PausePlayable(Required(playable)); }
void ResumePlayable(const engine::PlayableRef* playable) { M::ResumePlayable(Required(playable)); }
// The speed is a 32-bit float: a number beyond its range would arrive as an infinite one.
void SetPlayableSpeed(const engine::PlayableRef* playable, double speed) {
    // Checked before the speed, so a call with both a nil playable and a bad speed reports
    // argument 1.
    const engine::PlayableRef& target = Required(playable);
    // The largest float is about 3.4e38. A speed of 1e39 is multiplied to inf and -1e39 to -inf,
    // so Finite rejects both with the right sign. NaN fails the comparison and stays NaN through
    // the multiplication. Zero takes the first branch, so it never meets the infinite factor,
    // which would turn it into NaN.
    const double fits = std::fabs(speed) <= std::numeric_limits<float>::max() ? speed : speed * HUGE_VAL;
    // Finite has to run before the cast, since converting a double outside the range of float is
    // undefined behaviour.
    M::SetPlayableSpeed(target, static_cast<float>(Finite(fits, 2, "speed")));
}

// The trigger listeners' script form: the node, the listener and optionally a table, which the
// listener then receives before the payload.
template <int (*add)(const N&, LuaCallback)>
int AddListener(const N& node, LuaFunction function, LuaTable table) {
    // The script passes the function first and the table second, while LuaCallback takes the table
    // first. A table that was left out tests false and gives a callback with the function alone.
    return add(node, table ? LuaCallback(std::move(table), std::move(function)) : LuaCallback(std::move(function)));
}

M::ControlPtr BindActors(N node, const std::string& effectName, const std::vector<N>& units,
                         const std::optional<std::vector<std::string>>& blackList) {
    // A black list the script leaves out becomes an empty one, so TimelineManager gets a list
    // either way.
    return M::BindUnitEffectActors(node, effectName, units, blackList.value_or(std::vector<std::string>{}));
}

void Install(lua_State* L) {
    // Functions whose arguments need no conversion or check are bound straight from
    // TimelineManager; the others go through the wrappers above. Play, PlayPreparedTimeline and
    // WarmupOverlayTimeline each register two functions, one with a start time and one without.
    LuaClass<TimelineManager>(L, "TimelineManager")
        .Function<&M::CreateTimeLineSync>("CreateTimeLineSync")
        .Function<&M::ReleaseTimeline>("ReleaseTimeline")
        .Function<&InitEvent>("InitTimeLineEvent")
        .Function<&AddEvent>("AddTimeLineEventCallBack")
        .Function<&RemoveEvent>("RemoveTimeLineEventCallBack")
        .Function<&Played>("SetTimeLinePlayedCallBack")
        .Function<&Paused>("SetTimeLinePausedCallBack")
        .Function<&Stopped>("SetTimeLineStopedCallBack")
        .Function<&RemoveStopped>("RemoveTimeLineStoppedCallBack")
        .Function<&PlayFrom, &PlayAtStart>("Play")
        .Function<&PreparedFrom, &PreparedAtStart>("PlayPreparedTimeline")
        .Function<&WarmupFrom, &WarmupAtStart>("WarmupOverlayTimeline")
        .Function<&M::InitSkillTimeLine>("InitSkillTimeLine")
        .Function<&M::Stop>("Stop")
        .Function<&M::Pause>("Pause")
        .Function<&M::Resume>("Resume")
        .Function<&PausePlayable>("PausePlayable")
        .Function<&ResumePlayable>("ResumePlayable")
        .Function<&SetPlayableSpeed>("SetPlayableSpeed")
        .Function<&M::SetTimelineActive>("SetTimelineActive")
        .Function<&M::GetPlayableDirector>("GetPlayableDirector")
        .Function<&M::BindTimeline>("BindTimeline")
        .Function<&M::BindTimelineByFullPath>("BindTimelineByFullPath")
        .Function<&M::ClearAllBind>("ClearAllBind")
        .Function<&M::BindUnitEffect>("BindUnitEffect")
        .Function<&M::RemoveUnitEffect>("RemoveUnitEffect")
        .Function<&M::BindEffectModel>("BindEffectModel")
        .Function<&BindActors>("BindUnitEffectActors")
        .Function<&M::RemoveUnitEffectActors>("RemoveUnitEffectActors");

    using Add = int (*)(const N&, LuaCallback);
    // Every add in the helper has a script overload and a native one, and the cast names the
    // script one. The removals have a single form and are bound as they stand.
    LuaClass<EventTriggerHelper>(L, "EventTriggerHelper")
        .Function<&AddListener<static_cast<Add>(&H::AddTriggerBehaviourPlayListener)>>("AddTriggerBehaviourPlayListener")
        .Function<&H::RemoveTriggerBehaviourPlayListener>("RemoveTriggerBehaviourPlayListener")
        .Function<&AddListener<static_cast<Add>(&H::AddTriggerBehaviourPauseListener)>>("AddTriggerBehaviourPauseListener")
        .Function<&H::RemoveTriggerBehaviourPauseListener>("RemoveTriggerBehaviourPauseListener")
        .Function<&AddListener<static_cast<Add>(&H::AddGuideBaseMoveListener)>>("AddGuideBaseMoveListener")
        .Function<&H::RemoveGuideBaseMoveListener>("RemoveGuideBaseMoveListener")
        .Function<&AddListener<static_cast<Add>(&H::AddGraphStartListener)>>("AddGraphStartListener")
        .Function<&H::RemoveGraphStartListener>("RemoveGraphStartListener")
        .Function<&AddListener<static_cast<Add>(&H::AddGraphStopListener)>>("AddGraphStopListener")
        .Function<&H::RemoveGraphStopListener>("RemoveGraphStopListener");

    // The names are listed by hand, so a value added to the enum reaches scripts only when it is
    // added here as well.
    LuaEnum<TimelineEventEnum>(L, "TimelineEventEnum",
                               {{"StartSubtitle", TimelineEventEnum::StartSubtitle},
                                {"EndSubtitle", TimelineEventEnum::EndSubtitle},
                                {"SendMessage", TimelineEventEnum::SendMessage}});

    using S = SceneActionLuaTool;
    LuaClass<SceneActionLuaTool>(L, "SceneActionLuaTool")
        .Function<&S::Play>("Play")
        .Function<&S::Stop>("Stop")
        .Function<&S::PlayOne>("PlayOne")
        .Function<&S::PlayDefault>("PlayDefault")
        .Function<&S::SetLightParams>("SetLightParams")
        .Function<&S::PlayPressBlack>("PlayPressBlack");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage, so this function is the way in for the module record, which lists
// it among its bindings.
void InstallSequencesLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
