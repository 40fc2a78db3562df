// The value inspector over the type registry: the member rules and their texts, the kind test by
// type name, secret members, and the scripts' view.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/debug/LuaDebugTool.h"
#include "platform/lua/LuaStack.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::test {
namespace {

using reflect::Value;
using reflect::ValueList;
using reflect::ValueMap;

class InspecteeBase : public engine::Object {
public:
    InspecteeBase() : Object("base") {}
    int inherited = 4;
    int baseProperty() const { return 9; }
};

class Inspectee : public InspecteeBase {
public:
    Inspectee() { setName("sample"); }
    float speed = 2.5f;
    std::string token = "s3cr3t";
    std::vector<int> counts{1, 2};
    std::shared_ptr<engine::Object> target;
    static int Shared() { return 7; }
    int Broken() const { throw std::runtime_error("getter failed"); }
    std::string label() const { return "hello"; }
};

class DerivedList : public engine::Object {
public:
    DerivedList() : Object("list") {}
};

void RegisterInspectees() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<InspecteeBase>("InspecteeBase")
            .Base<engine::Object>()
            .Field("inherited", &InspecteeBase::inherited)
            .Property("baseProperty", &InspecteeBase::baseProperty);
        reflect::Class<Inspectee>("Inspectee")
            .Base<InspecteeBase>()
            .Property("label", &Inspectee::label)
            .Property("broken", &Inspectee::Broken)
            .Property("target", [](Inspectee& i) { return i.target; })
            .Field("speed", &Inspectee::speed)
            .Field("token", &Inspectee::token)
            .Secret()
            .Field("counts", &Inspectee::counts)
            .StaticProperty("shared", &Inspectee::Shared);
        reflect::Class<DerivedList>("List`1Derived");
    });
}

class LuaDebugToolTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        RegisterInspectees();
    }
    static std::vector<std::string> Lines(const MemberMap& map) {
        std::vector<std::string> out;
        for (const auto& [name, m] : map)
            out.push_back(m.luaValueInfo.name + "|" + m.luaValueInfo.valueType + "|" +
                          m.luaValueInfo.valueStr + "|" + (m.luaValueInfo.isValue ? "1" : "0") +
                          "|" + m.key);
        return out;
    }
};

TEST_F(LuaDebugToolTest, AnIntegerListGivesIndexedPlainLines) {
    EXPECT_EQ(Lines(LuaDebugTool::SearchDataInfo(Value(ValueList{Value(5), Value(7)}))),
              (std::vector<std::string>{"[0]|int|5|0|[0]", "[1]|int|7|0|[1]"}));
}

TEST_F(LuaDebugToolTest, ObjectsShowOwnPropertiesThenFieldsThenInheritedFieldsButNoSecrets) {
    auto object = std::make_shared<Inspectee>();
    EXPECT_EQ(Lines(LuaDebugTool::SearchDataInfo(Value(object))),
              (std::vector<std::string>{
                  "label|string|hello|0|label",
                  "broken| |Null|0|",  // a failing getter still lists the property
                  "target| |Null|0|",  // a null property
                  "speed|number|2.5|0|speed",
                  "counts|List`1|List`1 (Count = 2)|1|counts",
                  // static properties and inherited properties are not listed
                  "inherited|int|4|0|inherited",
              }));
    EXPECT_EQ(LuaDebugTool::getValue(Value(object), "speed").asNumber(), 2.5);
    EXPECT_TRUE(LuaDebugTool::getValue(Value(object), "broken").isNil());
    EXPECT_TRUE(LuaDebugTool::getValue(Value(object), "token").isNil());
    EXPECT_TRUE(LuaDebugTool::getValue(Value(object), "missing").isNil());
    EXPECT_TRUE(LuaDebugTool::getValue(Value(), "speed").isNil());
    object->target = std::make_shared<InspecteeBase>();
    const auto lines = Lines(LuaDebugTool::SearchDataInfo(Value(object)));
    EXPECT_EQ(lines[2], "target|InspecteeBase|base (InspecteeBase)|1|target");
}

