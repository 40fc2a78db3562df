#pragma once
// The scrolling of a component: its children sit in a content container that the pane moves
// under the component's view. The view size is the owner's size; the content size is the
// bounds of the owner's children (a virtual list sets it itself). The position moves at once or
// animated on the toolkit's frame clock, follows a touch dragged past a threshold, keeps going
// with inertia after release, springs back when pulled past an edge, and in page mode settles
// on whole pages. Every change of position raises onScroll on the owner.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

class Container;
class EventContext;
class GComponent;
class GObject;

class ScrollPane : public std::enable_shared_from_this<ScrollPane> {
public:
    enum class ScrollType : uint8_t { Horizontal = 0, Vertical = 1, Both = 2 };

    /// A touch must move this many stage pixels along a scroll axis before it drags the content.
    static constexpr float kDragThreshold = 20.0f;
    /// Seconds of an animated SetPos and of springing back from an edge.
    static constexpr float kTweenTime = 0.3f;

    ScrollPane(GComponent* owner, ScrollType type, const std::shared_ptr<Container>& content);
    ~ScrollPane();
    ScrollPane(const ScrollPane&) = delete;
    ScrollPane& operator=(const ScrollPane&) = delete;
    /// Listens to the owner's touches (once the pane is held by a shared pointer).
    void Attach();
    /// The owner is going: stop animating and forget it.
    void Detach();
    GComponent* owner() const { return owner_; }

    ScrollType scrollType = ScrollType::Vertical;
    /// Pulling past an edge stretches and springs back; without it the content stops at the edge.
    bool bouncebackEffect = true;
    /// Touches drag the content.
    bool touchEffect = true;
    bool inertiaDisabled = false;
    /// Releases settle on whole pages of the view's size.
    bool pageMode = false;
    /// The share of the speed kept per 1/60 s of inertia.
    float decelerationRate = 0.967f;

    // --- position ------------------------------------------------------------------------------
    float posX() const { return pos_.x; }
    float posY() const { return pos_.y; }
    void setPosX(float x) { SetPosX(x, false); }
    void setPosY(float y) { SetPosY(y, false); }
    void SetPosX(float x, bool animated);
    void SetPosY(float y, bool animated);
    void SetPos(float x, float y, bool animated = false);
    /// Position as a share of the scrollable range (0 when the content fits the view).
    float percX() const;
    float percY() const;
    void setPercX(float p) { SetPercX(p, false); }
    void setPercY(float p) { SetPercY(p, false); }
    void SetPercX(float p, bool animated);
    void SetPercY(float p, bool animated);
    void ScrollTop(bool animated = false) { SetPercY(0, animated); }
    void ScrollBottom(bool animated = false) { SetPercY(1, animated); }
    void ScrollLeft(bool animated = false) { SetPercX(0, animated); }
    void ScrollRight(bool animated = false) { SetPercX(1, animated); }
    /// Scrolls the least needed to show the rectangle (content coordinates); with `setFirst` it
    /// goes to the rectangle's top or left edge.
    void ScrollToView(Rect rect, bool animated = false, bool setFirst = false);
    /// The same for a child of the owner.
    void ScrollToView(const GObject& child, bool animated = false, bool setFirst = false);
    bool IsChildInView(const GObject& child) const;
    /// Page mode: the page the position is on.
    int currentPageX() const;
    int currentPageY() const;
    void SetCurrentPageX(int page, bool animated);
    void SetCurrentPageY(int page, bool animated);

    // --- sizes ---------------------------------------------------------------------------------
    float viewWidth() const { return view_.x; }
    float viewHeight() const { return view_.y; }
    float contentWidth() const;
    float contentHeight() const;
    /// Set by the owner: its size.
    void SetViewSize(float w, float h);
    /// Set by owners that measure their content themselves (lists); clamps the position.
    void SetContentSize(float w, float h);
    /// The owner's children moved or changed: their bounds are measured again when next needed.
    void SetContentSizeDirty() { contentDirty_ = true; }
    float scrollingRangeX() const { return std::max(0.0f, contentWidth() - view_.x); }
    float scrollingRangeY() const { return std::max(0.0f, contentHeight() - view_.y); }

    // --- state ---------------------------------------------------------------------------------
    /// A touch drags the content now.
    bool isDragged() const { return dragging_; }
    /// An animation or inertia runs.
    bool isMoving() const { return motion_ != Motion::None; }
    /// Ends a drag without inertia (the position stays).
    void CancelDragging();

private:
    enum class Motion { None, Tween, Inertia };

    bool ScrollsX() const { return scrollType != ScrollType::Vertical; }
    bool ScrollsY() const { return scrollType != ScrollType::Horizontal; }
    Vector2 Clamp(Vector2 p) const;
    void UpdateContentSize() const;
    /// Moves to `p` (which may be past an edge while dragging or springing), raising onScroll.
    void Apply(Vector2 p);
    void TweenTo(Vector2 target, float duration);
    void Stop();
    void StartFrameUpdates();
    void StopFrameUpdates();
    void OnFrame();
    void FinishMotion();
    Vector2 PageTarget(Vector2 from, Vector2 velocity) const;

    void OnTouchBegin(EventContext& context);
    void OnTouchMove(EventContext& context);
    void OnTouchEnd(EventContext& context);
    Vector2 LocalTouch(const EventContext& context) const;

    GComponent* owner_;
    std::weak_ptr<Container> content_;
    Vector2 pos_{0, 0};
    Vector2 view_{0, 0};
    mutable Vector2 content_size_{0, 0};
    mutable bool contentDirty_ = true;
    bool contentFixed_ = false;

    Motion motion_ = Motion::None;
    Vector2 tweenFrom_{0, 0}, tweenTo_{0, 0};
    float tweenTime_ = 0, tweenDuration_ = 0;
    Vector2 velocity_{0, 0};
    uint64_t timerKey_ = 0;
    bool frameUpdates_ = false;

    int touchId_ = -1;
    bool dragging_ = false;
    Vector2 touchStart_{0, 0};       // stage pixels
    Vector2 touchStartLocal_{0, 0};  // owner space
    Vector2 dragStartPos_{0, 0};
    // Two recent (time, position) samples for the release speed.
    double sampleTime_[2] = {0, 0};
    Vector2 samplePos_[2] = {{0, 0}, {0, 0}};
};

}  // namespace stalwyn::ui
