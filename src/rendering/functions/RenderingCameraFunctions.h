#pragma once
// The rendering layer's member of the scripts' camera library (`CameraStaticFunction`): the
// horizontal mirror of the main camera's picture, which the render pipeline reads from the
// camera's MirrorFlipCamera.
namespace stalwyn::rendering {

class RenderingCameraFunctions {
public:
    /// Mirroring adds (or enables) the main camera's MirrorFlipCamera; not mirroring disables it
    /// when there is one. Without a main camera it is an error.
    static void SetCameraHorizontalMirror(bool mirror);
};

}  // namespace stalwyn::rendering
