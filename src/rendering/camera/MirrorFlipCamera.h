#pragma once
// Flips a camera's picture left to right while the component is enabled: at the start of the
// camera named like this node, its projection is mirrored and the culling winding inverted; the
// end of any camera puts the winding back. Disabling gives the node's camera its plain matrices.
#include <cstdint>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Camera;
}

namespace stalwyn {

class MirrorFlipCamera : public engine::Component {
public:
    MirrorFlipCamera() : Component("MirrorFlipCamera") {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BeginCamera(engine::Camera& camera);
    uint64_t beginId_ = 0, endId_ = 0;
};

void RegisterMirrorFlipCameraType();

}  // namespace stalwyn
