#pragma once
// The top of the display tree: sized to the screen, it owns the touches (at most five at once),
// hit tests them through the tree, raises touch and click events, runs the toolkit's timers and,
// from the engine's frame loop, assigns draw orders in the frame after anything that decides them
// changed.
//
// One stage exists per engine run. Stage::inst() creates it with its scene node "Stage" (kept
// across scene loads) and the stage camera below it; when the engine was reset (its node is
// gone) the next inst() starts a fresh stage.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Timers.h"

namespace stalwyn::engine {
class Camera;
class Node;
}

namespace stalwyn::ui {

class UIContentScaler;

enum class TouchPhase { Began, Moved, Ended };

class Stage : public Container {
public:
    static constexpr int kMaxTouches = 5;
    /// A touch that moved further than this from where it went down is no click.
    static constexpr float kClickTestThreshold = 10.0f;
    /// Two clicks within this many seconds on one target make a double click.
    static constexpr float kDoubleClickInterval = 0.35f;

    static Stage& inst();
    /// Whether a live stage exists (without creating one).
    static bool exists();
    /// Drops the stage and everything on it.
    static void Shutdown();

    Stage();
    ~Stage() override;

    // --- size ----------------------------------------------------------------------------------
    /// Follows the engine screen each frame; a change raises screenSizeVersion.
    int stageWidth() const { return static_cast<int>(width()); }
    int stageHeight() const { return static_cast<int>(height()); }
    int screenSizeVersion() const { return screenSizeVersion_; }
    void RaiseScreenSizeVersion() { ++screenSizeVersion_; }
    /// Sizes the stage now (tests, or a host without a screen loop).
    void SetStageSize(int width, int height);
    /// The size inside the engine's safe area, symmetric: (floor(W - 2 x max(left, right inset)),
    /// floor(H - 2 x max(top inset, 0))), in screen pixels.
    Vector2 GetCustomSafeAreaInfo() const;

    // --- touches -------------------------------------------------------------------------------
    /// Feeds one touch; engine input reaches here once per frame, tests call it directly.
    /// Positions are stage pixels (y down).
    void HandleTouch(int touchId, TouchPhase phase, Vector2 position);
    int touchCount() const;
    /// Writes the ids of the current touches into `ids` in touch order (the rest keeps its
    /// values); returns how many were written.
    int GetAllTouch(std::span<int> ids) const;
    Vector2 GetTouchPosition(int touchId) const;
    /// The object a current touch is over; null for an unknown id.
    DisplayObject* GetTouchTarget(int touchId) const;
    /// Target and position of the latest touch event.
    DisplayObject* touchTarget() const { return touchTarget_.lock().get(); }
    Vector2 touchPosition() const { return touchPosition_; }
    /// `monitor` receives the touch's move and end events until the touch ends.
    void AddTouchMonitor(int touchId, const std::shared_ptr<EventDispatcher>& monitor);
    void RemoveTouchMonitor(const EventDispatcher* monitor);
    /// The touch ends without a click.
    void CancelClick(int touchId);
    /// Installed by the layer above: after a hit test has found `hit`, whether the hit stands.
    /// A refused hit becomes the stage when the test ran on the stage, else nothing.
    std::function<bool(DisplayObject* hit)> hitTestFilter;
    /// Hit test from the stage with the filter applied; the stage itself when nothing is hit.
    DisplayObject* HitTestStage(Vector2 stagePoint);

    // --- frame ---------------------------------------------------------------------------------
    Timers& timers() { return timers_; }
    UIContentScaler& contentScaler() { return *scaler_; }
    std::shared_ptr<engine::Node> stageCameraNode() const { return cameraNode_; }
    std::shared_ptr<engine::Camera> stageCamera() const;
    /// Makes the camera on `node` (added when it has none) the stage camera, set up as the
    /// stage sets up its own; the camera the stage made for itself goes.
    void UseCameraNode(const std::shared_ptr<engine::Node>& node);
    /// The camera the content scaler drives when the engine has no main camera.
    std::weak_ptr<engine::Camera> baseCamera;
    /// One frame of the toolkit: engine input, timers, content-scaler watch and draw orders.
    void Tick(float unscaledSeconds);
    /// The toolkit library's tick in the UI phase: the live stage's Tick (none before the first
    /// use of the stage).
    static void FrameTick();
    /// Draw orders from 1 in drawing order over visible objects (0 for hidden ones and those
    /// under them), with each drawn object's graphics values, over the whole tree.
    void AssignRenderingOrders();
    /// Whether the next tick assigns the draw orders again: something that decides them changed
    /// since the last assignment.
    bool renderingOrdersStale() const { return renderingOrdersStale_; }
    /// Whether engine touches and mouse feed the stage each frame (on by default).
    bool readEngineInput = true;

private:
    friend class DisplayObject;

    /// The tick's draw-order step: the whole assignment when something that decides the orders
    /// changed, else only the graphics values of drawn objects whose values went stale.
    void UpdateRenderingOrders();

    struct Touch {
        int touchId = -1;
        Vector2 position{0};
        Vector2 downPosition{0};
        std::weak_ptr<DisplayObject> target;
        std::weak_ptr<DisplayObject> downTarget;
        std::vector<std::weak_ptr<EventDispatcher>> monitors;
        bool clickCancelled = false;
        int clickCount = 0;
        double lastClickTime = -1.0;
        std::weak_ptr<DisplayObject> lastClickTarget;
    };

    Touch* FindTouch(int touchId);
    const Touch* FindTouch(int touchId) const;
    void Setup();
    void ReadEngineInput();
    void FollowScreen();
    /// Orthographic over the stage's depth range.
    static void SetUpCamera(engine::Camera& camera);
    InputEvent MakeInput(const Touch& touch) const;
    void DispatchToMonitors(Touch& touch, EventContext& context,
                            const std::vector<std::shared_ptr<EventDispatcher>>* skip);

    std::array<Touch, kMaxTouches> touches_{};
    std::weak_ptr<DisplayObject> touchTarget_;
    Vector2 touchPosition_{0};
    int screenSizeVersion_ = 0;
    Timers timers_;
    std::unique_ptr<UIContentScaler> scaler_;
    std::shared_ptr<engine::Node> cameraNode_;
    bool mouseDown_ = false;
    std::vector<int> engineTouchIds_;
    bool renderingOrdersStale_ = true;
    /// The objects the last assignment drew, in drawing order.
    std::vector<DisplayObject*> drawn_;
};

}  // namespace stalwyn::ui
