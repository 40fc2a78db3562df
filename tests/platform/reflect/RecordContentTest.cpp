// Value records, flag sets, integer vectors and fixed arrays as content writes them: nested
// objects read field by field with the record's own defaults, references inside records, lists of
// records, and each way such a value can be wrong, named by its place.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::reflect;

namespace {

// Each value other than None is a bit of its own, so a set is the sum of its members: Left and Top
// together are 1 + 4 = 5, a number that no single enumerator names.
enum class Side { None = 0, Left = 1, Right = 2, Top = 4 };

struct Fade {
    using ContentRecord = void;
    // These initial values are what a load must leave behind when the content omits a key. An item
    // with no fade keeps 0.5 seconds, and a fade that gives only a tint keeps them too.
    float seconds = 0.5f;
    Color tint{1, 1, 1, 1};
};

// Holds a Fade by value, so places inside it run two records deep, as in fields.main.fade.seconds.
struct Item {
    using ContentRecord = void;
    std::string path;
    bool show = true;
    Fade fade;
    // Content writes this as an object with a ref path, such as {"ref": "Root/Lamp"}. It stays
    // null when the key is left out, and a path that leads to no node fails the load.
    std::shared_ptr<engine::Node> target;
    Side side = Side::None;
};

class Dresser : public engine::Component {
public:
    Item main;
    std::vector<Item> items;
    int sides = 0;
    // Holds the combined bits, which content writes as a list of names. The single-valued side
    // field in Item uses the same enum but takes one name.
    Side sideFlags = Side::None;
    // Read from a list of exactly two whole numbers: [8, 2] loads, while [1, 2, 3] and [1, 2.5]
    // are refused.
    glm::ivec2 grid{4, 4};
    // The array size is part of the rule: a list of two is refused instead of leaving the third
    // weight at its default.
    std::array<float, 3> weights{1, 1, 1};
};

void RegisterRecordTypes() {
    static std::once_flag once;
    // SetUp calls this before each test, but the registry is shared by the whole process and
    // throws when a class name or type is registered twice. The once_flag lets just the first call
    // register.
    std::call_once(once, [] {
        EnsureRegistered();
        Enum<Side>("RecordSide")
            .Value("None", Side::None)
            .Value("Left", Side::Left)
            .Value("Right", Side::Right)
            .Value("Top", Side::Top)
            .Flags();
        Record<Fade>("RecordFade").Field("seconds", &Fade::seconds).Field("tint", &Fade::tint);
        Record<Item>("RecordItem")
            .Field("path", &Item::path)
            .Field("show", &Item::show)
            .Field("fade", &Item::fade)
            .Field("target", &Item::target)
            .Field("side", &Item::side);
        Class<Dresser>("RecordDresser")
            .Base<engine::Component>()
            .Field("main", &Dresser::main)
            .Field("items", &Dresser::items)
            .Field("sideFlags", &Dresser::sideFlags)
            .Field("grid", &Dresser::grid)
            .Field("weights", &Dresser::weights);
    });
}

class RecordContentTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRecordTypes();
    }
};

// Wraps a fields object in a full document: a node Root with one child Lamp and one RecordDresser
// component. The text is spliced in as it stands, so it must be a complete JSON object, braces
// included. The fixed names matter to callers: "Root/Lamp" resolves in this tree and
// "Root/Nowhere" does not.
std::string Tree(const std::string& fields) {
    return R"({"nodes": [{"name": "Root", "children": [{"name": "Lamp"}],
      "components": [{"type": "RecordDresser", "fields": )" +
           fields + "}]}]}";
}

TEST_F(RecordContentTest, RecordsTakeTheirFieldsAndKeepTheirDefaults) {
    auto roots = ContentLoader::InstantiateText(
        Tree(R"({
          "main": {"path": "Lamp", "fade": {"seconds": 2}},
          "items": [{"show": false, "target": {"ref": "Root/Lamp"}, "side": "Right"},
                    {"fade": {"tint": [0, 1, 0]}}],
          "sideFlags": ["Left", "Top"], "grid": [8, 2], "weights": [0.5, 0.25, 0.25]})"),
        "dresser.json");
    ASSERT_EQ(roots.size(), 1u);
    auto dresser = roots[0]->GetComponent<Dresser>();
    ASSERT_NE(dresser, nullptr);
    EXPECT_EQ(dresser->main.path, "Lamp");
    // main.fade gives only seconds, so the nested record is merged with its defaults key by key:
    // seconds becomes 2 while tint stays white.
    EXPECT_EQ(dresser->main.fade.seconds, 2.0f);
    EXPECT_EQ(dresser->main.fade.tint, (Color{1, 1, 1, 1}));  // left out: the default
    EXPECT_TRUE(dresser->main.show);
    ASSERT_EQ(dresser->items.size(), 2u);
    EXPECT_FALSE(dresser->items[0].show);
    // The reference path starts with the root's own name, whereas Find on the root starts below
    // it, so "Root/Lamp" and Find("Lamp") are the same node.
    EXPECT_EQ(dresser->items[0].target, roots[0]->Find("Lamp"));
    EXPECT_EQ(dresser->items[0].side, Side::Right);
    EXPECT_EQ(dresser->items[0].fade.seconds, 0.5f);
    // Three components are enough for a colour; alpha is then 1.
    EXPECT_EQ(dresser->items[1].fade.tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(dresser->items[1].target, nullptr);
    // Left is 1 and Top is 4, so the list of two names must combine to 5.
    EXPECT_EQ(static_cast<int>(dresser->sideFlags), 5);
    EXPECT_EQ(dresser->grid, glm::ivec2(8, 2));
    EXPECT_EQ(dresser->weights, (std::array<float, 3>{0.5f, 0.25f, 0.25f}));
}

TEST_F(RecordContentTest, ARecordReadsBackAsATableOfEveryField) {
    // An enum field also takes its number: 4 is Top.
    auto roots = ContentLoader::InstantiateText(Tree(R"({"main": {"path": "x", "side": 4}})"),
                                                "dresser.json");
    auto dresser = roots[0]->GetComponent<Dresser>();
    const FieldInfo* field = TypeRegistry::Get().FindField("RecordDresser", "main");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->typeName, "RecordItem");
    const Value v = field->get(dresser.get());
    const ValueMap* map = v.asMap();
    ASSERT_NE(map, nullptr);
    // All five registered fields are in the table, including show, fade and target, which the
    // content never mentioned.
    EXPECT_EQ(map->size(), 5u);
    EXPECT_EQ(map->at("path").asString(), "x");
    EXPECT_EQ(map->at("side").asInt(), 4);
    // The nested record comes back as a table of its own. 0.5 has an exact binary form, so
    // widening the float to a double keeps it equal.
    EXPECT_EQ(map->at("fade").asMap()->at("seconds").asNumber(), 0.5);
    // And the table goes back in as it came out.
    Dresser other;
    // The setter needs no scene: this Dresser is a plain local that no node owns.
    field->set(&other, v);
    EXPECT_EQ(other.main.path, "x");
    EXPECT_EQ(other.main.side, Side::Top);
}

