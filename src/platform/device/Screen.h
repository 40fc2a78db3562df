#pragma once
// The screen as the client sees it: size, density, orientation, safe area and sleep setting.
// Headless, the host or a test decides what the "device" reports; game code may change the
// resolution, orientation and sleep setting as it would on a device. Main thread only.
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {

enum class ScreenOrientation : int {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

/// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    /// Pixels; default 1920 by 1080.
    static int width();
    static int height();
    /// The display's resolution at its refresh rate (default 60 Hz); follows SetResolution.
    static Resolution currentResolution();
    static bool fullScreen();  // default true
    /// Sets width and height (both at least 1) and the full-screen flag.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetRefreshRate(int hertz);

    /// Dots per inch; default 96.
    static float dpi();
    static void SetDpi(float dpi);

    /// Default LandscapeLeft.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    /// Which orientations AutoRotation may turn to; all true by default.
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToPortrait(bool allow);
    static void SetAutorotateToPortraitUpsideDown(bool allow);
    static void SetAutorotateToLandscapeLeft(bool allow);
    static void SetAutorotateToLandscapeRight(bool allow);

    /// Seconds of inactivity before the screen dims, or a SleepTimeout value; default
    /// SleepTimeout::SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    /// The part of the screen not covered by notches and rounded corners, in pixels with the
    /// origin at the bottom left. The whole screen unless the host sets one.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    /// Back to the whole screen (it then follows later resolution changes again).
    static void ClearSafeArea();

    /// Back to the defaults above.
    static void RestoreDefaults();
};

}  // namespace stalwyn::engine
