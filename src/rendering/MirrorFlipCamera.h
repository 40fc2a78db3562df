#pragma once
// Marks a camera whose picture is flipped left to right while the component is enabled; the
// render pipeline reads it when it draws that camera.
#include "platform/engine/Component.h"

namespace stalwyn {

class MirrorFlipCamera : public engine::Component {
public:
    MirrorFlipCamera() : Component("MirrorFlipCamera") {}
};

}  // namespace stalwyn
