#pragma once
// Device input to the scripts' host callbacks: the Android back key from the late frame, and a
// full desktop poll (keys, scroll, mouse axes, the W/A/S/D direction) for hosts that want it.
#include "platform/math/MathTypes.h"

namespace stalwyn {

class InputManager {
public:
    static constexpr float mouseSpeed = 2.0f;

    /// Called by the entry component right after the scripts' late update: on Android, the back
    /// key (Escape, 27) going down this frame raises "onkeydown" with 27.
    static void OnLateUpdate();
    /// Keys down, keys up, the scroll, the mouse axes, then the direction.
    static void OnUpdate();
    /// Sends the W/A/S/D direction when it changed, (0, 0) on release.
    static void HandleMove();
    static void OnApplicationPause(bool hasPause);
    static void OnApplicationFocus(bool hasFocus);

    /// Forgets the last sent direction (the Lua module's shutdown).
    static void Reset();

private:
    static inline Vector2 _moveDir{0, 0};
};

}  // namespace stalwyn
