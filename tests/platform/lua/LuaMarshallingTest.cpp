// Every marshalled kind in both directions, through real chunks and the real binding.
#include <gtest/gtest.h>

#include "LuaFixture.h"

namespace stalwyn::test {
namespace {

// Runs short Lua chunks against the Probe bindings and checks the values that cross between Lua
// and C++. Most checks are asserts inside the chunk: a false one raises, and Run turns that into a
// test failure. Chunks that must fail go through Error, which hands back the message for a
// comparison with the exact text. The two table-driven tests put the row's label or chunk in a
// SCOPED_TRACE, so a failure names its row.
struct Case {
    const char* kind;
    const char* chunk;
};

// Adds nothing to LuaTest; the name of its own gives these tests a suite that GoogleTest filters
// and reports separately.
class LuaMarshallingTest : public LuaTest {};

TEST_F(LuaMarshallingTest, ValuesRoundTrip) {
    // Many Probe functions change the value, so a row passes only if C++ really read it: Bool
    // negates, V3 doubles, List appends the element count ({4, 5} gives 4, 5, 2), Col swaps r and
    // g, RayOf swaps origin and direction. Bytes are expected back as 255 minus the input, so 90
    // returns as 165. The doubled backslashes leave the escapes to Lua; a real zero byte would end
    // the const char* chunk early.
    const Case cases[] = {
        {"integer", "assert(math.type(Probe.Int(-5)) == 'integer' and Probe.Int(-5) == -5)"},
        {"integral float to integer", "assert(Probe.Int(3.0) == 3)"},
        {"int64 extremes", "assert(Probe.Int(math.maxinteger) == math.maxinteger)"},
        {"number", "assert(Probe.Number(0.25) == 0.25)"},
        {"float", "assert(Probe.Float(1.5) == 1.5)"},
        {"boolean", "assert(Probe.Bool(false) == true and Probe.Bool(true) == false)"},
        {"string", "assert(Probe.String('a\\0b') == 'a\\0b!')"},
        {"empty string stays a string", "assert(Probe.Optional('') == '' and not Probe.IsNil(''))"},
        {"nil stays nil",
         "assert(Probe.Optional(nil) == nil and Probe.IsNil(nil) and Probe.IsNil())"},
        {"bytes", "assert(Probe.Bytes('\\0\\255\\90') == '\\255\\0\\165')"},
        {"enum table and value",
         "assert(Space.World == 0 and Space.Self == 1 and Probe.Enum(Space.Self) == 1)"},
        {"array table",
         "local t = Probe.List({4, 5}); assert(#t == 3 and t[1] == 4 and t[3] == 2)"},
        {"Vector2", "local v = Probe.V2(Vector2.New(1, 2)); assert(v.x == 2 and v.y == 4)"},
        {"Vector3",
         "local v = Probe.V3(Vector3.New(1, 2, 3)); assert(v.x == 2 and v.y == 4 and v.z == 6)"},
        {"plain table as Vector3", "local v = Probe.V3({x = 1, y = 0, z = 0}); assert(v.x == 2)"},
        {"Vector4", "local v = Probe.V4(Vector4.New(1, 2, 3, 4)); assert(v.w == 8)"},
        {"Color",
         "local c = Probe.Col(Color.New(0.5, 0.25, 1)); assert(c.r == 0.25 and c.g == 0.5 and c.a "
         "== 1)"},
        {"Color without alpha", "local c = Probe.Col({r = 1, g = 0, b = 0}); assert(c.a == 1)"},
        {"Quaternion",
         "local q = Probe.Quat(Quaternion.New(0, 1, 0, 0)); assert(q.y == -1 and q.w == 0)"},
        {"Rect",
         "local r = Probe.Rectangle(Rect.New(1, 2, 3, 4)); assert(r.x == 2 and r.y == 3 and "
         "r.height == 4)"},
        {"Ray",
         "local r = Probe.RayOf(Ray.New(Vector3.New(1, 0, 0), Vector3.New(0, 0, 1)));"
         "assert(r.origin.z == 1 and r.direction.x == 1)"},
        {"RaycastHit",
         "local h = Probe.Hit({point = Vector3.New(1, 2, 3), normal = Vector3.New(0, 1, 0), "
         "distance = 2});"
         "assert(h.distance == 4 and h.point.y == 2 and h.collider == nil)"},
        {"values are copies",
         "local a = Vector3.New(1, 1, 1); local b = Probe.V3(a); b.x = 9; assert(a.x == 1)"},
        {"value tables carry their type",
         "assert(getmetatable(Vector3.New()).__name == 'Vector3')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The rows share one Lua state. Their chunks declare only locals, so no row leaves a
        // global behind for the next.
        Run(c.chunk);
    }
}

TEST_F(LuaMarshallingTest, OutValuesFollowTheResultInParameterOrder) {
    Run("local x, y, z = Probe.Position(); assert(x == 1 and y == 2 and z == 3)");
    // 7 = 3 * 2 + 1, so the quotient 3 arrives first and the remainder 1 after it.
    Run("local q, r = Probe.Divide(7, 2); assert(q == 3 and r == 1)");
}

TEST_F(LuaMarshallingTest, OverloadsAreChosenByCountAndKind) {
    // The one-argument calls can only be told apart by the kind of value, the two-argument call by
    // its count.
    Run("assert(Probe.Pick(1) == 'int')");
    Run("assert(Probe.Pick('x') == 'string')");
    Run("assert(Probe.Pick(1, 2) == 'two')");
    Run("assert(Probe.Pick(Vector3.New()) == 'vector3')");
    // A boolean is not converted to an integer or a string to make a call fit. The message names
    // the function but no argument number, since no single overload was chosen.
    EXPECT_EQ(Error("Probe.Pick(true)"), "test:1: Probe.Pick: no overload takes these arguments");
}

TEST_F(LuaMarshallingTest, WrongArgumentsRaiseErrorsNamingFunctionAndArgument) {
    // The "test:1:" prefix holds the line, so these chunks must stay on one line. Numeric strings
    // and numbers are not converted into each other, unlike in plain Lua arithmetic and
    // concatenation. 2^40 // 1 is the float 1099511627776.0, integral but too large for 32 bits,
    // hence the same text as for 1.5. The last row shows that an assigned property value is
    // reported as argument #1.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe.Int('x')", "test:1: bad argument #1 to 'Probe.Int' (number expected, got string)"},
        {"Probe.Int()", "test:1: bad argument #1 to 'Probe.Int' (number expected, got no value)"},
        {"Probe.Int(1.5)",
         "test:1: bad argument #1 to 'Probe.Int' (number has no integer representation)"},
        {"Probe.Int32(2^40 // 1)",
         "test:1: bad argument #1 to 'Probe.Int32' (number has no integer representation)"},
        {"Probe.Divide(1, '2')",
         "test:1: bad argument #2 to 'Probe.Divide' (number expected, got string)"},
        {"Probe.Bool(nil)", "test:1: bad argument #1 to 'Probe.Bool' (boolean expected, got nil)"},
        {"Probe.String(5)",
         "test:1: bad argument #1 to 'Probe.String' (string expected, got number)"},
        {"Probe.V3(5)", "test:1: bad argument #1 to 'Probe.V3' (Vector3 expected, got number)"},
        {"Probe.V3(Color.New())",
         "test:1: bad argument #1 to 'Probe.V3' (Vector3 expected, got Color)"},
        {"Probe.V3({x = 1})",
         "test:1: bad argument #1 to 'Probe.V3' (Vector3 expected, got table)"},
        {"Probe.List({1, 'a'})",
         "test:1: bad argument #1 to 'Probe.List' (number expected, got string at index 2)"},
        {"Probe.NameOf(Probe.MakeNode('n'))",
         "test:1: bad argument #1 to 'Probe.NameOf' (Gadget expected, got Node)"},
        {"Probe.NameOf({})",
         "test:1: bad argument #1 to 'Probe.NameOf' (Gadget expected, got table)"},
        {"Probe.RaiseSlot(1, 2) Probe.slot = 5",
         "test:1: bad argument #1 to 'Probe.slot' (function expected, got number)"},
    };
    for (const auto& [chunk, message] : cases) {
        SCOPED_TRACE(chunk);
        // Error returns a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(Error(chunk), message);
    }
    // The state is still usable after the errors.
    Run("assert(Probe.Int(1) == 1)");
}

TEST_F(LuaMarshallingTest, ArgumentErrorsCanBeCaughtByScripts) {
    // pcall receives the function as a plain value, yet the message must still name it. The
    // arguments 1, true make find a plain search; as a pattern the dot would match any character.
    Run("local ok, message = pcall(Probe.Int, 'x'); assert(not ok and message:find('Probe.Int', 1, "
        "true))");
}

TEST_F(LuaMarshallingTest, StaticPropertiesAndVariables) {
    // scale reads as ten times level, and writing it goes the other way: 70 leaves level at 7.
    Run("assert(Probe.level == 3 and Probe.scale == 30); Probe.scale = 70; assert(Probe.level == "
        "7)");
    // level changes only through scale; assigning it directly raises.
    EXPECT_EQ(Error("Probe.level = 1"), "test:1: property 'Probe.level' is read-only");
    // Library tables keep fields scripts add.
    Run("Probe.mine = 5; assert(Probe.mine == 5)");
}

}  // namespace
}  // namespace stalwyn::test
