/*
 * Turns polled device state into LuaManager callbacks. Most input is forwarded as it is read, but
 * the movement direction is compared with the last one sent, so holding a key raises no repeated
 * calls. Pause and focus changes pass straight through.
 */
#include "lua/libs/input/InputManager.h"

#include <cmath>

#include "lua/LuaManager.h"
#include "platform/device/Application.h"
#include "platform/device/Input.h"

namespace stalwyn {

using engine::Input;
using engine::KeyCode;

void InputManager::OnLateUpdate() {
    if (engine::Application::platform() == engine::RuntimePlatform::Android && Input::GetKeyDown(KeyCode::Escape))
        LuaManager::onKeyDown(27);
}

void InputManager::OnUpdate() {
    const auto keys = Input::AllKeyCodes();
    if (Input::anyKeyDown())
        for (KeyCode key : keys)
            if (Input::GetKeyDown(key)) LuaManager::onKeyDown(static_cast<int>(key));
    for (KeyCode key : keys)
        if (Input::GetKeyUp(key)) LuaManager::onKeyUp(static_cast<int>(key));
    const Vector2 scroll = Input::mouseScrollDelta();
    // The squared length is compared, which saves a square root: 1e-10 corresponds to a scroll
    // length of 1e-5.
    if (scroll.x * scroll.x + scroll.y * scroll.y >= 1e-10f) LuaManager::onMouseScroll(scroll.x, scroll.y);
    const float x = Input::GetAxis("Mouse X");
    const float y = Input::GetAxis("Mouse Y");
    if (std::fabs(x) > 0.001f || std::fabs(y) > 0.001f) LuaManager::onMouseMove(x * mouseSpeed, y * mouseSpeed);
    HandleMove();
}

void InputManager::HandleMove() {
    // Opposite keys cancel: A and D together give 0. Diagonals are not normalised, so W with D
    // gives (1, 1).
    const float x = (Input::GetKey(KeyCode::D) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::A) ? 1.0f : 0.0f);
    const float y = (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f);
    // Exact comparison is enough because both components can only be -1, 0 or 1.
    if (x == _moveDir.x && y == _moveDir.y) return;
    _moveDir = Vector2{x, y};
    LuaManager::onHandleMove(x, y);
}

void InputManager::OnApplicationPause(bool hasPause) { LuaManager::onApplicationPause(hasPause); }
void InputManager::OnApplicationFocus(bool hasFocus) { LuaManager::onApplicationFocus(hasFocus); }

// A direction still held after this counts as changed and is sent again by the next HandleMove.
void InputManager::Reset() { _moveDir = Vector2{0, 0}; }

}  // namespace stalwyn
