/*
 * Keeps the live stage in a static slot and runs it frame by frame: screen size, engine input,
 * content scaler, timers, stale texts and last the draw orders. A touch holds one slot of a fixed
 * array from the Began that claims it to the Ended that frees it, and HandleTouch carries its
 * targets, monitors and click history between those events. Objects become monitors by capturing
 * the touch while its begin event bubbles. Listeners may change the tree or shut the stage down,
 * so dispatch works on shared pointers and copied lists.
 */
#include "platform/ui/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pipeline/Camera.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/text/BaseFont.h"

namespace stalwyn::ui {

namespace {

std::shared_ptr<Stage>& Slot() {
    static std::shared_ptr<Stage> stage;
    return stage;
}

// A stage can outlast its node, because the slot still owns it after an engine reset. Both
// conditions are tested, so such a leftover counts as no stage.
bool Alive(const std::shared_ptr<Stage>& s) {
    return s && !s->isDisposed() && s->hasNode() && s->nodeIfAny()->IsAlive();
}

}  // namespace

Stage& Stage::inst() {
    auto& slot = Slot();
    if (!Alive(slot)) {
        if (slot) {
            // The engine was reset under the old stage: its nodes are gone, so let go of it.
            auto old = std::move(slot);
        }
        // By the time Setup runs the slot owns the stage, so code it reaches may use
        // shared_from_this, which a constructor cannot.
        slot = std::make_shared<Stage>();
        slot->Setup();
    }
    return *slot;
}

bool Stage::exists() {
    return Alive(Slot());
}

void Stage::Shutdown() {
    // Emptying the slot before Dispose makes exists() false for any code that the disposal runs.
    auto old = std::move(Slot());
    if (!old) return;
    old->Dispose();
}

Stage::Stage() : scaler_(std::make_unique<UIContentScaler>()) {
    asStage_ = this;
    setName("Stage");
    opaque = true;
}

// Defined here because the header only forward-declares UIContentScaler, and unique_ptr needs the
// complete type to delete it.
Stage::~Stage() = default;

void Stage::Setup() {
    auto stageNode = node();
    engine::SceneManager::DontDestroyOnLoad(stageNode);
    cameraNode_ = engine::Node::Create("Stage Camera", stageNode);
    SetUpCamera(*cameraNode_->AddComponent<engine::Camera>());
    // Comes after the camera is made: SetStageSize sets orthographicSize only on a camera it
    // finds, and returns early on later ticks while the size stays the same.
    FollowScreen();
}

void Stage::SetUpCamera(engine::Camera& camera) {
    camera.orthographic = true;
    camera.nearClipPlane = -30.0f;
    camera.farClipPlane = 30.0f;
}

void Stage::UseCameraNode(const std::shared_ptr<engine::Node>& node) {
    if (!node || node == cameraNode_) return;
    auto camera = node->GetComponent<engine::Camera>();
    if (!camera) camera = node->AddComponent<engine::Camera>();
    SetUpCamera(*camera);
    // SetStageSize will not run again until the screen changes, so the new camera gets its size
    // here: a stage 1080 high gives 540.
    camera->orthographicSize = height() * 0.5f;
    camera->setEnabled(true);
    // Only the camera the stage made sits below the stage's node.
    if (cameraNode_ && cameraNode_->parent() == nodeIfAny().get()) engine::Object::Destroy(cameraNode_);
    cameraNode_ = node;
}

void Stage::FrameTick() {
    // Held for the tick: a handler inside it may shut the stage down.
    auto stage = Slot();
    if (Alive(stage)) stage->Tick(engine::Time::unscaledDeltaTime());
}

// A camera node from a scene can be destroyed while cameraNode_ still points to it. The result is
// then null until UseCameraNode receives another node, so callers must check it.
std::shared_ptr<engine::Camera> Stage::stageCamera() const {
    return cameraNode_ && cameraNode_->IsAlive() ? cameraNode_->GetComponent<engine::Camera>() : nullptr;
}

void Stage::SetStageSize(int w, int h) {
    // FollowScreen comes through here each tick; without this return the version would rise and
    // the scaler would reapply every frame.
    if (stageWidth() == w && stageHeight() == h) return;
    SetSize(static_cast<float>(w), static_cast<float>(h));
    if (auto cam = stageCamera()) cam->orthographicSize = static_cast<float>(h) * 0.5f;
    RaiseScreenSizeVersion();
    scaler_->ApplyChange();
}

void Stage::FollowScreen() {
    SetStageSize(engine::Screen::width(), engine::Screen::height());
}

// The larger side inset is taken off both sides, which keeps the area centred. On a 2400 x 1080
// screen with a safe rect at (100, 30) sized 2240 x 1000, the insets are left 100, right 60 and
// top 50, giving 2200 x 980. The bottom inset takes no part.
Vector2 Stage::GetCustomSafeAreaInfo() const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const Rect safe = engine::Screen::safeArea();
    const float left = safe.x;
    const float right = w - (safe.x + safe.width);
    const float top = h - (safe.y + safe.height);
    return {std::floor(w - 2.0f * std::max(left, right)), std::floor(h - 2.0f * std::max(top, 0.0f))};
}

