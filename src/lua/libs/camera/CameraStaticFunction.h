#pragma once
// The camera library's base and main camera: the one notion of the main camera the whole client
// uses, the base camera start-up registers, and switching a scene's own camera onto it.
#include <memory>

namespace stalwyn::engine {
class Camera;
class Node;
}  // namespace stalwyn::engine

namespace stalwyn {

class CameraStaticFunction {
public:
    /// The base camera while it is alive, else the engine's main camera (first enabled camera
    /// tagged as main), else null. Decided again on every call.
    static std::shared_ptr<engine::Camera> GetMainCamera();
    static void InitBaseCamera(const std::shared_ptr<engine::Camera>& camera);
    /// Per-platform camera data of the base camera; nothing to change off iOS or headless.
    static void InitBaseCameraData(const std::shared_ptr<engine::Camera>& camera);
    static std::shared_ptr<engine::Node> GetMainCameraSceneNode();
    static std::shared_ptr<engine::Camera> GetCamera(const std::shared_ptr<engine::Node>& node);
    /// Takes a scene's camera onto the base camera: copies the parameters and deactivates the
    /// scene camera's node. Nothing for a null node, one without a camera or the base camera's.
    static void SwitchMainCamera(const std::shared_ptr<engine::Node>& node);
    /// targetCamera takes camera's local pose; camera takes targetCamera's lens, clear settings,
    /// depth and culling mask.
    static void CopyCameraParams(const std::shared_ptr<engine::Camera>& camera,
                                 const std::shared_ptr<engine::Camera>& targetCamera);
    static void ShowOriginalMainCamera() {}

    static std::shared_ptr<engine::Camera> GetBaseCamera();
    static void SetBaseCamera(std::shared_ptr<engine::Camera> camera);

private:
    // Weak: the library never keeps a camera alive past its node.
    static inline std::weak_ptr<engine::Camera> s_baseCamera;
};

}  // namespace stalwyn
