/*
 * Moves a component's content by drags, inertia and tweens, and tells the owner about each new
 * position. The touch handlers turn a drag into positions; on release OnTouchEnd chooses a tween,
 * inertia or a stop, and OnFrame carries the motion on until it ends. Every change of position
 * goes through Apply, which shifts the content and calls the owner. The motion state, the speed
 * and the frame timer belong together, and Stop resets all three. Attach has to run before touches
 * have an effect, and Detach cuts the link to the owner.
 */
#include "platform/ui/widgets/scrolling/ScrollPane.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventContext.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

namespace {
constexpr char kPaneTag = 0;
/// Below this speed (owner units per second) inertia stops.
constexpr float kMinSpeed = 10.0f;
/// How much of a pull past an edge the content follows while dragging.
constexpr float kPullResistance = 0.5f;
/// The share of the speed kept per 1/60 s while inertia carries past an edge.
constexpr float kOverEdgeDeceleration = 0.7f;
/// A release later than this after the last move keeps no speed.
constexpr double kReleaseWindow = 0.1;

// Starts fast and ends slowly: half the time covers 1 - 0.125 = 0.875 of the way.
float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
}  // namespace

ScrollPane::ScrollPane(GComponent* owner, ScrollType type, const std::shared_ptr<Container>& content)
    : scrollType(type), owner_(owner), content_(content) {}

ScrollPane::~ScrollPane() { StopFrameUpdates(); }

// Kept apart from the constructor because weak_from_this() is empty until a shared_ptr owns the
// pane. The listeners hold weak pointers, so they do not keep the pane alive.
void ScrollPane::Attach() {
    if (!owner_) return;
    std::weak_ptr<ScrollPane> weak = weak_from_this();
    const CallbackKey key{this, &kPaneTag};
    owner_->AddEventListener(events::kTouchBegin, [weak](EventContext& c) { if (auto p = weak.lock()) p->OnTouchBegin(c); }, key);
    owner_->AddEventListener(events::kTouchMove, [weak](EventContext& c) { if (auto p = weak.lock()) p->OnTouchMove(c); }, key);
    owner_->AddEventListener(events::kTouchEnd, [weak](EventContext& c) { if (auto p = weak.lock()) p->OnTouchEnd(c); }, key);
    view_ = {owner_->width(), owner_->height()};
}

void ScrollPane::Detach() {
    StopFrameUpdates();
    if (owner_) {
        // Must equal the key used in Attach, and the listeners must go before owner_ is cleared.
        // Later calls then stop at their owner_ checks.
        const CallbackKey key{this, &kPaneTag};
        owner_->RemoveEventListener(events::kTouchBegin, key);
        owner_->RemoveEventListener(events::kTouchMove, key);
        owner_->RemoveEventListener(events::kTouchEnd, key);
    }
    owner_ = nullptr;
    motion_ = Motion::None;
    dragging_ = false;
    touchId_ = -1;
}

// --- sizes ------------------------------------------------------------------------------------

void ScrollPane::UpdateContentSize() const {
    // Children are measured on demand, when a size is read after a change. Once SetContentSize has
    // fixed the size they are not measured at all.
    if (!contentDirty_ || contentFixed_ || !owner_) return;
    contentDirty_ = false;
    float w = 0, h = 0;
    for (const auto& c : owner_->children()) {
        // The farthest right edge counts, with scale: a child at 50, 100 wide at scale 2, needs
        // 250.
        w = std::max(w, c->x() + c->width() * c->scaleX());
        h = std::max(h, c->y() + c->height() * c->scaleY());
    }
    content_size_ = {w, h};
}

float ScrollPane::contentWidth() const {
    UpdateContentSize();
    return content_size_.x;
}

float ScrollPane::contentHeight() const {
    UpdateContentSize();
    return content_size_.y;
}

void ScrollPane::SetViewSize(float w, float h) {
    if (view_.x == w && view_.y == h) return;
    view_ = {w, h};
    // A drag or running motion is left alone here. A pane at rest has nothing else to bring it
    // back when the range shrinks.
    if (!dragging_ && motion_ == Motion::None) Apply(Clamp(pos_));
}

