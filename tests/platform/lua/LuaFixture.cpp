/*
 * Provides the base for the Lua tests: a fresh script state per test, with a library of small C++
 * functions that scripts call to exercise each kind of argument and result. SetUp registers the
 * reflected type and the binding function before it creates the state, and TearDown drops the
 * state and then clears the static values that scripts may have filled. Many of the library's
 * functions change their argument in a simple way, so a test can tell a converted value from one
 * that was merely handed through. Run and Error are the two ways to execute a chunk: one expects
 * success, the other a script error.
 */
#include "LuaFixture.h"

#include <mutex>

#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaTable.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"

namespace stalwyn::test {

namespace {

using engine::Node;

// The probe library: one function per marshalled kind, plus overloads, out-values and objects.
struct Probe {
    static int64_t Int(int64_t v) { return v; }
    static int Int32(int v) { return v; }
    static double Number(double v) { return v; }
    static float Float(float v) { return v; }
    // Returns the opposite, so a result equal to the argument shows that something went wrong on
    // the way.
    static bool Bool(bool v) { return !v; }
    static std::string String(const std::string& v) { return v + "!"; }
    static std::optional<std::string> Optional(std::optional<std::string> v) { return v; }
    static bool IsNil(std::optional<std::string> v) { return !v.has_value(); }
    static std::vector<uint8_t> Bytes(std::vector<uint8_t> v) {
        // Flips each bit: 0x0F becomes 0xF0. The operator works on int, so the cast is needed to
        // get back to one byte.
        for (auto& b : v) b = static_cast<uint8_t>(~b);
        return v;
    }
    static engine::Space Enum(engine::Space v) { return v; }
    static std::vector<int> List(std::vector<int> v) {
        // Appends the length from before the append: {4, 5} becomes {4, 5, 2}.
        v.push_back(static_cast<int>(v.size()));
        return v;
    }
    static Vector2 V2(Vector2 v) { return v * 2.0f; }
    static Vector3 V3(const Vector3& v) { return v * 2.0f; }
    static Vector4 V4(Vector4 v) { return v * 2.0f; }
    // Swaps red and green and keeps blue and alpha, which exposes components converted in the
    // wrong order.
    static Color Col(Color c) { return Color{c.g, c.r, c.b, c.a}; }
    static Quaternion Quat(Quaternion q) { return glm::conjugate(q); }
    static Rect Rectangle(Rect r) { return Rect{r.x + 1, r.y + 1, r.width, r.height}; }
    static Ray RayOf(Ray r) { return Ray{r.direction, r.origin}; }
    // Doubles the distance only; the other members go out as they came in, including a collider
    // that the script left unset.
    static engine::RaycastHit Hit(engine::RaycastHit h) {
        h.distance *= 2;
        return h;
    }
    // Has no inputs and no return value: scripts get the three references as results.
    static void Position(float& x, float& y, float& z) {
        x = 1;
        y = 2;
        z = 3;
    }
    // The quotient is the return value and the remainder an out-value, so a script gets both: 7
    // and 2 give 3, 1. `b` must not be 0.
    static int Divide(int a, int b, int& remainder) {
        remainder = a % b;
        return a / b;
    }
    // This and the next three are bound under the single name Pick, and each returns a word of its
    // own, so a test sees which overload the arguments selected.
    static std::string PickInt(int) { return "int"; }
    static std::string PickString(const std::string&) { return "string"; }
    static std::string PickTwo(int, int) { return "two"; }
    static std::string PickVector(Vector3) { return "vector3"; }

    static std::shared_ptr<Node> MakeNode(const std::string& name) { return Node::Create(name); }
    static bool Alive(std::shared_ptr<engine::Object> object) { return engine::IsAlive(object); }
    // Takes a raw pointer, so a null has to be handled here; it gives "null".
    static std::string NameOf(Gadget* gadget) { return gadget ? gadget->name() : "null"; }
    static void Destroy(std::shared_ptr<engine::Object> object) {
        engine::Object::DestroyImmediate(object);
    }

    // Static, so it outlives the script state and may still hold a script function when a test
    // ends; TearDown empties it.
    static inline std::function<int(int)> slot;
    // An empty std::function would throw when called, so -1 stands for no callback.
    static int RaiseSlot(int v) { return slot ? slot(v) : -1; }
    // The fixed 7 gives the callback a second value of another type, to check the order and
    // conversion of several arguments.
    static void RaisePair(lua::LuaCallback callback, std::string text) { callback.Raise(text, 7); }
    /// Two delegates and a value after them: raises the first with 1, the second with 2.
    static int RaiseBoth(lua::LuaCallback first, lua::LuaCallback second, int last) {
        first.Raise(1);
        second.Raise(2);
        return last;
    }
    static std::string PickDelegate(lua::LuaCallback) { return "delegate"; }
    static std::string PickDelegateAndText(lua::LuaCallback, std::string) { return "delegate+text"; }

    static inline std::shared_ptr<Node> held;
    static lua::LuaTable Table(lua::LuaTable t) { return t; }
    static std::function<int(int)> Doubler() {
        return [](int v) { return v * 2; };
    }