// Each case breaks one rule and lists the place and the part of the message that must appear.
// Places join record keys with dots and give list positions in brackets, counted from 0.
TEST_F(RecordContentTest, BadRecordValuesNameTheirPlace) {
    struct Case {
        const char* fields;
        const char* place;
        const char* problem;
    };
    // The first item in the tint case is a valid empty object, which puts the fault at items[1]
    // and proves that the index is tracked. A flag list takes names only, so the 2 in ["Left", 2]
    // is refused although a lone enum field accepts a number.
    const std::vector<Case> cases = {
        {R"({"main": 3})", "fields.main", "expected an object (RecordItem), got an integer"},
        {R"({"main": {"pth": "x"}})", "fields.main.pth", "RecordItem has no field 'pth'"},
        {R"({"main": {"fade": {"seconds": "slow"}}})", "fields.main.fade.seconds",
         "expected a number, got a string"},
        {R"({"items": [{}, {"fade": {"tint": [1]}}]})", "fields.items[1].fade.tint",
         "expected [r, g, b] or [r, g, b, a]"},
        {R"({"items": [{"target": {"ref": "Root/Nowhere"}}]})", "fields.items[0].target",
         "names no node"},
        {R"({"main": {"side": "Bottom"}})", "fields.main.side", "RecordSide has no value 'Bottom'"},
        {R"({"sideFlags": ["Left", "Up"]})", "fields.sideFlags[1]",
         "RecordSide has no value 'Up'"},
        {R"({"sideFlags": ["Left", 2]})", "fields.sideFlags[1]", "expected a RecordSide name"},
        {R"({"grid": [1, 2, 3]})", "fields.grid", "List of 2 Ints"},
        {R"({"grid": [1, 2.5]})", "fields.grid", "fractional"},
        {R"({"weights": [1, 2]})", "fields.weights", "expected 3 elements, got 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            ContentLoader::InstantiateText(Tree(c.fields), "dresser.json");
            // Reached only when the load did not throw. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("dresser.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.place), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
        // A failed load must leave no roots in the active scene, not even the Root and Lamp nodes
        // that surround the bad field. The cases share one scene, so a leftover would also upset
        // the checks that follow.
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 0);
    }
}

// Calls the field's setter directly with a Value, without the content loader. Missing keys still
// keep the record's defaults, but errors arrive as ReflectError and their place starts at the type
// name, not at "fields".
TEST_F(RecordContentTest, ScriptTablesMissingAFieldKeepItsDefault) {
    const FieldInfo* field = TypeRegistry::Get().FindField("RecordDresser", "items");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->elementTypeName, "RecordItem");
    Dresser dresser;
    field->set(&dresser, Value(ValueList{Value(ValueMap{{"path", Value("a")}})}));
    ASSERT_EQ(dresser.items.size(), 1u);
    EXPECT_EQ(dresser.items[0].fade.seconds, 0.5f);
    try {
        // The place ends at the record holding the unknown key, here items[0].fade, and the key
        // itself is named only in the problem text. Content errors differ: there the key is part
        // of the place, as in fields.main.pth.
        field->set(&dresser, Value(ValueList{Value(ValueMap{{"fade", Value(ValueMap{{"x", 1}})}})}));
        ADD_FAILURE() << "accepted";
    } catch (const ReflectError& e) {
        EXPECT_NE(std::string(e.what()).find("RecordDresser.items[0].fade"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("RecordFade has no field 'x'"), std::string::npos)
            << e.what();
    }
}

}  // namespace
