// Script binding of movie clips: clip:SetPlaySettings(start, end, times, endAt),
// clip.onPlayEnd:Add(function() ... end).
#include <optional>

#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/elements/GMovieClip.h"

namespace stalwyn::ui {

namespace {
float TimeScale(GMovieClip* m) { return m->timeScale; }
// Takes effect at the next Advance; 0 holds the clip on its current frame while playing stays
// true.
void SetTimeScale(GMovieClip* m, float s) { m->timeScale = s; }
bool Swing(GMovieClip* m) { return m->swing; }
void SetSwing(GMovieClip* m, bool s) { m->swing = s; }
float RepeatDelay(GMovieClip* m) { return m->repeatDelay; }
void SetRepeatDelay(GMovieClip* m, float d) { m->repeatDelay = d; }
std::shared_ptr<EventListener> OnPlayEnd(GMovieClip* m) { return m->onPlayEnd(); }
// Every argument may be left out, and the defaults repeat those of the C++ method, which a binding
// through a function pointer does not carry over. SetPlaySettings(2, 5) therefore plays with times
// 0 and endAt -1.
void SetPlaySettings(GMovieClip* m, std::optional<int> start, std::optional<int> end, std::optional<int> times,
                     std::optional<int> endAt) {
    m->SetPlaySettings(start.value_or(0), end.value_or(-1), times.value_or(0), endAt.value_or(-1));
}
}  // namespace

// playing and frame go through the real setters, so a script's write also updates the timer or
// wraps the frame number. frameCount and onPlayEnd are read-only.
void InstallGMovieClipLua(lua_State* L) {
    lua_support::UiClass<GMovieClip>(L, "GMovieClip")
        .Base<GObject>()
        .Property<&GMovieClip::playing, &GMovieClip::setPlaying>("playing")
        .Property<&GMovieClip::frame, &GMovieClip::setFrame>("frame")
        .Property<&GMovieClip::frameCount>("frameCount")
        .Property<&TimeScale, &SetTimeScale>("timeScale")
        .Property<&Swing, &SetSwing>("swing")
        .Property<&RepeatDelay, &SetRepeatDelay>("repeatDelay")
        .Property<&OnPlayEnd>("onPlayEnd")
        .Method<&SetPlaySettings>("SetPlaySettings");
}

}  // namespace stalwyn::ui
