/*
 * Polls the device once per frame in three independent components and passes what it finds to
 * LuaManager. The orientation forwarder reports changes only, the gyroscope forwarder reports each
 * frame while open, and the shake forwarder compares successive accelerometer samples.
 */
#include "lua/libs/input/DeviceForwarders.h"

#include <mutex>

#include "lua/LuaManager.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/device/Input.h"

namespace stalwyn {

void ScreenOrientationObject::Update() {
    const int orientation = static_cast<int>(engine::Screen::orientation());
    if (orientation == _screenOrientation) return;
    _screenOrientation = orientation;
    int code = 0;
    if (orientation == static_cast<int>(engine::ScreenOrientation::LandscapeRight)) code = 2;
    else if (orientation == static_cast<int>(engine::ScreenOrientation::LandscapeLeft)) code = 1;
    // Other orientations are remembered but not sent, and CurrentOrientation keeps the last
    // landscape code. Turning from landscape left to portrait and back therefore sends 1 a second
    // time.
    if (code == 0) return;
    CurrentOrientation = code;
    LuaManager::OnScreenOrientation(code);
}

void GyroObject::setIsOpen(bool open) {
    engine::Input::SetGyroEnabled(open);
    isOpen_ = open;
}

void GyroObject::Update() {
    if (!isOpen_) return;
    const auto rate = engine::Input::gyroRotationRateUnbiased();
    LuaManager::OnGyro(rate.x, rate.y, rate.z);
}

void CellphoneShakeObject::Update() {
    if (!isOpen) return;
    const float y = engine::Input::acceleration().y;
    // The difference is signed, so only a rise counts: with the default threshold of 2, going from
    // -1 to 1.5 gives 2.5 and triggers, while the way back gives -2.5 and does not.
    const float rise = y - _oldY;
    _oldY = y;
    _newY = y;
    _currentDistance = rise;
    if (static_cast<double>(rise) > distance) {
        LuaManager::onCellphoneShake();
        engine::Input::Vibrate();
    }
}

void RegisterDeviceForwarderTypes() {
    static std::once_flag once;
    // Repeated calls register the types once.
    std::call_once(once, [] {
        reflect::Class<ScreenOrientationObject>("ScreenOrientationObject").Base<engine::Component>();
        reflect::Class<GyroObject>("GyroObject")
            .Base<engine::Component>()
            .Property("isOpen", &GyroObject::isOpen, &GyroObject::setIsOpen);
        reflect::Class<CellphoneShakeObject>("CellphoneShakeObject")
            .Base<engine::Component>()
            .Field("isOpen", &CellphoneShakeObject::isOpen)
            .Field("distance", &CellphoneShakeObject::distance);
    });
}

}  // namespace stalwyn
