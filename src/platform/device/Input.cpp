#include "platform/device/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace stalwyn::engine {

namespace {

constexpr KeyCode kAllKeys[] = {
#define STALWYN_KEY_ENTRY(name, value) KeyCode::name,
    STALWYN_KEY_CODES(STALWYN_KEY_ENTRY)
#undef STALWYN_KEY_ENTRY
};
constexpr size_t kKeySlots = static_cast<size_t>(KeyCode::Mouse6) + 1;
constexpr int kMouseButtons = 7;
// The engine's stock sensitivity of the mouse axes: one pixel of movement reads as 0.1.
constexpr float kMouseAxisSensitivity = 0.1f;

struct Finger {
    Touch touch;
    Vector2 frameStart{0.0f};
};

struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
};

struct InputState {
    std::bitset<kKeySlots> held, down, up;
    std::vector<std::pair<size_t, bool>> keyEvents;

    bool havePosition = false;
    bool pendingPosition = false;
    Vector2 nextPosition{0.0f}, position{0.0f}, previousPosition{0.0f};
    Vector2 nextScroll{0.0f}, scroll{0.0f};

    std::vector<Finger> fingers;  // in the order they went down
    std::vector<TouchEvent> touchEvents;
    std::vector<Touch> touches;  // this frame's view of `fingers`

    bool gyroEnabled = false;
    Quaternion attitude = math::Identity();
    Vector3 rotationRate{0.0f}, rotationRateUnbiased{0.0f}, gravity{0.0f}, userAcceleration{0.0f};
    float gyroUpdateInterval = 1.0f / 60.0f;
    Vector3 acceleration{0.0f};

    int vibrations = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

bool Slot(KeyCode key, size_t& slot) {
    const int value = static_cast<int>(key);
    if (value <= 0 || static_cast<size_t>(value) >= kKeySlots) return false;
    slot = static_cast<size_t>(value);
    return true;
}

bool MouseKey(int button, KeyCode& key) {
    if (button < 0 || button >= kMouseButtons) return false;
    key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    return true;
}

void ApplyKeys(InputState& s) {
    s.down.reset();
    s.up.reset();
    for (const auto& [slot, isDown] : s.keyEvents) {
        if (isDown && !s.held[slot]) {
            s.held[slot] = true;
            s.down[slot] = true;
        } else if (!isDown && s.held[slot]) {
            s.held[slot] = false;
            s.up[slot] = true;
        }
    }
    s.keyEvents.clear();
}

void ApplyPointer(InputState& s) {
    s.previousPosition = s.position;
    if (s.pendingPosition) {
        s.position = s.nextPosition;
        // The first position ever seen is where the pointer is, not a movement.
        if (!s.havePosition) s.previousPosition = s.position;
        s.havePosition = true;
        s.pendingPosition = false;
    }
    s.scroll = s.nextScroll;
    s.nextScroll = Vector2(0.0f);
}

bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

void ApplyTouches(InputState& s) {
    std::erase_if(s.fingers, [](const Finger& f) { return Finished(f.touch.phase); });
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.frameStart = f.touch.position;
    }
    for (const TouchEvent& e : s.touchEvents) {
        auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                               [&](const Finger& f) { return f.touch.fingerId == e.fingerId; });
        if (e.phase == TouchPhase::Began) {
            if (it == s.fingers.end()) it = s.fingers.insert(s.fingers.end(), Finger{});
            it->touch = Touch{e.fingerId, e.position, Vector2(0.0f), TouchPhase::Began};
            it->frameStart = e.position;
            continue;
        }
        // A finger that never went down cannot move or lift.
        if (it == s.fingers.end() || Finished(it->touch.phase)) continue;
        it->touch.position = e.position;
        if (Finished(e.phase)) {
            it->touch.phase = e.phase;
        } else if (e.phase == TouchPhase::Moved && it->touch.phase == TouchPhase::Stationary) {
            it->touch.phase = TouchPhase::Moved;
        }
    }
    s.touchEvents.clear();
    s.touches.clear();
    for (Finger& f : s.fingers) {
        f.touch.deltaPosition = f.touch.position - f.frameStart;
        s.touches.push_back(f.touch);
    }
}

}  // namespace

std::span<const KeyCode> Input::AllKeyCodes() {
    return kAllKeys;
}

