#pragma once
// Input polling: keys, mouse, touches, gyroscope, accelerometer and vibration.
//
// The host (or a test) feeds events between frames; Engine::Step calls BeginFrame first thing,
// which applies them in the order they were fed. For the whole of that frame GetKeyDown/GetKeyUp
// report the edges those events made, GetKey the state after them, and the touch list the state
// of every finger; the next BeginFrame clears the edges. A press and release fed before the same
// frame shows both edges in that frame. Sensor values (gyroscope, accelerometer) are samples and
// take effect at once. Main thread only.
#include <span>
#include <string_view>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {

// Key codes with the engine's usual numbers (letters are their lower-case character codes).
// clang-format off
#define STALWYN_KEY_CODES(KEY)                                                                     \
    KEY(None, 0) KEY(Backspace, 8) KEY(Tab, 9) KEY(Clear, 12) KEY(Return, 13) KEY(Pause, 19)       \
    KEY(Escape, 27) KEY(Space, 32) KEY(Exclaim, 33) KEY(DoubleQuote, 34) KEY(Hash, 35)             \
    KEY(Dollar, 36) KEY(Percent, 37) KEY(Ampersand, 38) KEY(Quote, 39) KEY(LeftParen, 40)          \
    KEY(RightParen, 41) KEY(Asterisk, 42) KEY(Plus, 43) KEY(Comma, 44) KEY(Minus, 45)              \
    KEY(Period, 46) KEY(Slash, 47) KEY(Alpha0, 48) KEY(Alpha1, 49) KEY(Alpha2, 50)                 \
    KEY(Alpha3, 51) KEY(Alpha4, 52) KEY(Alpha5, 53) KEY(Alpha6, 54) KEY(Alpha7, 55)                \
    KEY(Alpha8, 56) KEY(Alpha9, 57) KEY(Colon, 58) KEY(Semicolon, 59) KEY(Less, 60)                \
    KEY(Equals, 61) KEY(Greater, 62) KEY(Question, 63) KEY(At, 64) KEY(LeftBracket, 91)            \
    KEY(Backslash, 92) KEY(RightBracket, 93) KEY(Caret, 94) KEY(Underscore, 95)                    \
    KEY(BackQuote, 96) KEY(A, 97) KEY(B, 98) KEY(C, 99) KEY(D, 100) KEY(E, 101) KEY(F, 102)        \
    KEY(G, 103) KEY(H, 104) KEY(I, 105) KEY(J, 106) KEY(K, 107) KEY(L, 108) KEY(M, 109)            \
    KEY(N, 110) KEY(O, 111) KEY(P, 112) KEY(Q, 113) KEY(R, 114) KEY(S, 115) KEY(T, 116)            \
    KEY(U, 117) KEY(V, 118) KEY(W, 119) KEY(X, 120) KEY(Y, 121) KEY(Z, 122)                        \
    KEY(LeftCurlyBracket, 123) KEY(Pipe, 124) KEY(RightCurlyBracket, 125) KEY(Tilde, 126)          \
    KEY(Delete, 127) KEY(Keypad0, 256) KEY(Keypad1, 257) KEY(Keypad2, 258) KEY(Keypad3, 259)       \
    KEY(Keypad4, 260) KEY(Keypad5, 261) KEY(Keypad6, 262) KEY(Keypad7, 263) KEY(Keypad8, 264)      \
    KEY(Keypad9, 265) KEY(KeypadPeriod, 266) KEY(KeypadDivide, 267) KEY(KeypadMultiply, 268)       \
    KEY(KeypadMinus, 269) KEY(KeypadPlus, 270) KEY(KeypadEnter, 271) KEY(KeypadEquals, 272)        \
    KEY(UpArrow, 273) KEY(DownArrow, 274) KEY(RightArrow, 275) KEY(LeftArrow, 276)                 \
    KEY(Insert, 277) KEY(Home, 278) KEY(End, 279) KEY(PageUp, 280) KEY(PageDown, 281)              \
    KEY(F1, 282) KEY(F2, 283) KEY(F3, 284) KEY(F4, 285) KEY(F5, 286) KEY(F6, 287) KEY(F7, 288)     \
    KEY(F8, 289) KEY(F9, 290) KEY(F10, 291) KEY(F11, 292) KEY(F12, 293) KEY(F13, 294)              \
    KEY(F14, 295) KEY(F15, 296) KEY(Numlock, 300) KEY(CapsLock, 301) KEY(ScrollLock, 302)          \
    KEY(RightShift, 303) KEY(LeftShift, 304) KEY(RightControl, 305) KEY(LeftControl, 306)          \
    KEY(RightAlt, 307) KEY(LeftAlt, 308) KEY(RightCommand, 309) KEY(LeftCommand, 310)              \
    KEY(LeftWindows, 311) KEY(RightWindows, 312) KEY(AltGr, 313) KEY(Help, 315) KEY(Print, 316)    \
    KEY(SysReq, 317) KEY(Break, 318) KEY(Menu, 319) KEY(Mouse0, 323) KEY(Mouse1, 324)              \
    KEY(Mouse2, 325) KEY(Mouse3, 326) KEY(Mouse4, 327) KEY(Mouse5, 328) KEY(Mouse6, 329)
