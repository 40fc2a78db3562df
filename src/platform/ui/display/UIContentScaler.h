#pragma once
// Turns the stage size into the UI scale factor for a design resolution, and fits the 3-D camera
// to the design band: on screens narrower than minScreenRatio it computes yScale below 1 and
// letterboxes the camera into a centred horizontal band; on wider screens it switches the camera
// to physical settings so the horizontal view widens up to a cap.
//
// yScale, minScreenRatio and preCameraFOV are class-wide, shared by every scaler.
#include <functional>
#include <memory>

namespace stalwyn::engine {
class Camera;
}

namespace stalwyn::ui {

class UIContentScaler {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, MatchWidth = 1, MatchHeight = 2 };

    static constexpr float kDesignHeight = 1080.0f;
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kSpaceMaxDesignWidth = 2504.0f;
    static constexpr float kDesignSensorX = 43.8f;
    static constexpr float kDesignSensorY = 24.0f;
    static constexpr float kMaxScaleFactor = 10.0f;

    static float yScale;
    static float minScreenRatio;
    static float preCameraFOV;
    /// Back to the start values (tests).
    static void ResetStatics();

    float scaleFactor = 1.0f;
    int scaleLevel = 0;
    int designResolutionX = 0;
    int designResolutionY = 0;
    bool ignoreOrientation = false;
    bool pendingChange = false;
    // Kept on the object; the apply step does not read them.
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    /// Called after each apply with the factor; the UI root sizes itself here.
    std::function<void(float scaleFactor)> onApplied;

    /// The camera the scaler drives: the engine's main camera, else the stage's base camera.
    static std::shared_ptr<engine::Camera> DrivenCamera();

    /// Sets the design resolution and applies.
    void SetDesignResolution(int x, int y, ScreenMatchMode match);
    /// The apply step.
    void ApplyChange();
    /// Once per frame: a changed field of view of the driven camera sets the pending flag; a set
    /// flag is cleared and the apply step runs in the same frame.
    void WatchCamera();
};

}  // namespace stalwyn::ui
