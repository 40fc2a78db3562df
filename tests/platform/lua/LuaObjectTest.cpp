// Engine objects as userdata: identity, members, destruction and garbage collection.
#include <gtest/gtest.h>

#include "LuaFixture.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Puts engine objects into Lua globals, lets chunks use, destroy and drop them, and checks the
// outcome from C++ through shared or weak pointers. Being destroyed and being freed are separate
// states here: a destroyed object refuses member access, but its memory stays while a userdata
// still holds it. A test that wants to see an object freed therefore has to drop its own pointer,
// clear the Lua global and run a full collection.
class LuaObjectTest : public LuaTest {
protected:
    // Push leaves one value on the stack and lua_setglobal pops it, so the stack ends level. The
    // parameter is the base pointer, so the static type is lost at the call and the Lua class has
    // to be found from the object itself.
    void SetGlobal(const char* name, const std::shared_ptr<engine::Object>& object) {
        lua::LuaType<std::shared_ptr<engine::Object>>::Push(L(), object);
        lua_setglobal(L(), name);
    }
};

TEST_F(LuaObjectTest, TheSameObjectIsTheSameUserdata) {
    auto node = Node::Create("n");
    SetGlobal("a", node);
    SetGlobal("b", node);
    // Table keys compare by raw identity. An __eq metamethod could satisfy a == b, but t[b] finds
    // the entry only when both globals hold the very same userdata.
    Run("assert(a == b); local t = {[a] = 1}; assert(t[b] == 1)");
    Run("assert(tostring(a) == 'Node: n')");
}

TEST_F(LuaObjectTest, InstanceMembersFromTheBinderAndTheRegistry) {
    auto node = Node::Create("holder");
    auto widget = node->AddComponent<Widget>();
    SetGlobal("w", widget);
    SetGlobal("n", node);
    // The clicks add up to 2 + 3 = 5, read under two names. An unknown name reads as nil, while
    // assigning to it raises, as checked further down.
    Run(R"(
        w.label = 'ok'
        w:Click(2); w:Click(3)
        assert(w.label == 'ok' and w.clicks == 5 and w.count == 5)
        assert(w.enabled == true)  -- inherited from Component through the registry
        w.enabled = false
        assert(n.name == 'holder'); n.name = 'renamed'
        n.localPosition = Vector3.New(1, 2, 3)
        assert(n.localPosition.y == 2)
        assert(w.nothing == nil)
    )");
    // The writes made by the chunk must have reached the C++ objects, not copies of them.
    EXPECT_EQ(widget->label, "ok");
    EXPECT_FALSE(widget->enabled());
    EXPECT_EQ(node->name(), "renamed");
    EXPECT_EQ(Error("w.clicks = 1"), "test:1: property 'Widget.clicks' is read-only");
    EXPECT_EQ(Error("w.nothing = 1"), "test:1: 'Widget' has no property 'nothing'");
    // Called with a dot instead of a colon, so 3 lands in the place of self.
    EXPECT_EQ(Error("w.Click(3)"),
              "test:1: bad self to 'Widget.Click' (Widget expected, got number)");
    // A Node has no Click, so the lookup yields nil and Lua itself raises before any check of self
    // can run.
    EXPECT_EQ(Error("n.Click(n, 3)"), "test:1: attempt to call a nil value (field 'Click')");
}

TEST_F(LuaObjectTest, UnregisteredSubclassesGetTheirBaseMembers) {
    struct Special : Widget {};
    auto node = Node::Create("n");
    // Special is local to this test and bound nowhere, so its members have to be found through
    // Widget.
    SetGlobal("s", node->AddComponent<Special>());
    Run("s:Click(4); assert(s.count == 4)");
}

