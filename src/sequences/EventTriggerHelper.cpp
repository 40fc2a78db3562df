/*
 * Gives every listener kind the same add and remove path, with one macro that stamps the public
 * functions out over two templates. A call finds or creates the node's listener component, reaches
 * the wanted list through a pointer to its getter, and subscribes the callback or unsubscribes the
 * handle there. Nothing is stored here, so a caller has to keep the handle from an add and pass it
 * back with the same node and kind.
 */
#include "sequences/EventTriggerHelper.h"

#include <algorithm>
#include <type_traits>

#include "platform/device/Console.h"

namespace stalwyn {

namespace {

using Component = std::shared_ptr<TimeLineEventBehaviour>;

template <class List, class Callback>
int Add(const EventTriggerHelper::NodePtr& node, List& (TimeLineEventBehaviour::*list)(), Callback callback) {
    Component component = EventTriggerHelper::GetTimeLineEventBehaviour(node);
    if (!component) return 0;
    return ((*component).*list)().Subscribe(std::move(callback));
}

template <class List>
void Remove(const EventTriggerHelper::NodePtr& node, List& (TimeLineEventBehaviour::*list)(), int handle) {
    // The lookup also adds a missing component, so a removal on a live node can create one, whose
    // lists then do not hold the handle.
    Component component = EventTriggerHelper::GetTimeLineEventBehaviour(node);
    if (!component) return;
    List& events = ((*component).*list)();
    // Only this list's own handle: the table is shared by every list of the class.
    const auto& handles = events.handles();
    if (std::find(handles.begin(), handles.end(), handle) == handles.end()) {
        // Nothing to remove; a guide-move list still reports it.
        if constexpr (std::is_same_v<List, GuideBaseMoveEvent>) engine::Console::Log("False");
        return;
    }
    events.Unsubscribe(handle);
}

}  // namespace

std::shared_ptr<TimeLineEventBehaviour> EventTriggerHelper::GetTimeLineEventBehaviour(const NodePtr& node) {
    // Null here becomes handle 0 in Add and no work in Remove.
    if (!engine::IsAlive(node)) return nullptr;
    auto component = node->GetComponent<TimeLineEventBehaviour>();
    // A component that is no longer alive is replaced too, because trigger clips fire only into a
    // live one.
    if (!engine::IsAlive(component)) component = node->AddComponent<TimeLineEventBehaviour>();
    return component;
}

// Each use defines a script overload and a native overload of the add, plus one removal; Getter
// decides which list all three work on.
#define STALWYN_TRIGGER_LIST(Name, Getter, Callback)                                                 \
    int EventTriggerHelper::Add##Name##Listener(const NodePtr& node, lua::LuaCallback callback) {    \
        return Add(node, &TimeLineEventBehaviour::Getter, std::move(callback));                      \
    }                                                                                                \
    int EventTriggerHelper::Add##Name##Listener(const NodePtr& node, Callback callback) {            \
        return Add(node, &TimeLineEventBehaviour::Getter, std::move(callback));                      \
    }                                                                                                \
    void EventTriggerHelper::Remove##Name##Listener(const NodePtr& node, int handle) {               \
        Remove(node, &TimeLineEventBehaviour::Getter, handle);                                       \
    }

STALWYN_TRIGGER_LIST(TriggerBehaviourPlay, TriggerBehaviourPlayEvent, TriggerCallback)
STALWYN_TRIGGER_LIST(TriggerBehaviourPause, TriggerBehaviourPauseEvent, TriggerCallback)
STALWYN_TRIGGER_LIST(GuideBaseMove, GuideBaseMoveEvent, GuideCallback)
STALWYN_TRIGGER_LIST(GraphStart, GraphStartEvent, TriggerCallback)
STALWYN_TRIGGER_LIST(GraphStop, GraphStopEvent, TriggerCallback)

#undef STALWYN_TRIGGER_LIST

}  // namespace stalwyn