    // Backs both the variable "level" and the property "scale", which is ten times as large: level
    // 3 reads as scale 30. Setting the scale divides as integers, so 57 stores 5 and reads back as
    // 50. TearDown does not restore it, so a change carries over to later tests in the same
    // process.
    static inline int level = 3;
    static int GetScale() { return level * 10; }
    static void SetScale(int v) { level = v / 10; }
};

void InstallProbe(lua_State* L) {
    // Runs for a state to fill it with the two classes. A method missing here is unknown to
    // scripts even though it exists in C++. Function accepts several C++ functions under one name,
    // which makes them overloads.
    lua::LuaClass<Probe>(L, "Probe")
        .Function<&Probe::Int>("Int")
        .Function<&Probe::Int32>("Int32")
        .Function<&Probe::Number>("Number")
        .Function<&Probe::Float>("Float")
        .Function<&Probe::Bool>("Bool")
        .Function<&Probe::String>("String")
        .Function<&Probe::Optional>("Optional")
        .Function<&Probe::IsNil>("IsNil")
        .Function<&Probe::Bytes>("Bytes")
        .Function<&Probe::Enum>("Enum")
        .Function<&Probe::List>("List")
        .Function<&Probe::V2>("V2")
        .Function<&Probe::V3>("V3")
        .Function<&Probe::V4>("V4")
        .Function<&Probe::Col>("Col")
        .Function<&Probe::Quat>("Quat")
        .Function<&Probe::Rectangle>("Rectangle")
        .Function<&Probe::RayOf>("RayOf")
        .Function<&Probe::Hit>("Hit")
        .Function<&Probe::Position>("Position")
        .Function<&Probe::Divide>("Divide")
        .Function<&Probe::PickInt, &Probe::PickString, &Probe::PickTwo, &Probe::PickVector>("Pick")
        .Function<&Probe::RaiseBoth>("RaiseBoth")
        .Function<&Probe::PickDelegate, &Probe::PickDelegateAndText>("PickDelegate")
        .Function<&Probe::MakeNode>("MakeNode")
        .Function<&Probe::Alive>("Alive")
        .Function<&Probe::NameOf>("NameOf")
        .Function<&Probe::Destroy>("Destroy")
        .Function<&Probe::RaiseSlot>("RaiseSlot")
        .Function<&Probe::RaisePair>("RaisePair")
        .Function<&Probe::Table>("Table")
        .Function<&Probe::Doubler>("Doubler")
        .Variable<&Probe::slot>("slot")
        .Variable<&Probe::held>("held")
        .Variable<&Probe::level>("level", true)
        .Property<&Probe::GetScale, &Probe::SetScale>("scale");
    lua::LuaClass<Widget>(L, "Widget")
        .Base<engine::Component>()
        .Field<&Widget::label>("label")
        .Field<&Widget::clicks>("clicks", true)
        .Method<&Widget::Click>("Click")
        .Property<&Widget::Clicks>("count")
        .Property<&Widget::Owner>("owner")
        .Method<&Widget::SetOnClick>("SetOnClick")
        .Method<&Widget::Fire>("Fire");
}

void RegisterGadget() {
    // SetUp runs for each test, but the reflected types are registered for the whole process, so
    // the flag limits this to the first call.
    static std::once_flag once;
    std::call_once(once, [] {
        // The engine types come first, because Gadget names engine::Component as its base.
        reflect::RegisterEngineTypes();
        reflect::Class<Gadget>("Gadget")
            .Base<engine::Component>()
            .Field("speed", &Gadget::speed)
            .Field("target", &Gadget::target)
            .Method("Nudge", &Gadget::Nudge)
            .Method("Split", &Gadget::Split)
            .StaticMethod("Count", &Gadget::Count);
    });
}

}  // namespace

// The base fixture goes first. The reflected Gadget and the Probe binding are registered before
// the state is constructed, so that they are in place when it sets up its libraries.
void LuaTest::SetUp() {
    EngineTest::SetUp();
    RegisterGadget();
    lua::LuaState::AddBinding(&InstallProbe);
    state_ = std::make_unique<lua::LuaState>();
}

void LuaTest::TearDown() {
    // The state is closed before the statics are cleared, so a callback in `slot` is dropped when
    // its state is already gone. References are built to allow that.
    state_.reset();
    Probe::slot = nullptr;
    Probe::held = nullptr;
    EngineTest::TearDown();
}

// Reports a script error as a test failure that is not fatal, so the test goes on after it. Only
// LuaException is caught here.
void LuaTest::Run(const std::string& code) {
    try {
        // The leading = makes Lua use the rest of the name as it is, so messages start with
        // "test:1:", a form some tests compare exactly.
        state_->DoString(code, "=test");
    } catch (const lua::LuaException& e) {
        ADD_FAILURE() << e.what();
    }
}

std::string LuaTest::Error(const std::string& code) {
    try {
        state_->DoString(code, "=test");
    } catch (const lua::LuaException& e) {
        // Returns the message alone, without what() or the traceback, so tests can match its
        // beginning.
        return e.message();
    }
    // A chunk that succeeds is itself a failure; the empty string returned after it lets the
    // caller's own check run too.
    ADD_FAILURE() << "no error from: " << code;
    return {};
}

}  // namespace stalwyn::test