TEST_F(LuaObjectTest, DestroyedObjectsReadAsDestroyed) {
    auto node = Node::Create("n");
    auto widget = node->AddComponent<Widget>();
    SetGlobal("w", widget);
    SetGlobal("n", node);
    // Only the node is destroyed by name; its component has to go with it.
    Run("assert(Probe.Alive(w)); Probe.Destroy(n); assert(not Probe.Alive(w) and not "
        "Probe.Alive(n))");
    Run("assert(tostring(w) == 'Widget: destroyed')");
    EXPECT_EQ(Error("w:Click(1)"), "test:1: bad self to 'Widget.Click' (the Widget is destroyed)");
    EXPECT_EQ(Error("return n.name"), "test:1: bad self to 'Node.name' (the Node is destroyed)");
    // Dropped by the engine, still valid memory behind the userdata.
    node.reset();
    // The globals w and n are still set, so the next chunk reaches the widget through its userdata
    // alone.
    widget.reset();
    Run("assert(not Probe.Alive(w))");
}

TEST_F(LuaObjectTest, GarbageCollectionReleasesTheObject) {
    std::weak_ptr<Node> watch;
    {
        // The inner scope ends the local shared_ptr, so it cannot keep the node alive during the
        // checks below.
        auto node = Node::Create("n");
        watch = node;
        SetGlobal("n", node);
        engine::Object::DestroyImmediate(node);
    }
    // The global n still refers to the userdata, so even a full collection must leave the
    // destroyed node in memory.
    state_->FullGC();
    EXPECT_FALSE(watch.expired()) << "Lua still holds it";
    // Clearing the global makes the userdata unreachable, and the next collection can release the
    // node.
    Run("n = nil");
    state_->FullGC();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LuaObjectTest, ObjectsCreatedByTheBindingComeBackAsTheirClass) {
    Run("local n = Probe.MakeNode('made'); assert(getmetatable(n).__name == 'Node' and n.name == "
        "'made')");
    // nil arrives in C++ as a null object and is not refused as a wrong argument.
    Run("assert(Probe.Alive(nil) == false and Probe.NameOf(nil) == 'null')");
}

// Their metamethods trust what the interpreter hands them: a script calling one by hand with
// other values (or a collector once too often) would break memory.
TEST_F(LuaObjectTest, MetatablesOfObjectsAndClassesAreHiddenFromScripts) {
    // Covers an object, a library table and a class table. getmetatable may only show a table
    // without the working metamethods, and setmetatable must fail, while __name stays readable.
    Run(R"lua(
        local n = Probe.MakeNode('made')
        for _, value in ipairs({n, Probe, Node}) do
            local meta = getmetatable(value)
            assert(type(meta) == 'table' and meta.__gc == nil and meta.__index == nil
                   and meta.__newindex == nil, tostring(value))
            assert(not pcall(setmetatable, value, {}))
        end
        assert(getmetatable(n).__name == 'Node' and n.name == 'made')
        Probe.note = 'kept'  -- scripts still keep their own fields on library tables
        assert(Probe.note == 'kept')
    )lua");
}

TEST_F(LuaObjectTest, ReflectionPathMembers) {
    auto node = Node::Create("n");
    auto gadget = node->AddComponent<Gadget>();
    SetGlobal("g", gadget);
    // speed goes from 2.5 to 4.5, but Nudge returns an int, so Lua sees 4 while the field keeps
    // the half. Split(3.25) yields its result first, then 3 and 0.25.
    Run(R"(
        assert(g.speed == 1); g.speed = 2.5
        assert(g:Nudge(2) == 4)
        local ok, whole, fraction = g:Split(3.25)
        assert(ok == true and whole == 3 and fraction == 0.25)
        assert(Gadget.Count() == 42)
        assert(Probe.NameOf(g) == 'Gadget')
    )");
    EXPECT_FLOAT_EQ(gadget->speed, 4.5f);
    EXPECT_EQ(Error("g:Nudge('x')"),
              "test:1: bad argument #1 to 'Gadget.Nudge' (number expected, got string)");
    EXPECT_EQ(Error("g.speed = {}"),
              "test:1: bad argument #1 to 'Gadget.speed' (number expected, got table)");
    // The local pointer still holds the gadget, so the next call meets a destroyed object and not
    // a freed one.
    engine::Object::DestroyImmediate(gadget);
    EXPECT_EQ(Error("g:Nudge(1)"), "test:1: bad self to 'Gadget.Nudge' (the Gadget is destroyed)");
}

}  // namespace
}  // namespace stalwyn::test
