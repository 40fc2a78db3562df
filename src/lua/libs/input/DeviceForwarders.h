#pragma once
// The three device forwarders on the entry component's persistent nodes: landscape turns, the
// gyroscope's rotation rate while the scripts hold it open, and shakes (a rise of the
// accelerometer's y value above the threshold from one frame to the next).
#include "platform/engine/Component.h"
#include "platform/device/Screen.h"

namespace stalwyn {

class ScreenOrientationObject final : public engine::Component {
public:
    ScreenOrientationObject() : Component("ScreenOrientationObject") {}
    /// The last code sent to the scripts: 1 landscape left, 2 landscape right.
    static inline int CurrentOrientation = 1;

protected:
    void Update() override;

private:
    int _screenOrientation = 0;
};

class GyroObject final : public engine::Component {
public:
    GyroObject() : Component("GyroObject") {}
    bool isOpen() const { return isOpen_; }
    /// Switches the device gyroscope with the flag.
    void setIsOpen(bool open);

protected:
    void Update() override;

private:
    bool isOpen_ = false;
};

class CellphoneShakeObject final : public engine::Component {
public:
    CellphoneShakeObject() : Component("CellphoneShakeObject") {}
    bool isOpen = false;
    double distance = 2.0;

protected:
    void Update() override;

private:
    float _oldY = 0, _newY = 0, _currentDistance = 0;
};

/// The forwarders' content types.
void RegisterDeviceForwarderTypes();

}  // namespace stalwyn
