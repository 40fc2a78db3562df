/*
 * Splits a capture between a method that hides the mesh at once and a coroutine that grabs the
 * picture and shows the mesh again over the following frames.
 */
#include "rendering/debug/CaptureScreenInEditor.h"

#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/reflect/ClassBuilder.h"
#include "rendering/functions/BrokenScreenEffectFunction.h"

namespace stalwyn {

namespace {

// The weak pointer is taken by value, so the coroutine owns its copy across the waits, and a mesh
// destroyed meanwhile is simply skipped.
engine::Routine CaptureWithMeshHidden(std::weak_ptr<engine::Node> mesh) {
    co_await engine::NextFrame{};
    CameraCapture::Capture();
    co_await engine::NextFrame{};
    if (auto n = mesh.lock()) n->SetActive(true);
}

}  // namespace

void CaptureScreenInEditor::Capture() {
    // Cleared before the grab, so a disable during the wait already leaves the capture alone.
    m_CaptureReleaseNeeded = false;
    if (auto n = m_BrokenMesh.lock()) n->SetActive(false);
    StartCoroutine(CaptureWithMeshHidden(m_BrokenMesh));
}

void CaptureScreenInEditor::OnDisable() {
    if (m_CaptureReleaseNeeded) CameraCapture::ReleaseCapture();
}

void RegisterCaptureScreenInEditorType() {
    reflect::Class<CaptureScreenInEditor>("CaptureScreenInEditor")
        .Base<engine::Component>()
        .Field("m_CaptureReleaseNeeded", &CaptureScreenInEditor::m_CaptureReleaseNeeded)
        .Field("m_BrokenMesh", &CaptureScreenInEditor::m_BrokenMesh);
}

}  // namespace stalwyn
