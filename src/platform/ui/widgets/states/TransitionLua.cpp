// Script binding of transitions and the ease types.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/states/Transition.h"

namespace stalwyn::ui {

namespace {
// Arguments a script leaves out become one run with no delay, so Play() forwards (1, 0, empty
// callback).
void Play(Transition* t, std::optional<int> times, std::optional<float> delay, std::function<void()> done) {
    t->Play(times.value_or(1), delay.value_or(0), std::move(done));
}
// The two defaults differ: a bare Stop() forwards complete = true and callback = false, so a
// script has to pass both arguments to get true for the second.
void Stop(Transition* t, std::optional<bool> complete, std::optional<bool> callback) {
    t->Stop(complete.value_or(true), callback.value_or(false));
}
void SetHook(Transition* t, std::string label, std::function<void()> hook) { t->SetHook(label, std::move(hook)); }
void ClearHooks(Transition* t) { t->ClearHooks(); }
std::string Name(Transition* t) { return t->name; }
float TimeScale(Transition* t) { return t->timeScale; }
void SetTimeScale(Transition* t, float s) { t->timeScale = s; }
bool Ignore(Transition* t) { return t->ignoreEngineTimeScale; }
void SetIgnore(Transition* t, bool v) { t->ignoreEngineTimeScale = v; }
}  // namespace

// The name, playing and totalDuration properties have a getter only, so no setter is bound for
// scripts. The two time-scale settings are plain data fields of Transition, which is why they go
// through the small getter and setter wrappers above.
void InstallTransitionLua(lua_State* L) {
    lua::LuaSharedClass<Transition>(L, "Transition")
        .Property<&Name>("name")
        .Property<&Transition::playing>("playing")
        .Property<&Transition::totalDuration>("totalDuration")
        .Property<&TimeScale, &SetTimeScale>("timeScale")
        .Property<&Ignore, &SetIgnore>("ignoreEngineTimeScale")
        .Method<&Play>("Play")
        .Method<&Stop>("Stop")
        .Method<&SetHook>("SetHook")
        .Method<&ClearHooks>("ClearHooks");
    // Each script name is paired by hand with its enumerator, so an ease type added to EaseType
    // reaches scripts only once it has a row here. The order of the rows carries no meaning, as
    // the values are named and not counted.
    lua::LuaEnum<EaseType>(L, "EaseType",
                           {{"Linear", EaseType::Linear}, {"SineIn", EaseType::SineIn}, {"SineOut", EaseType::SineOut},
                            {"SineInOut", EaseType::SineInOut}, {"QuadIn", EaseType::QuadIn},
                            {"QuadOut", EaseType::QuadOut}, {"QuadInOut", EaseType::QuadInOut},
                            {"CubicIn", EaseType::CubicIn}, {"CubicOut", EaseType::CubicOut},
                            {"CubicInOut", EaseType::CubicInOut}});
}

}  // namespace stalwyn::ui
