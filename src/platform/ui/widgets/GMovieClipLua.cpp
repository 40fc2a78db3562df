// Script binding of movie clips.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/GMovieClip.h"

namespace stalwyn::ui {

namespace {
// timeScale is a plain field, so this pair gives the binding the getter and setter functions it
// takes for a property.
float TimeScale(GMovieClip* m) { return m->timeScale; }
void SetTimeScale(GMovieClip* m, float s) { m->timeScale = s; }
}  // namespace

void InstallGMovieClipLua(lua_State* L) {
    // Writes to playing go through setPlaying, which also updates the timer, and writes to frame
    // wrap around. frameCount has no setter and is read-only for scripts.
    lua_support::UiClass<GMovieClip>(L, "GMovieClip")
        .Base<GObject>()
        .Property<&GMovieClip::playing, &GMovieClip::setPlaying>("playing")
        .Property<&GMovieClip::frame, &GMovieClip::setFrame>("frame")
        .Property<&GMovieClip::frameCount>("frameCount")
        .Property<&TimeScale, &SetTimeScale>("timeScale");
}

}  // namespace stalwyn::ui
