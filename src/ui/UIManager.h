#pragma once
// The UI camera, the engine layer of UI nodes and the design constants every UI piece reads:
// design size 1920 x 1080, minimum screen ratio 1.777778 (one step above 16:9, so exactly 16:9
// counts as narrow), 2400 as the widest design width full-screen UI uses.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Camera;
class Node;
}

namespace stalwyn {

/// What a script sees when an operation is handed nothing where it needs an object.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UIManager {
public:
    static constexpr int designWindowWidth = 1920;
    static constexpr int designWindowHeight = 1080;
    static constexpr float minScreenRatio = 1.777778f;
    static constexpr float MaxDesignWidth = 2400.0f;
    static constexpr float SpaceMaxDesignWidth = 2504.0f;
    static constexpr float DesignSensorX = 43.8f;
    static constexpr float DesignSensorY = 24.0f;

    /// Scripts read and write these; nothing in the system reads them.
    static inline std::optional<std::string> defaultAssetPackName;
    static inline std::optional<std::string> defaultImageName;

    /// Takes the camera of `node` (the stage camera node at start-up) as the UI camera.
    static void Init(const std::shared_ptr<engine::Node>& node);
    /// Null before Init (and once the camera is gone).
    static std::shared_ptr<engine::Camera> GetWidgetUICamera();
    /// The engine layer named "UI", looked up once.
    static int UILayer();
    static int DesignWindowWidth() { return designWindowWidth; }
    static int DesignWindowHeight() { return designWindowHeight; }
    static float MinScreenRatio() { return minScreenRatio; }
    /// Sets the layer of the node and, depth first in child order, of every descendant (inactive
    /// ones too). A null node raises NullReferenceError.
    static void SetLayer(const std::shared_ptr<engine::Node>& node, int layer);
    /// The UI camera's screen-to-viewport conversion; raises NullReferenceError before Init.
    static Vector3 ScreenToViewportPointInMargin(Vector3 screen);

    /// Start-up's UI set-up: the scaler's ratio, the root's design size 1920 x 1080 matching
    /// width or height, and Init with the stage camera node.
    static void SetupStage();
};

}  // namespace stalwyn
