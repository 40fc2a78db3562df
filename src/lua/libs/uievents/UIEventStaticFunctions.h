#pragma once
// The scripts' way to put pointer and drag callbacks on a UI node: each Add gets or adds the
// node's listener component and replaces the callback of its kind; each Remove gets or adds the
// component and empties that kind. Every operation takes the node first; a null or destroyed node
// throws std::invalid_argument (a script error through the binding).
#include <memory>

#include "lua/libs/uievents/PointerEventSlot.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class UIEventStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    static void AddBeginDragListener(const NodePtr& node, PointerEvent callback);
    static void AddBeginDragListener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t);
    static void AddDragListener(const NodePtr& node, PointerEvent callback);
    static void AddDragListener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t);
    static void AddEndDragListener(const NodePtr& node, PointerEvent callback);
    static void AddEndDragListener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t);
    static void AddPointerClickListener(const NodePtr& node, PointerEvent callback);
    static void AddPointerClickListener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t);
    static void AddPointerDownListener(const NodePtr& node, PointerEvent callback);
    static void AddPointerDownListener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t);
    static void AddPointerUpListener(const NodePtr& node, PointerEvent callback);
    static void AddPointerUpListener(const NodePtr& node, lua::LuaFunction f, lua::LuaTable t);

    static void RemoveBeginDragListener(const NodePtr& node);
    static void RemoveDragListener(const NodePtr& node);
    static void RemoveEndDragListener(const NodePtr& node);
    static void RemovePointerClickListener(const NodePtr& node);
    static void RemovePointerDownListener(const NodePtr& node);
    static void RemovePointerUpListener(const NodePtr& node);
};

}  // namespace stalwyn
