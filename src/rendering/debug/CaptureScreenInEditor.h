#pragma once
// Takes the camera capture with a broken-glass mesh hidden for the frame of the grab: hide, wait
// a frame, capture, wait a frame, show. A component that never captured releases the capture when
// disabled; after its own capture the release is left to whoever ends the broken-screen effect.
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class CaptureScreenInEditor : public engine::Component {
public:
    CaptureScreenInEditor() : Component("CaptureScreenInEditor") {}

    bool m_CaptureReleaseNeeded = true;
    std::weak_ptr<engine::Node> m_BrokenMesh;

    void Capture();

protected:
    void OnDisable() override;
};

void RegisterCaptureScreenInEditorType();

}  // namespace stalwyn
