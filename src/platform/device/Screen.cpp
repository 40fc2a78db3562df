/*
 * Keeps everything the screen reports in one process-wide struct, which the getters read and the
 * setters overwrite. Setters only store values, and nothing here reaches a real display. There is
 * no lock, so all calls must come from the same thread. The safe area is the one derived value: it
 * is worked out from the current size unless one has been set.
 */
#include "platform/device/Screen.h"

#include <algorithm>
#include <optional>

namespace stalwyn::engine {

namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    int refreshRate = 60;
    bool fullScreen = true;
    float dpi = 96.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
    // Empty means no area was set, which differs from a set area of zero size.
    std::optional<Rect> safeArea;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
Resolution Screen::currentResolution() {
    const ScreenState& s = State();
    return {s.width, s.height, s.refreshRate};
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenState& s = State();
    // Clamped so that code dividing by a size never meets zero: SetResolution(0, -5, true) stores
    // 1 by 1. A safe area set earlier is left as it is.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.fullScreen = fullScreen;
}
void Screen::SetRefreshRate(int hertz) {
    State().refreshRate = std::max(hertz, 0);
}

float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    // The test is also false for NaN, so that is stored as 0 too.
    State().dpi = dpi > 0.0f ? dpi : 0.0f;
}

ScreenOrientation Screen::orientation() {
    return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    // Stored as given: width and height are not swapped, and the autorotate flags are not
    // consulted.
    State().orientation = orientation;
}
bool Screen::autorotateToPortrait() {
    return State().autorotateToPortrait;
}
bool Screen::autorotateToPortraitUpsideDown() {
    return State().autorotateToPortraitUpsideDown;
}
bool Screen::autorotateToLandscapeLeft() {
    return State().autorotateToLandscapeLeft;
}
bool Screen::autorotateToLandscapeRight() {
    return State().autorotateToLandscapeRight;
}
void Screen::SetAutorotateToPortrait(bool allow) {
    State().autorotateToPortrait = allow;
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allow) {
    State().autorotateToPortraitUpsideDown = allow;
}
void Screen::SetAutorotateToLandscapeLeft(bool allow) {
    State().autorotateToLandscapeLeft = allow;
}
void Screen::SetAutorotateToLandscapeRight(bool allow) {
    State().autorotateToLandscapeRight = allow;
}

int Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    // A set area is returned unchanged whatever the resolution. Without one, 1280 by 720 gives
    // Rect{0, 0, 1280, 720}.
    if (s.safeArea) return *s.safeArea;
    return Rect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}
void Screen::ClearSafeArea() {
    State().safeArea.reset();
}

void Screen::RestoreDefaults() {
    // A fresh state has no safe area, so this also does the work of ClearSafeArea.
    State() = ScreenState{};
}

}  // namespace stalwyn::engine