void ScrollPane::SetContentSize(float w, float h) {
    // From here on the given size holds. A virtual list needs this, since its few children do not
    // span the whole content.
    contentFixed_ = true;
    contentDirty_ = false;
    if (content_size_.x == w && content_size_.y == h) return;
    content_size_ = {w, h};
    if (!dragging_ && motion_ == Motion::None) Apply(Clamp(pos_));
}

// --- position ---------------------------------------------------------------------------------

Vector2 ScrollPane::Clamp(Vector2 p) const {
    // An axis that does not scroll is held at 0.
    return {ScrollsX() ? std::clamp(p.x, 0.0f, scrollingRangeX()) : 0.0f,
            ScrollsY() ? std::clamp(p.y, 0.0f, scrollingRangeY()) : 0.0f};
}

void ScrollPane::Apply(Vector2 p) {
    // Without a change nobody is told, which also ends the chain when a handler sets the same
    // position again.
    if (p.x == pos_.x && p.y == pos_.y) return;
    pos_ = p;
    // The content moves against the position and sits on whole units, while pos_ keeps the
    // fraction so that slow motion adds up: 10.4 places it at -10.
    if (auto content = content_.lock()) content->SetXY(-std::round(p.x), -std::round(p.y));
    if (!owner_) return;
    // A handler may drop the last other reference to the owner; this one keeps it alive through
    // both calls.
    auto keep = owner_->shared_from_this();
    owner_->OnScrollPositionChanged();
    owner_->DispatchEvent(events::kScroll);
}

void ScrollPane::SetPos(float x, float y, bool animated) {
    if (dragging_) CancelDragging();
    const Vector2 target = Clamp({x, y});
    if (animated && owner_) {
        TweenTo(target, kTweenTime);
    } else {
        // Stopping first keeps a running tween or inertia from moving the content away again on
        // the next frame.
        Stop();
        Apply(target);
    }
}

void ScrollPane::SetPosX(float x, bool animated) {
    // Takes the other axis from the tween's goal, so an animated SetPosX followed by an animated
    // SetPosY reaches both goals. Taking pos_ would freeze x partway.
    SetPos(x, motion_ == Motion::Tween ? tweenTo_.y : pos_.y, animated);
}

void ScrollPane::SetPosY(float y, bool animated) {
    SetPos(motion_ == Motion::Tween ? tweenTo_.x : pos_.x, y, animated);
}

float ScrollPane::percX() const {
    const float range = scrollingRangeX();
    // With no range there is nothing to divide by and the share is 0. A pull past an edge still
    // reads as 0 or 1.
    return range > 0 ? std::clamp(pos_.x / range, 0.0f, 1.0f) : 0.0f;
}

float ScrollPane::percY() const {
    const float range = scrollingRangeY();
    return range > 0 ? std::clamp(pos_.y / range, 0.0f, 1.0f) : 0.0f;
}

void ScrollPane::SetPercX(float p, bool animated) { SetPosX(scrollingRangeX() * std::clamp(p, 0.0f, 1.0f), animated); }
void ScrollPane::SetPercY(float p, bool animated) { SetPosY(scrollingRangeY() * std::clamp(p, 0.0f, 1.0f), animated); }

void ScrollPane::ScrollToView(Rect r, bool animated, bool setFirst) {
    // Measured from where a running tween will end, since the view will have moved by then.
    Vector2 target = motion_ == Motion::Tween ? tweenTo_ : pos_;
    auto axis = [setFirst](float at, float size, float pos, float view) {
        if (setFirst) return at;
        if (at < pos) return at;                                  // above or left of the view
        // With position 0 and view 200, an item at 300 of size 50 gives 150, so its end meets the
        // view's end. One of size 250 would give 350, and min picks 300 to show its start.
        if (at + size > pos + view) return std::min(at, at + size - view);  // below or right
        return pos;
    };
    if (ScrollsX()) target.x = axis(r.x, r.width, target.x, view_.x);
    if (ScrollsY()) target.y = axis(r.y, r.height, target.y, view_.y);
    SetPos(target.x, target.y, animated);
}

