/*
 * Turns touch and mouse state into handler calls on nodes. Each Update feeds every touch, or the
 * mouse when there is none, to Process, which refreshes that pointer's record, ray casts, and then
 * runs Press, Move and Release in that order. The record in pointers_ carries the press and drag
 * targets from frame to frame. Handlers may destroy nodes or disable the system, so targets pass
 * through Lock before use and the enabled state is checked again between steps.
 */
#include "platform/eventsystem/EventSystem.h"

#include <algorithm>

#include "platform/device/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/SceneManager.h"
#include "platform/eventsystem/BaseRaycaster.h"
#include "platform/eventsystem/GraphicRaycaster.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::eventsystem {
namespace {

// Key of the mouse's record in pointers_, which outlives a release, unlike a touch's record.
constexpr int kMousePointerId = -1;

std::vector<std::weak_ptr<EventSystem>>& Systems() {
    static std::vector<std::weak_ptr<EventSystem>> systems;
    return systems;
}

// A destroyed node can still be held by someone else, so a successful lock is not enough; a dead
// node counts as none.
std::shared_ptr<engine::Node> Lock(const std::weak_ptr<engine::Node>& weak) {
    auto node = weak.lock();
    return node && node->IsAlive() ? node : nullptr;
}

}  // namespace

std::shared_ptr<EventSystem> EventSystem::current() {
    auto& systems = Systems();
    std::erase_if(systems, [](const auto& w) { return w.expired(); });
    // Searched from the back, so the system enabled last wins, and an earlier one takes over when
    // it is disabled.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (auto s = it->lock(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

std::shared_ptr<EventSystem> EventSystem::EnsureCurrent() {
    auto system = current();
    if (!system) {
        auto node = engine::Node::Create("EventSystem");
        // Without this, a single-mode scene load would destroy the event system along with the old
        // scene.
        engine::SceneManager::DontDestroyOnLoad(node);
        system = node->AddComponent<EventSystem>();
    }
    // Runs even when a system already existed, so a stage made later gets its raycaster on the
    // next call. The GetComponent check keeps repeated calls from adding a second one.
    if (ui::Stage::exists()) {
        auto stageNode = ui::Stage::inst().node();
        if (stageNode && !stageNode->GetComponent<GraphicRaycaster>())
            stageNode->AddComponent<GraphicRaycaster>();
    }
    return system;
}

void EventSystem::OnEnable() {
    Systems().push_back(sharedAs<EventSystem>());
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const auto& w) {
        auto s = w.lock();
        return !s || s.get() == this;
    });
    // Forgets presses in progress: a pointer held down across a disable gets no release call
    // afterwards.
    pointers_.clear();
}

Vector2 EventSystem::CurrentPointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
    results.clear();
    struct Ranked {
        RaycastResult result;
        int priority;
    };
    std::vector<Ranked> ranked;
    for (const auto& raycaster : BaseRaycaster::All()) {
        std::vector<RaycastResult> hits;
        raycaster->Raycast(eventData, hits);
        for (auto& h : hits) ranked.push_back({std::move(h), raycaster->sortOrderPriority()});
    }
    // Priority outweighs distance: a hit of priority 1 at distance 50 comes before one of priority
    // 0 at distance 2. Full ties keep the order in which the raycasters were enabled.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
        return a.result.index < b.result.index;
    });
    for (auto& r : ranked) results.push_back(std::move(r.result));
}

RaycastResult EventSystem::FirstHit(const PointerEventData& data) const {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    for (auto& r : results)
        if (r.isValid()) return r;
    return {};
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    // Creates the entry on first sight of the id; the data is then filled in just once.
    Pointer& p = pointers_[id];
    if (!p.data) {
        p.data = std::make_shared<PointerEventData>();
        p.data->pointerId = id;
    }
    return p;
}

