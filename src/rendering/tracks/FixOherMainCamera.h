#pragma once
// Letterboxes a camera that a sequence or scene brings along: when it is created, a camera on its
// node draws only the centred band of the screen the UI's design ratio fills (the content
// scaler's yScale). Later changes of the screen are not followed.
#include "platform/engine/Component.h"

namespace stalwyn::rendering {

class FixOherMainCamera final : public engine::Component {
public:
    FixOherMainCamera() : Component("FixOherMainCamera") {}

protected:
    void Awake() override;
};

void RegisterFixOherMainCameraType();

}  // namespace stalwyn::rendering