void ScrollPane::ScrollToView(const GObject& child, bool animated, bool setFirst) {
    ScrollToView(Rect{child.x(), child.y(), child.width() * child.scaleX(), child.height() * child.scaleY()}, animated,
                 setFirst);
}

bool ScrollPane::IsChildInView(const GObject& child) const {
    const float w = child.width() * child.scaleX(), h = child.height() * child.scaleY();
    // A part in view is enough, but touching the edge is not. An axis that does not scroll counts
    // as in view.
    const bool inX = !ScrollsX() || (child.x() + w > pos_.x && child.x() < pos_.x + view_.x);
    const bool inY = !ScrollsY() || (child.y() + h > pos_.y && child.y() < pos_.y + view_.y);
    return inX && inY;
}

int ScrollPane::currentPageX() const {
    // Adding 0.5 picks the nearer page: with a view of 300, position 160 is page 1 and 140 is page
    // 0.
    return view_.x > 0 ? static_cast<int>(std::floor(pos_.x / view_.x + 0.5f)) : 0;
}

int ScrollPane::currentPageY() const {
    return view_.y > 0 ? static_cast<int>(std::floor(pos_.y / view_.y + 0.5f)) : 0;
}

void ScrollPane::SetCurrentPageX(int page, bool animated) { SetPosX(view_.x * static_cast<float>(page), animated); }
void ScrollPane::SetCurrentPageY(int page, bool animated) { SetPosY(view_.y * static_cast<float>(page), animated); }

// --- motion -----------------------------------------------------------------------------------

void ScrollPane::TweenTo(Vector2 target, float duration) {
    if (target.x == pos_.x && target.y == pos_.y) {
        Stop();
        return;
    }
    motion_ = Motion::Tween;
    // Starts from the present position, so a new goal in the middle of a tween causes no jump.
    tweenFrom_ = pos_;
    tweenTo_ = target;
    tweenTime_ = 0;
    tweenDuration_ = duration;
    StartFrameUpdates();
}

void ScrollPane::Stop() {
    motion_ = Motion::None;
    velocity_ = {0, 0};
    StopFrameUpdates();
}

void ScrollPane::StartFrameUpdates() {
    if (frameUpdates_ || !owner_) return;
    Timers& timers = Stage::inst().timers();
    // The key is made once and used again for each later motion, so StopFrameUpdates can remove
    // the update by it.
    if (!timerKey_) timerKey_ = timers.NewKey();
    frameUpdates_ = true;
    std::weak_ptr<ScrollPane> weak = weak_from_this();
    timers.AddUpdate(timerKey_, [weak] {
        if (auto p = weak.lock()) p->OnFrame();
    });
}

void ScrollPane::StopFrameUpdates() {
    if (!frameUpdates_) return;
    frameUpdates_ = false;
    // The destructor gets here too, perhaps when the stage is already gone.
    if (Stage::exists()) Stage::inst().timers().Remove(timerKey_);
}

void ScrollPane::FinishMotion() { Stop(); }