// Free slots carry the id -1, so negative ids are refused; otherwise looking up -1 would return a
// free slot as a touch.
Stage::Touch* Stage::FindTouch(int touchId) {
    for (auto& t : touches_)
        if (t.touchId == touchId && touchId >= 0) return &t;
    return nullptr;
}

const Stage::Touch* Stage::FindTouch(int touchId) const {
    return const_cast<Stage*>(this)->FindTouch(touchId);
}

int Stage::touchCount() const {
    int n = 0;
    for (const auto& t : touches_) n += t.touchId >= 0 ? 1 : 0;
    return n;
}

int Stage::GetAllTouch(std::span<int> ids) const {
    int n = 0;
    for (const auto& t : touches_) {
        if (t.touchId < 0) continue;
        if (static_cast<size_t>(n) >= ids.size()) break;
        ids[static_cast<size_t>(n++)] = t.touchId;
    }
    return n;
}

// An unknown id falls back to the position of the latest touch event, not to zero.
Vector2 Stage::GetTouchPosition(int touchId) const {
    const Touch* t = FindTouch(touchId);
    return t ? t->position : touchPosition_;
}

// The raw pointer owns nothing: it stays valid only while the tree or another owner keeps the
// object.
DisplayObject* Stage::GetTouchTarget(int touchId) const {
    const Touch* t = FindTouch(touchId);
    return t ? t->target.lock().get() : nullptr;
}

// Works only for a touch that is already down. Began clears the list, so a monitor has to be added
// during or after the begin event.
void Stage::AddTouchMonitor(int touchId, const std::shared_ptr<EventDispatcher>& monitor) {
    Touch* t = FindTouch(touchId);
    if (!t || !monitor) return;
    for (auto& m : t->monitors)
        if (m.lock() == monitor) return;
    t->monitors.push_back(monitor);
}

void Stage::RemoveTouchMonitor(const EventDispatcher* monitor) {
    for (auto& t : touches_)
        std::erase_if(t.monitors, [monitor](const std::weak_ptr<EventDispatcher>& m) {
            auto locked = m.lock();
            return !locked || locked.get() == monitor;
        });
}

void Stage::CancelClick(int touchId) {
    if (Touch* t = FindTouch(touchId)) t->clickCancelled = true;
}

// Never returns null, and HandleTouch relies on that when it dereferences the hit unchecked.
DisplayObject* Stage::HitTestStage(Vector2 p) {
    DisplayObject* hit = HitTest(p);
    if (!hit) hit = this;
    if (hit != this && hitTestFilter && !hitTestFilter(hit)) hit = this;
    return hit;
}

InputEvent Stage::MakeInput(const Touch& touch) const {
    InputEvent e;
    e.x = touch.position.x;
    e.y = touch.position.y;
    e.touchId = touch.touchId;
    e.clickCount = touch.clickCount;
    return e;
}

void Stage::DispatchToMonitors(Touch& touch, EventContext& context,
                               const std::vector<std::shared_ptr<EventDispatcher>>* skip) {
    // Listeners may add or remove monitors, so a copy is walked; such changes count from the next
    // event on.
    auto monitors = touch.monitors;
    for (auto& weak : monitors) {
        auto m = weak.lock();
        if (!m) continue;
        // On touch end `skip` is the bubble chain, so a monitor that is also on that chain is not
        // called a second time.
        if (skip && std::find(skip->begin(), skip->end(), m) != skip->end()) continue;
        context.ResetFlags();
        m->CallListeners(context, false);
    }
}

