/*
 * Runs one drag at a time with a single reusable loader as its icon. StartDrag records the touch
 * and data, puts the loader on the root and makes it a monitor of that touch, so its own listeners
 * get the moves and the end. The end goes to Drop, which closes the drag before it delivers the
 * data.
 */
#include "platform/ui/events/DragDropManager.h"

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

namespace {
constexpr char kDrop[] = "onDrop";
}

DragDropManager& DragDropManager::inst() {
    static DragDropManager m;
    return m;
}

std::shared_ptr<GLoader> DragDropManager::dragAgent() {
    // The agent is built again when either it or its display object has been disposed, for
    // instance along with the root it was on.
    if (!agent_ || agent_->isDisposed() || agent_->displayObject()->isDisposed()) {
        agent_ = std::static_pointer_cast<GLoader>(UIObjectFactory::NewObject(ObjectType::Loader));
        agent_->name = "DragAgent";
        // Not touchable, so the icon under the finger does not take the touch from the objects
        // below.
        agent_->setTouchable(false);
        agent_->SetSize(100, 100);
        agent_->SetPivot(0.5f, 0.5f, true);
        agent_->align = 1;
        agent_->verticalAlign = 1;
        agent_->setSortingOrder(1000000);
        // The agent owns these listeners; a shared pointer in them would form a cycle and keep it
        // alive for ever.
        std::weak_ptr<GLoader> weak = agent_;
        agent_->AddEventListener(events::kTouchMove, [weak](EventContext& c) {
            auto a = weak.lock();
            auto& m = DragDropManager::inst();
            if (!a || !m.dragging() || c.inputEvent.touchId != m.touchId_) return;
            const Vector2 p = GRoot::inst()->GlobalToLocal({c.inputEvent.x, c.inputEvent.y});
            a->SetXY(p.x, p.y);
        });
        agent_->AddEventListener(events::kTouchEnd, [weak](EventContext& c) {
            auto& m = DragDropManager::inst();
            if (!weak.lock() || !m.dragging() || c.inputEvent.touchId != m.touchId_) return;
            m.Drop({c.inputEvent.x, c.inputEvent.y});
        });
    }
    return agent_;
}

bool DragDropManager::dragging() const {
    // There is no separate flag: being a child of the current root is what counts as dragging.
    return agent_ && !agent_->isDisposed() && GRoot::exists() && agent_->parent() == GRoot::inst().get();
}

void DragDropManager::StartDrag(const std::shared_ptr<GObject>& source, const std::string& icon, EventData sourceData,
                                int touchId) {
    // A second start is ignored, and the running drag keeps its source, data and touch.
    if (dragging()) return;
    Stage& stage = Stage::inst();
    if (touchId < 0) {
        int ids[Stage::kMaxTouches] = {-1, -1, -1, -1, -1};
        // With no touch down, id 0 is used.
        touchId = stage.GetAllTouch(ids) > 0 ? ids[0] : 0;
    }
    touchId_ = touchId;
    source_ = source;
    data_ = std::move(sourceData);
    auto agent = dragAgent();
    agent->setUrl(icon);
    auto root = GRoot::inst();
    root->AddChild(agent);
    const Vector2 p = root->GlobalToLocal(stage.GetTouchPosition(touchId));
    agent->SetXY(p.x, p.y);
    stage.AddTouchMonitor(touchId, agent);
}

// The loader itself is kept for the next drag. With no drag under way this does no harm.
void DragDropManager::Cancel() {
    if (agent_) agent_->RemoveFromParent();
    source_.reset();
    data_ = {};
}

void DragDropManager::Drop(Vector2 stagePoint) {
    // Copied first, because Cancel empties data_. As the drag is over before the listeners run,
    // one of them may start a new drag, but source() is already null for them.
    auto data = data_;
    Cancel();
    DisplayObject* hit = Stage::inst().HitTestStage(stagePoint);
    // Objects without an owner or a listener are passed over. The first match ends the walk, and
    // with no match the drop is silently lost.
    for (DisplayObject* d = hit; d; d = d->parent()) {
        auto owner = d->gOwner();
        if (owner && owner->hasEventListeners(kDrop)) {
            owner->DispatchEvent(kDrop, data);
            return;
        }
    }
}

}  // namespace stalwyn::ui