void ScrollPane::OnFrame() {
    if (!owner_ || owner_->isDisposed()) return Stop();
    const float dt = engine::Time::unscaledDeltaTime();
    if (motion_ == Motion::Tween) {
        tweenTime_ += dt;
        // Capped at 1 so that a long last frame does not overshoot; a duration of zero ends in a
        // single frame.
        const float t = tweenDuration_ > 0 ? std::min(1.0f, tweenTime_ / tweenDuration_) : 1.0f;
        const float e = EaseOutCubic(t);
        Apply({tweenFrom_.x + (tweenTo_.x - tweenFrom_.x) * e, tweenFrom_.y + (tweenTo_.y - tweenFrom_.y) * e});
        if (t >= 1.0f) FinishMotion();
        return;
    }
    if (motion_ != Motion::Inertia) return StopFrameUpdates();

    Vector2 p = {pos_.x + velocity_.x * dt, pos_.y + velocity_.y * dt};
    const Vector2 inside = Clamp(p);
    // The slowing rates are per 1/60 s, so they are raised to this power to act alike at any frame
    // rate: a frame of 1/30 s gives 2, and 0.7 becomes 0.49.
    const float frames = dt * 60.0f;
    bool springBack = false;
    for (int axis = 0; axis < 2; ++axis) {
        float& v = axis == 0 ? velocity_.x : velocity_.y;
        float& at = axis == 0 ? p.x : p.y;
        const float in = axis == 0 ? inside.x : inside.y;
        if (at != in) {
            if (!bouncebackEffect) {
                // Without bounce the axis stops dead at the edge while the other one may go on.
                at = in;
                v = 0;
            } else {
                // Past the edge the content slows hard, then springs back.
                v *= std::pow(kOverEdgeDeceleration, frames);
                // Below 100 units per second the outward motion gives way to the tween back.
                if (std::abs(v) < kMinSpeed * 10) springBack = true;
            }
        } else {
            v *= std::pow(decelerationRate, frames);
        }
    }
    Apply(p);
    // One axis past its edge is enough to end inertia on both; the tween takes over from the
    // clamped target.
    if (springBack) {
        const Vector2 target = Clamp(pos_);
        velocity_ = {0, 0};
        TweenTo(target, kTweenTime);
        if (motion_ == Motion::None) FinishMotion();
        return;
    }
    // Both axes must be slow, so a fast one keeps the motion going.
    if (std::abs(velocity_.x) < kMinSpeed && std::abs(velocity_.y) < kMinSpeed) {
        const Vector2 target = Clamp(pos_);
        if (target.x != pos_.x || target.y != pos_.y) TweenTo(target, kTweenTime);
        else FinishMotion();
    }
}

Vector2 ScrollPane::PageTarget(Vector2 from, Vector2 velocity) const {
    auto axis = [](float at, float v, float page, float range) {
        if (page <= 0) return at;
        // A flick turns the page it moves towards; a slow release settles on the nearer page.
        float base = std::floor(at / page);
        // With pages of 300 and position 400, base is 1 and frac 0.33. A slow release goes to 300,
        // a speed of 500 to 600, and a speed of -500 to 300. A flick has to be faster than one
        // page per second.
        float frac = at / page - base;
        float target;
        if (std::abs(v) > page) target = v > 0 ? base + 1 : base;
        else target = frac >= 0.5f ? base + 1 : base;
        // The last page may be shorter than the view, so the target is held inside the range.
        return std::clamp(target * page, 0.0f, range);
    };
    return {ScrollsX() ? axis(from.x, velocity.x, view_.x, scrollingRangeX()) : 0.0f,
            ScrollsY() ? axis(from.y, velocity.y, view_.y, scrollingRangeY()) : 0.0f};
}

// --- touches ----------------------------------------------------------------------------------

Vector2 ScrollPane::LocalTouch(const EventContext& c) const {
    return owner_ ? owner_->GlobalToLocal({c.inputEvent.x, c.inputEvent.y}) : Vector2{0, 0};
}

void ScrollPane::OnTouchBegin(EventContext& c) {
    // One touch at a time: while touchId_ is set, further fingers are ignored.
    if (!touchEffect || !owner_ || touchId_ >= 0) return;
    touchId_ = c.inputEvent.touchId;
    c.CaptureTouch();
    // The raw point serves the drag threshold, the local one the following of the finger in the
    // owner's own units.
    touchStart_ = {c.inputEvent.x, c.inputEvent.y};
    touchStartLocal_ = LocalTouch(c);
    // A touch stops what moves; a drag then carries on from where it stopped.
    if (motion_ != Motion::None) Stop();
    dragStartPos_ = pos_;
    dragging_ = false;
    const double now = engine::Time::unscaledTime();
    // Two equal samples give a time span of zero, so a release without a later move has no speed.
    sampleTime_[0] = sampleTime_[1] = now;
    samplePos_[0] = samplePos_[1] = pos_;
}