void Stage::HandleTouch(int touchId, TouchPhase phase, Vector2 position) {
    if (touchId < 0) return;
    // `touch` points into touches_, so the stage must survive a listener that shuts it down.
    auto keep = shared_from_this();
    Touch* touch = FindTouch(touchId);
    if (phase == TouchPhase::Began) {
        if (!touch) {
            for (auto& t : touches_)
                if (t.touchId < 0) {
                    touch = &t;
                    break;
                }
            if (!touch) return;  // five touches already
            // Click history belongs to the slot and outlives the reset; without it a second tap
            // could never count as a double click.
            const double lastTime = touch->lastClickTime;
            auto lastTarget = touch->lastClickTarget;
            const int lastCount = touch->clickCount;
            *touch = Touch{};
            touch->touchId = touchId;
            touch->lastClickTime = lastTime;
            touch->lastClickTarget = lastTarget;
            touch->clickCount = lastCount;
        }
        touch->position = touch->downPosition = position;
        touch->clickCancelled = false;
        touch->monitors.clear();
        DisplayObject* hit = HitTestStage(position);
        auto target = std::static_pointer_cast<DisplayObject>(hit->shared_from_this());
        touch->target = touch->downTarget = target;
        touchTarget_ = target;
        touchPosition_ = position;

        EventContext context;
        context.type = events::kTouchBegin;
        context.initiator = target;
        context.inputEvent = MakeInput(*touch);
        // Runs as the event climbs. Resetting the flags after a capture keeps the next object up
        // from being taken for a capturer as well.
        target->BubbleWithContext(context, [&](const std::shared_ptr<EventDispatcher>& d) {
            if (context.touchCaptured()) {
                context.ResetFlags();
                AddTouchMonitor(touchId, d);
            }
        });
        return;
    }
    // A finger that found no free slot ends up here for its later phases and is ignored until it
    // is lifted.
    if (!touch) return;
    touch->position = position;
    touchPosition_ = position;
    // Each axis is tested by itself: a move of (8, 8) can still click, while (11, 0) cannot.
    // Moving back to the start does not restore the click.
    if (std::abs(position.x - touch->downPosition.x) > kClickTestThreshold ||
        std::abs(position.y - touch->downPosition.y) > kClickTestThreshold)
        touch->clickCancelled = true;

    DisplayObject* hit = HitTestStage(position);
    auto target = std::static_pointer_cast<DisplayObject>(hit->shared_from_this());
    touch->target = target;
    touchTarget_ = target;

    EventContext context;
    context.initiator = target;
    context.inputEvent = MakeInput(*touch);
    if (phase == TouchPhase::Moved) {
        // Moves do not bubble from the object under the touch; they go to the stage's own
        // listeners and then to the monitors.
        context.type = events::kTouchMove;
        CallListeners(context, false);
        DispatchToMonitors(*touch, context, nullptr);
        return;
    }

    // Ended.
    context.type = events::kTouchEnd;
    // The chain is collected first and holds its objects, so a listener that removes or disposes
    // one cannot break the loop.
    std::vector<std::shared_ptr<EventDispatcher>> chain;
    target->CollectBubbleChain(chain);
    for (auto& d : chain) {
        d->CallListeners(context, false);
        if (context.stopsPropagation()) break;
    }
    DispatchToMonitors(*touch, context, &chain);

    auto down = touch->downTarget.lock();
    if (!touch->clickCancelled && down && !down->isDisposed()) {
        // The click goes to the nearest object that holds both where the touch went down and
        // where it ended.
        DisplayObject* clickTarget = down.get();
        while (clickTarget && !target->IsDescendantOf(clickTarget)) clickTarget = clickTarget->parent();
        // For example, a press on a button's icon that ends on the same button's label climbs from
        // the icon to the button, which gets the click. Null means the two places share no
        // ancestor, as when the pressed object has left the tree.
        if (clickTarget) {
            auto clickShared = std::static_pointer_cast<DisplayObject>(clickTarget->shared_from_this());
            const double now = engine::Time::unscaledTime();
            // The gap is measured from the previous click, so the count can pass 2: clicks on one
            // target at 10.0, 10.3 and 10.6 s count 1, 2 and 3, and one at 11.0 s starts again at
            // 1.
            const bool again = touch->lastClickTarget.lock() == clickShared && touch->lastClickTime >= 0 &&
                               now - touch->lastClickTime <= kDoubleClickInterval;
            touch->clickCount = again ? touch->clickCount + 1 : 1;
            touch->lastClickTime = now;
            touch->lastClickTarget = clickShared;
            EventContext click;
            click.type = events::kClick;
            click.initiator = clickShared;
            click.inputEvent = MakeInput(*touch);
            clickShared->BubbleWithContext(click);
        }
    }
    // The slot is freed only now, so listeners of the end and click events can still query the
    // touch by its id. Its click history is kept for the next tap.
    const double lastTime = touch->lastClickTime;
    auto lastTarget = touch->lastClickTarget;
    const int count = touch->clickCount;
    *touch = Touch{};
    touch->lastClickTime = lastTime;
    touch->lastClickTarget = lastTarget;
    touch->clickCount = count;
}

