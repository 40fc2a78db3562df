// Script binding of the constraint library. A constraint source crosses as a small shared
// object (its weight readable and writable); the constraints as the engine components they are.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/constraint/ConstraintStaticFunction.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using constraints::ConstraintSource;
using NodePtr = std::shared_ptr<engine::Node>;
using SourcePtr = std::shared_ptr<ConstraintSource>;

// Turns a nil source from a script into an exception before the library gets a reference to it.
// The reference is good only while the caller's shared pointer holds the object.
const ConstraintSource& Deref(const SourcePtr& source) {
    if (!source) throw std::invalid_argument("ConstraintStaticFunction: source is nil");
    return *source;
}

// The source is moved to the heap so that scripts can hold and edit one shared object. A weight
// set on it does not carry into the AddSingle calls, since they put their own copy at weight 1.
SourcePtr CreateConstraintSource(NodePtr source) {
    return std::make_shared<ConstraintSource>(ConstraintStaticFunction::CreateConstraintSource(source));
}
// The wrappers from here on give each overload a name of its own, because the address of an
// overloaded function is ambiguous as a template argument in Install.
std::shared_ptr<constraints::ParentConstraint> ParentByNode(NodePtr target, NodePtr motion,
                                                            Vector3 t, Vector3 r) {
    return ConstraintStaticFunction::AddSingleParentConstraint(target, motion, t, r);
}
std::shared_ptr<constraints::ParentConstraint> ParentBySource(NodePtr target, SourcePtr source,
                                                              Vector3 t, Vector3 r) {
    return ConstraintStaticFunction::AddSingleParentConstraint(target, Deref(source), t, r);
}
std::shared_ptr<constraints::PositionConstraint> PositionByNode(NodePtr target, NodePtr motion,
                                                                Vector3 t) {
    return ConstraintStaticFunction::AddSinglePositionConstraint(target, motion, t);
}
// A default argument is lost once a function is bound by its address, so the axis is optional here
// and an omitted one becomes all axes. A script that passes X alone gets a constraint on X alone.
std::shared_ptr<constraints::PositionConstraint> PositionBySource(NodePtr target, SourcePtr source,
                                                                  Vector3 t,
                                                                  std::optional<int32_t> axis) {
    return ConstraintStaticFunction::AddSinglePositionConstraint(target, Deref(source), t,
                                                                 axis.value_or(constraints::Axis::All));
}
std::shared_ptr<constraints::PositionConstraint> PositionXZ(NodePtr target, NodePtr motion,
                                                            Vector3 t) {
    return ConstraintStaticFunction::AddSinglePositionConstraintXZ(target, motion, t);
}
std::shared_ptr<constraints::RotationConstraint> RotationByNode(NodePtr target, NodePtr motion,
                                                                Vector3 r) {
    return ConstraintStaticFunction::AddSingleRotationConstraint(target, motion, r);
}
std::shared_ptr<constraints::RotationConstraint> RotationBySource(NodePtr target, SourcePtr source,
                                                                  Vector3 r) {
    return ConstraintStaticFunction::AddSingleRotationConstraint(target, Deref(source), r);
}
void ClearAllSource(NodePtr node) { ConstraintStaticFunction::ClearAllSource(node); }

// The source refers to its node weakly and does not keep it alive. A nil source and a node that is
// already gone both give nil.
NodePtr SourceTransform(SourcePtr s) { return s ? s->sourceTransform.lock() : nullptr; }
// A nil source is ignored here, whereas the constraint calls throw for one. Passing a nil node
// empties the reference.
void SetSourceTransform(SourcePtr s, NodePtr node) {
    if (s) s->sourceTransform = node;
}

// Registers both script classes. GetSourceTransform and SetSourceTransform are bound as methods
// because the weak reference has to be locked on reading, while weight can be exposed directly as
// a field.
void Install(lua_State* L) {
    LuaSharedClass<ConstraintSource>(L, "ConstraintSource")
        .Field<&ConstraintSource::weight>("weight")
        .Method<&SourceTransform>("GetSourceTransform")
        .Method<&SetSourceTransform>("SetSourceTransform");
    // Where two wrappers share one script name, they differ in the second argument: a node for
    // one, a ConstraintSource for the other. A new overload under the same name has to stay
    // distinguishable by its arguments.
    LuaClass<ConstraintStaticFunction>(L, "ConstraintStaticFunction")
        .Function<&CreateConstraintSource>("CreateConstraintSource")
        .Function<&ParentByNode, &ParentBySource>("AddSingleParentConstraint")
        .Function<&PositionByNode, &PositionBySource>("AddSinglePositionConstraint")
        .Function<&PositionXZ>("AddSinglePositionConstraintXZ")
        .Function<&RotationByNode, &RotationBySource>("AddSingleRotationConstraint")
        .Function<&ClearAllSource>("ClearAllSource");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Gives the installer external linkage, as Install itself sits in an unnamed namespace.
void InstallConstraintStaticFunctionLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