void ScrollPane::OnTouchMove(EventContext& c) {
    if (!owner_ || touchId_ < 0 || c.inputEvent.touchId != touchId_) return;
    const Vector2 at{c.inputEvent.x, c.inputEvent.y};
    if (!dragging_) {
        const float dx = std::abs(at.x - touchStart_.x), dy = std::abs(at.y - touchStart_.y);
        // Just the axes that scroll count, so a sideways move over a vertical pane does not start
        // a drag.
        const bool past = (ScrollsX() && dx > kDragThreshold) || (ScrollsY() && dy > kDragThreshold);
        if (!past) return;
        dragging_ = true;
        // The content follows from here: no jump by the threshold.
        touchStartLocal_ = LocalTouch(c);
        // Otherwise letting go after a drag could also click the item under the finger.
        if (Stage::exists()) Stage::inst().CancelClick(touchId_);
    }
    const Vector2 local = LocalTouch(c);
    // The position moves against the finger: from position 100, a finger going from 300 to 250
    // gives 150.
    Vector2 p{dragStartPos_.x - (local.x - touchStartLocal_.x), dragStartPos_.y - (local.y - touchStartLocal_.y)};
    if (!ScrollsX()) p.x = 0;
    if (!ScrollsY()) p.y = 0;
    const Vector2 inside = Clamp(p);
    if (bouncebackEffect) {
        // Half of the excess is kept: a pull to -40 shows as -20.
        p.x = inside.x + (p.x - inside.x) * kPullResistance;
        p.y = inside.y + (p.y - inside.y) * kPullResistance;
    } else {
        p = inside;
    }
    const double now = engine::Time::unscaledTime();
    // A second move at the same time replaces the newest sample alone, so the pair still spans
    // some time for the speed.
    if (now > sampleTime_[1]) {
        sampleTime_[0] = sampleTime_[1];
        samplePos_[0] = samplePos_[1];
    }
    sampleTime_[1] = now;
    samplePos_[1] = p;
    Apply(p);
}

void ScrollPane::OnTouchEnd(EventContext& c) {
    if (!owner_ || touchId_ < 0 || c.inputEvent.touchId != touchId_) return;
    touchId_ = -1;
    if (!dragging_) return;
    dragging_ = false;
    Vector2 velocity{0, 0};
    const double now = engine::Time::unscaledTime();
    const double span = sampleTime_[1] - sampleTime_[0];
    // Speed comes from the last two samples: 30 units in 0.02 s are 1500 per second. A finger that
    // rested before release gets zero.
    if (span > 0 && now - sampleTime_[1] <= kReleaseWindow) {
        velocity = {static_cast<float>((samplePos_[1].x - samplePos_[0].x) / span),
                    static_cast<float>((samplePos_[1].y - samplePos_[0].y) / span)};
    }
    // Page mode comes first, so even with inertia disabled a flick can turn the page.
    if (pageMode) return TweenTo(PageTarget(pos_, velocity), kTweenTime);
    const Vector2 inside = Clamp(pos_);
    const bool past = inside.x != pos_.x || inside.y != pos_.y;
    if (inertiaDisabled || (std::abs(velocity.x) < kMinSpeed && std::abs(velocity.y) < kMinSpeed)) {
        if (past) TweenTo(inside, kTweenTime);
        else FinishMotion();
        return;
    }
    // May start past an edge; OnFrame then slows the content hard and springs it back.
    velocity_ = velocity;
    motion_ = Motion::Inertia;
    StartFrameUpdates();
}

void ScrollPane::CancelDragging() {
    if (touchId_ >= 0 && Stage::exists()) Stage::inst().RemoveTouchMonitor(owner_);
    // Clearing the id makes the handlers ignore what is left of this touch, so the finger cannot
    // fight the new position.
    touchId_ = -1;
    dragging_ = false;
}

}  // namespace stalwyn::ui
