#pragma once
// The scripts' way to the trigger listener lists of a node (its TimeLineEventBehaviour, added on
// first use). Adds return the listener's handle, 0 without a node. A removal removes the handle
// only from that node's list of that kind: a handle of another list or node is left alone. A
// guide-move removal logs "True" when it removed the handle and "False" otherwise.
#include <memory>

#include "lua/HandleEvent.h"
#include "platform/engine/Node.h"
#include "sequences/TimeLineEventBehaviour.h"

namespace stalwyn {

class EventTriggerHelper {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using TriggerCallback = TriggerEvent::EventDelegate;
    using GuideCallback = GuideBaseMoveEvent::EventDelegate;

    static std::shared_ptr<TimeLineEventBehaviour> GetTimeLineEventBehaviour(const NodePtr& node);

    static int AddTriggerBehaviourPlayListener(const NodePtr& node, lua::LuaCallback callback);
    static int AddTriggerBehaviourPlayListener(const NodePtr& node, TriggerCallback callback);
    static void RemoveTriggerBehaviourPlayListener(const NodePtr& node, int handle);
    static int AddTriggerBehaviourPauseListener(const NodePtr& node, lua::LuaCallback callback);
    static int AddTriggerBehaviourPauseListener(const NodePtr& node, TriggerCallback callback);
    static void RemoveTriggerBehaviourPauseListener(const NodePtr& node, int handle);
    static int AddGuideBaseMoveListener(const NodePtr& node, lua::LuaCallback callback);
    static int AddGuideBaseMoveListener(const NodePtr& node, GuideCallback callback);
    static void RemoveGuideBaseMoveListener(const NodePtr& node, int handle);
    static int AddGraphStartListener(const NodePtr& node, lua::LuaCallback callback);
    static int AddGraphStartListener(const NodePtr& node, TriggerCallback callback);
    static void RemoveGraphStartListener(const NodePtr& node, int handle);
    static int AddGraphStopListener(const NodePtr& node, lua::LuaCallback callback);
    static int AddGraphStopListener(const NodePtr& node, TriggerCallback callback);
    static void RemoveGraphStopListener(const NodePtr& node, int handle);
};

}  // namespace stalwyn
