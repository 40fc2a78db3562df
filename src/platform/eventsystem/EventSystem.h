#pragma once
// The engine's UI event system: one component in the scene that, every frame in its Update, reads
// the engine's touches (or, without touches, the left mouse button as pointer -1), ray casts
// every enabled raycaster at each pointer and raises the pointer and drag handlers:
//   press    pointer down on the nearest handler at or above the hit node; that node (or the
//            nearest click handler when none takes the down) becomes the pressed node, the
//            nearest drag handler the drag node
//   move     once the pointer is `pixelDragThreshold` pixels from its press, begin drag on the
//            drag node (a pressed node that is not the drag node gets its pointer up and no
//            click), then drag on every move
//   release  pointer up on the pressed node, click when the release is over that same handler,
//            end drag on the drag node when dragging
// Handlers run one at a time; one that throws is logged and the rest of the frame goes on. Nodes
// destroyed by a handler are skipped from then on.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/eventsystem/EventHandlers.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::eventsystem {

class EventSystem : public engine::Component {
public:
    EventSystem() : engine::Component("EventSystem") {}

    /// The most recently enabled live event system, or null.
    static std::shared_ptr<EventSystem> current();
    /// The current event system; when there is none, one on a new node "EventSystem" kept across
    /// scene loads. Either way the UI stage's node (when a stage exists) gets a GraphicRaycaster
    /// if it has none, so the toolkit's display tree takes part in ray casts.
    static std::shared_ptr<EventSystem> EnsureCurrent();

    int pixelDragThreshold = 10;

    /// Hits of every enabled raycaster at eventData.position: higher sort order first, then
    /// nearer, then in each raycaster's own order.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    /// The pointer position the engine reports now: the first touch, else the mouse.
    static Vector2 CurrentPointerPosition();

    /// Nearest node at or above `node` with an active, enabled component implementing H.
    template <class H>
    static std::shared_ptr<engine::Node> GetEventHandler(const std::shared_ptr<engine::Node>& node);
    /// Raises `fn` on every active, enabled H on `node` itself; false when there was none.
    template <class H, class Fn>
    static bool Execute(const std::shared_ptr<engine::Node>& node, Fn&& fn);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventDataPtr data;
        bool down = false;
    };
    Pointer& PointerFor(int id);
    void Process(int id, bool pressed, bool released, Vector2 position);
    void Press(PointerEventData& data, const PointerEventDataPtr& shared);
    void Move(PointerEventData& data, const PointerEventDataPtr& shared);
    void Release(PointerEventData& data, const PointerEventDataPtr& shared);
    RaycastResult FirstHit(const PointerEventData& data) const;

    std::map<int, Pointer> pointers_;
};

}  // namespace stalwyn::eventsystem

#include "platform/eventsystem/EventSystem.inl"