// clang-format on

enum class KeyCode : int {
#define STALWYN_KEY_ENUM(name, value) name = value,
    STALWYN_KEY_CODES(STALWYN_KEY_ENUM)
#undef STALWYN_KEY_ENUM
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // screen pixels, origin bottom left
    Vector2 deltaPosition{0.0f};  // since the finger's previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    /// Every key code in ascending order.
    static std::span<const KeyCode> AllKeyCodes();

    // --- keys and mouse buttons --------------------------------------------------------------
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// Button 0 is the left, 1 the right, 2 the middle button (KeyCode::Mouse0 + button).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- mouse -------------------------------------------------------------------------------
    /// Screen pixels, origin bottom left, z = 0.
    static Vector3 mousePosition();
    /// Scroll of this frame.
    static Vector2 mouseScrollDelta();
    /// "Mouse X" and "Mouse Y": this frame's pointer movement in pixels times 0.1; any other
    /// axis reads 0.
    static float GetAxis(std::string_view axisName);

    // --- touches -----------------------------------------------------------------------------
    static int touchCount();
    /// The touch at index (0 .. touchCount - 1) in the order the fingers went down; an index out
    /// of range raises std::out_of_range.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    // --- sensors -----------------------------------------------------------------------------
    /// Readings stay at rest (identity attitude, zero vectors) while the gyroscope is off.
    static bool gyroEnabled();
    static void SetGyroEnabled(bool enabled);
    static Quaternion gyroAttitude();
    static Vector3 gyroRotationRate();
    static Vector3 gyroRotationRateUnbiased();
    static Vector3 gyroGravity();
    static Vector3 gyroUserAcceleration();
    /// Seconds between gyroscope samples; default 1/60.
    static float gyroUpdateInterval();
    static void SetGyroUpdateInterval(float seconds);
    /// In g, device axes.
    static Vector3 acceleration();

    /// Vibrates the device once; counted so tests can see it.
    static void Vibrate();
    static int vibrationCount();

    // --- feeding (host and tests) ------------------------------------------------------------
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 position);
    /// Adds to the scroll of the next frame.
    static void FeedMouseScroll(Vector2 delta);
    /// A finger event. Began starts a finger, Moved/Stationary update it, Ended/Canceled end it
    /// (the touch shows once more with that phase). A finger that gets no event in a frame shows
    /// as Stationary. Began followed by Moved before the same frame still shows as Began.
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void SetGyroAttitude(Quaternion attitude);
    /// Also sets the unbiased rate, which SetGyroRotationRateUnbiased may then override.
    static void SetGyroRotationRate(Vector3 radiansPerSecond);
    static void SetGyroRotationRateUnbiased(Vector3 radiansPerSecond);
    static void SetGyroGravity(Vector3 gravity);
    static void SetGyroUserAcceleration(Vector3 acceleration);
    static void SetAcceleration(Vector3 acceleration);

    /// Applies the events fed since the previous call; the engine calls it at the start of every
    /// frame.
    static void BeginFrame();

    /// Forgets every key, pointer, touch, sensor value and the vibration count; the engine calls it
    /// when it resets.
    static void Clear();
};

}  // namespace stalwyn::engine