void EventSystem::Update() {
    const auto touches = engine::Input::touches();
    if (!touches.empty()) {
        for (const auto& t : touches) {
            const bool began = t.phase == engine::TouchPhase::Began;
            const bool ended =
                t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
            Process(t.fingerId, began, ended, t.position);
            if (!isActiveAndEnabled()) return;  // a handler switched the event system off
        }
        // The mouse is not processed in a frame that has touches.
        return;
    }
    const Vector3 m = engine::Input::mousePosition();
    Process(kMousePointerId, engine::Input::GetMouseButtonDown(0),
            engine::Input::GetMouseButtonUp(0), {m.x, m.y});
}

void EventSystem::Process(int id, bool pressed, bool released, Vector2 position) {
    // Hold the record: a handler may disable this system, which forgets its pointers.
    Pointer& p = PointerFor(id);
    const PointerEventDataPtr data = p.data;
    // Has to be taken before the position is overwritten.
    data->delta = position - data->position;
    data->position = position;
    data->pointerCurrentRaycast = FirstHit(*data);
    data->pointerEnter = data->pointerCurrentRaycast.node;

    if (pressed) {
        p.down = true;
        Press(*data, data);
    }
    // Runs before Release, so a pointer that crosses the threshold in its release frame still gets
    // a begin, and Release then ends that drag.
    if (isActiveAndEnabled() && (p.down || pressed)) Move(*data, data);
    if (released && (p.down || pressed)) {
        Release(*data, data);
        if (auto it = pointers_.find(id); it != pointers_.end()) {
            it->second.down = false;
            // A touch's record goes with the finger; the mouse's stays, as its last position is
            // the base of the next delta.
            if (id != kMousePointerId) pointers_.erase(it);
        }
    }
}

void EventSystem::Press(PointerEventData& data, const PointerEventDataPtr& shared) {
    data.eligibleForClick = true;
    // A new touch record has no earlier position, so the delta Process worked out means nothing
    // here.
    data.delta = {0.0f, 0.0f};
    data.dragging = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    const auto hit = Lock(data.pointerCurrentRaycast.node);
    data.rawPointerPress = hit;

    std::shared_ptr<engine::Node> press = GetEventHandler<IPointerDownHandler>(hit);
    if (press) Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(shared); });
    // The click handler is taken only when no node handles the press, so a node with just a click
    // handler can still be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);

    const float now = static_cast<float>(engine::Time::unscaledTime());
    if (press && press == Lock(data.pointerPress) && now - data.clickTime < 0.3f)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = press;
    // Looked up on its own, so the drag may belong to another node than the press.
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data, const PointerEventDataPtr& shared) {
    auto drag = Lock(data.pointerDrag);
    if (!drag) return;
    if (!data.dragging) {
        const Vector2 d = data.position - data.pressPosition;
        const float t = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && d.x * d.x + d.y * d.y < t * t) return;
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(shared); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
        // A press on another handler than the one dragged ends without a click.
        if (auto press = Lock(data.pointerPress); press && press != drag) {
            // This press gets its OnPointerUp now; clearing pointerPress below keeps Release from
            // sending a second one.
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(shared); });
            data.eligibleForClick = false;
            data.pointerPress.reset();
        }
    }
    if (!data.IsPointerMoving()) return;
    // Locked again because OnBeginDrag or OnPointerUp may have destroyed the node.
    if (auto live = Lock(data.pointerDrag))
        Execute<IDragHandler>(live, [&](auto& h) { h.OnDrag(shared); });
}

void EventSystem::Release(PointerEventData& data, const PointerEventDataPtr& shared) {
    if (auto press = Lock(data.pointerPress)) {
        Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(shared); });
        // The release has to land on the same click handler that took the press.
        const auto over = GetEventHandler<IPointerClickHandler>(Lock(data.pointerCurrentRaycast.node));
        // OnPointerUp may have destroyed the node or cleared eligibleForClick, so both are checked
        // after it.
        if (data.eligibleForClick && over == press && press->IsAlive())
            Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(shared); });
    }
    // When one node takes both press and drag, the click stays possible, and OnPointerClick then
    // comes before OnEndDrag.
    if (auto drag = Lock(data.pointerDrag); drag && data.dragging)
        Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(shared); });
    // Cleared last, so the handlers above still see the targets and the dragging state.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
}

}  // namespace stalwyn::eventsystem