TEST_F(LuaDebugToolTest, ListsShowNullElementsAndTablesRefuseThem) {
    EXPECT_EQ(Lines(LuaDebugTool::getListValues(Value(ValueList{Value("a"), Value()}))),
              (std::vector<std::string>{"[0]|string|a|0|[0]", "[1]|null|null|0|[1]"}));
    EXPECT_EQ(Lines(LuaDebugTool::SearchDataInfo(Value(ValueMap{{"k", Value(true)}}))),
              (std::vector<std::string>{"[k]|bool|true|0|[k]"}));
    EXPECT_THROW(LuaDebugTool::SearchDataInfo(Value(ValueMap{{"k", Value()}})), std::invalid_argument);
    EXPECT_THROW(LuaDebugTool::SearchDataInfo(Value()), std::invalid_argument);
    EXPECT_FALSE(LuaDebugTool::getUserDataInfo(Value()).has_value());
}

TEST_F(LuaDebugToolTest, KindsByTypeName) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {
        {"Dictionary`2", 0}, {"SortedDictionary`2", 0}, {"SortedList`2", 0}, {"List`1", 1},
        {"List`1Derived", 1}, {"MyList`1", 2}, {"Dictionary", 2}, {"ListView", 2},
        {"Inspectee", 2}, {"int", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(LuaDebugTool::getInsType(c.name), c.kind) << c.name;
    EXPECT_FALSE(LuaDebugTool::checkIsValue("int"));
    EXPECT_FALSE(LuaDebugTool::checkIsValue("string"));
    EXPECT_TRUE(LuaDebugTool::checkIsValue("Vector3"));
    EXPECT_TRUE(LuaDebugTool::checkIsValue("Inspectee"));
}

TEST_F(LuaDebugToolTest, ValueTypesExpandIntoTheirComponents) {
    EXPECT_EQ(Lines(LuaDebugTool::SearchDataInfo(Value(Vector3{1, 2.5f, 3}))),
              (std::vector<std::string>{"x|number|1|0|x", "y|number|2.5|0|y", "z|number|3|0|z"}));
    EXPECT_TRUE(LuaDebugTool::SearchDataInfo(Value(3)).empty());
}

TEST_F(LuaDebugToolTest, ScriptsInspectObjectsTheyHold) {
    RegisterScriptSurface();
    auto object = std::make_shared<Inspectee>();
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<engine::Object>>::Push(L, object);
    lua_setglobal(L, "obj");
    Run(R"(
        local lines = LuaDebugTool.getUserDataInfo(obj)
        first = lines[1].name .. "=" .. lines[1].valueStr
        count = #lines
        speed = LuaDebugTool.getValue(obj, "speed")
        list = LuaDebugTool.getUserDataInfo({5, 7})[2].valueStr
        none = LuaDebugTool.getUserDataInfo(nil)
        kind = LuaDebugTool.getInsType("List`1")
        local members = LuaDebugTool.SearchDataInfo(obj)
        secret = members.token
        again = #LuaDebugTool.convertLuaValueInfos(members)
        local loop = {}
        loop.self = loop
        ok = pcall(LuaDebugTool.getUserDataInfo, loop)
    )");
    EXPECT_EQ(GlobalString("first"), "label=hello");
    EXPECT_EQ(GlobalString("count"), "6");
    EXPECT_EQ(GlobalString("speed"), "2.5");
    EXPECT_EQ(GlobalString("list"), "7");
    EXPECT_EQ(GlobalString("none"), "<nil>");
    EXPECT_EQ(GlobalString("kind"), "1");
    EXPECT_EQ(GlobalString("secret"), "<nil>");
    EXPECT_EQ(GlobalString("again"), "6");
    lua_getglobal(L, "ok");
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_pop(L, 1);
}

}  // namespace
}  // namespace stalwyn::test