void Stage::ReadEngineInput() {
    const float h = static_cast<float>(engine::Screen::height());
    // Engine positions count y from the bottom and the stage from the top: on a screen 1080 high,
    // y 100 becomes 980.
    auto toStage = [h](Vector2 p) { return Vector2(p.x, h - p.y); };
    const auto touches = engine::Input::touches();
    if (!touches.empty()) {
        for (const auto& t : touches) {
            switch (t.phase) {
                case engine::TouchPhase::Began:
                    HandleTouch(t.fingerId, TouchPhase::Began, toStage(t.position));
                    break;
                case engine::TouchPhase::Moved:
                    HandleTouch(t.fingerId, TouchPhase::Moved, toStage(t.position));
                    break;
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Canceled:
                    HandleTouch(t.fingerId, TouchPhase::Ended, toStage(t.position));
                    break;
                default:
                    break;
            }
        }
        return;
    }
    // Without touches the left mouse button acts as touch 0.
    const Vector3 m = engine::Input::mousePosition();
    const Vector2 p = toStage({m.x, m.y});
    if (engine::Input::GetMouseButtonDown(0)) {
        // Remembering the press means that a release or movement without a press seen here raises
        // nothing.
        mouseDown_ = true;
        HandleTouch(0, TouchPhase::Began, p);
    } else if (mouseDown_ && engine::Input::GetMouseButtonUp(0)) {
        mouseDown_ = false;
        HandleTouch(0, TouchPhase::Ended, p);
    } else if (mouseDown_ && p != GetTouchPosition(0)) {
        HandleTouch(0, TouchPhase::Moved, p);
    }
}

void Stage::AssignRenderingOrders() {
    // Cleared before the walk, so a change flagged during it is picked up by the next tick.
    renderingOrdersStale_ = false;
    drawn_.clear();
    int next = 1;
    auto visit = [this, &next](auto& self, DisplayObject* d, bool drawn) -> void {
        const bool shown = drawn && d->visible();
        // A parent is numbered before its children. If A holds a visible A1 and a hidden A2, and B
        // follows A, then A is 1, A1 is 2, A2 is 0 and B is 3. Hidden branches are still walked so
        // that their old numbers are cleared.
        d->renderingOrder_ = shown ? next++ : 0;
        if (shown) {
            d->UpdateGraphicsValues();
            drawn_.push_back(d);
        }
        // Nothing here changes the tree, so the children are walked in place.
        if (const Container* c = d->asContainer())
            c->ForEachChildInDrawOrder([&self, shown](DisplayObject* child) { self(self, child, shown); });
    };
    for (const auto& child : children()) visit(visit, child.get(), true);
}

// drawn_ holds raw pointers, so whatever takes an object off the tree must mark the orders stale
// before the next tick.
void Stage::UpdateRenderingOrders() {
    if (renderingOrdersStale_) {
        AssignRenderingOrders();
        return;
    }
    // The tree is as the last assignment found it, so every object it drew is still on it.
    for (DisplayObject* d : drawn_) d->RefreshGraphicsValues();
}

void Stage::Tick(float unscaledSeconds) {
    auto keep = shared_from_this();
    FollowScreen();
    if (readEngineInput) ReadEngineInput();
    scaler_->WatchCamera();
    timers_.Update(unscaledSeconds);
    // A font whose atlas was rebuilt (during this frame's updates or since the last tick) leaves
    // the meshes built on the old atlas stale: lay those texts out again.
    if (BaseFont::textRebuildFlag) {
        // Cleared before the refresh, so an atlas rebuilt while the texts are laid out again is
        // handled next tick.
        BaseFont::textRebuildFlag = false;
        RefreshTextFieldsAfterFontRebuild();
    }
    // Last, so that what input, timers and text layout changed is numbered in this same frame.
    UpdateRenderingOrders();
}

}  // namespace stalwyn::ui