bool Input::GetKey(KeyCode key) {
    size_t slot;
    return Slot(key, slot) && State().held[slot];
}
bool Input::GetKeyDown(KeyCode key) {
    size_t slot;
    return Slot(key, slot) && State().down[slot];
}
bool Input::GetKeyUp(KeyCode key) {
    size_t slot;
    return Slot(key, slot) && State().up[slot];
}
bool Input::anyKey() {
    return State().held.any();
}
bool Input::anyKeyDown() {
    return State().down.any();
}

bool Input::GetMouseButton(int button) {
    KeyCode key;
    return MouseKey(button, key) && GetKey(key);
}
bool Input::GetMouseButtonDown(int button) {
    KeyCode key;
    return MouseKey(button, key) && GetKeyDown(key);
}
bool Input::GetMouseButtonUp(int button) {
    KeyCode key;
    return MouseKey(button, key) && GetKeyUp(key);
}

Vector3 Input::mousePosition() {
    return Vector3(State().position, 0.0f);
}
Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}
float Input::GetAxis(std::string_view axisName) {
    const InputState& s = State();
    if (axisName == "Mouse X") return (s.position.x - s.previousPosition.x) * kMouseAxisSensitivity;
    if (axisName == "Mouse Y") return (s.position.y - s.previousPosition.y) * kMouseAxisSensitivity;
    return 0.0f;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " of " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<size_t>(index)];
}
std::span<const Touch> Input::touches() {
    return State().touches;
}

bool Input::gyroEnabled() {
    return State().gyroEnabled;
}
void Input::SetGyroEnabled(bool enabled) {
    State().gyroEnabled = enabled;
}
Quaternion Input::gyroAttitude() {
    const InputState& s = State();
    return s.gyroEnabled ? s.attitude : math::Identity();
}
Vector3 Input::gyroRotationRate() {
    const InputState& s = State();
    return s.gyroEnabled ? s.rotationRate : Vector3(0.0f);
}
Vector3 Input::gyroRotationRateUnbiased() {
    const InputState& s = State();
    return s.gyroEnabled ? s.rotationRateUnbiased : Vector3(0.0f);
}
Vector3 Input::gyroGravity() {
    const InputState& s = State();
    return s.gyroEnabled ? s.gravity : Vector3(0.0f);
}
Vector3 Input::gyroUserAcceleration() {
    const InputState& s = State();
    return s.gyroEnabled ? s.userAcceleration : Vector3(0.0f);
}
float Input::gyroUpdateInterval() {
    return State().gyroUpdateInterval;
}
void Input::SetGyroUpdateInterval(float seconds) {
    if (seconds > 0.0f) State().gyroUpdateInterval = seconds;
}
Vector3 Input::acceleration() {
    return State().acceleration;
}

void Input::Vibrate() {
    State().vibrations++;
}
int Input::vibrationCount() {
    return State().vibrations;
}

void Input::FeedKey(KeyCode key, bool down) {
    size_t slot;
    if (Slot(key, slot)) State().keyEvents.emplace_back(slot, down);
}
void Input::FeedMouseButton(int button, bool down) {
    KeyCode key;
    if (MouseKey(button, key)) FeedKey(key, down);
}
void Input::FeedMousePosition(Vector2 position) {
    InputState& s = State();
    s.nextPosition = position;
    s.pendingPosition = true;
}
void Input::FeedMouseScroll(Vector2 delta) {
    State().nextScroll += delta;
}
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    State().touchEvents.push_back({fingerId, phase, position});
}
void Input::SetGyroAttitude(Quaternion attitude) {
    State().attitude = attitude;
}
void Input::SetGyroRotationRate(Vector3 radiansPerSecond) {
    InputState& s = State();
    s.rotationRate = radiansPerSecond;
    s.rotationRateUnbiased = radiansPerSecond;
}
void Input::SetGyroRotationRateUnbiased(Vector3 radiansPerSecond) {
    State().rotationRateUnbiased = radiansPerSecond;
}
void Input::SetGyroGravity(Vector3 gravity) {
    State().gravity = gravity;
}
void Input::SetGyroUserAcceleration(Vector3 acceleration) {
    State().userAcceleration = acceleration;
}
void Input::SetAcceleration(Vector3 acceleration) {
    State().acceleration = acceleration;
}

void Input::BeginFrame() {
    InputState& s = State();
    ApplyKeys(s);
    ApplyPointer(s);
    ApplyTouches(s);
}

void Input::Clear() {
    State() = InputState{};
}

}  // namespace stalwyn::engine
