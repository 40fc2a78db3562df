// Node tree files: a tree with components and references, instancing under a parent, and every
// way a file can be wrong (named by file and place, nothing created, nothing woken).
#include <gtest/gtest.h>

#include <fstream>

#include "TestTypes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::reflect;
using test::LifecycleLog;
using test::Spinner;

namespace {

// Drives ContentLoader with JSON node trees and checks the live scene that results. Good trees go
// through InstantiateText or InstantiateFile, and the tests then read nodes, component fields and
// references back from the returned roots. Bad trees come from a table of texts paired with the
// expected place and problem, each expected to end in a ContentError with the scene as it was
// before. The tests share the active scene and the log returned by LifecycleLog(), so SetUp has to
// register the test types and clear that log before a test body runs.
class ContentLoaderTest : public test::EngineTest {
protected:
    // The base fixture goes first, because the tests use its active scene and dataRoot_.
    // Registration must come before a load, since a tree names its components by registered type
    // name.
    void SetUp() override {
        EngineTest::SetUp();
        test::RegisterTestTypes();
        // Entries from an earlier test would break the exact log comparison and the checks that
        // the log is empty.
        LifecycleLog().clear();
    }
};

// One tree that covers the field kinds and both reference forms. Root refers to Hand and Blink,
// which stand further down in the text, so references can't be resolved while reading from top to
// bottom. The id "blink" is used twice with different results: in "partner" it gives the Blinker
// component on that node, in "waypoints" the node itself. Hand and Second are inactive and both
// carry a component, which makes an unwanted wake visible in the log.
const char* kTree = R"({
  "nodes": [
    { "name": "Root", "tag": "Player", "layer": 5, "position": [1, 2, 3], "euler": [0, 90, 0],
      "scale": [2, 2, 2],
      "components": [
        { "type": "Spinner", "fields": {
            "speed": 4.5, "mode": "Wobble", "label": {"asset": "assets/res/spin.prefab"},
            "tint": [1, 0, 0], "target": {"ref": "Root/Arm/Hand"}, "partner": {"refId": "blink"},
            "waypoints": [{"ref": "Root/Arm"}, null, {"refId": "blink"}], "steps": [1, 2],
            "ray": {"origin": [0, 0, 0], "direction": [0, 0, 1]}, "q": [0, 0, 0, 1] } }
      ],
      "children": [
        { "name": "Arm", "children": [ { "name": "Hand", "active": false,
            "components": [ { "type": "Spinner" } ] } ] },
        { "name": "Blink", "id": "blink", "components": [ { "type": "Blinker", "fields": { "rate": 3 } } ] }
      ] },
    { "name": "Second", "active": false, "components": [ { "type": "Picky", "fields": { "level": 2, "enabled": false } } ] }
  ]
})";

// Loads kTree once and follows it from the nodes to the fields and then the lifecycle log. The
// ASSERT lines stand before the pointers and indexes that depend on them, so a failed load stops
// the test rather than crashing it.
TEST_F(ContentLoaderTest, BuildsTheTreeSetsFieldsAndResolvesReferences) {
    auto roots = ContentLoader::InstantiateText(kTree, "tree.json");
    // The returned vector holds the top-level nodes in file order, so roots[0] is Root and
    // roots[1] is Second. Arm, Hand and Blink are reached through their parent.
    ASSERT_EQ(roots.size(), 2u);
    auto root = roots[0];
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 2);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->localPosition(), Vector3(1, 2, 3));
    // The angle is compared with a tolerance because it passes through floating-point rotation
    // maths, while the position and scale are compared exactly.
    EXPECT_NEAR(root->localEulerAngles().y, 90.0f, 1e-3f);
    // The one-argument Vector3 fills x, y and z, so this equals the file's [2, 2, 2].
    EXPECT_EQ(root->localScale(), Vector3(2));
    // Find takes a path relative to the node it is called on, so the path leaves out "Root". A
    // reference in the file starts at the top-level node and spells the same node "Root/Arm/Hand".
    auto hand = root->Find("Arm/Hand");
    auto blink = root->Find("Blink");
    ASSERT_TRUE(hand && blink);
    EXPECT_FALSE(hand->activeSelf());

    auto spinner = root->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 4.5f);
    EXPECT_EQ(spinner->mode, test::Mode::Wobble);
    // An {"asset": ...} object ends up in a string field as the plain location text.
    EXPECT_EQ(spinner->label, "assets/res/spin.prefab");
    // The file gives three numbers, [1, 0, 0], and the missing alpha becomes 1.
    EXPECT_EQ(spinner->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(spinner->target, hand);
    EXPECT_EQ(spinner->partner, blink->GetComponent<test::Blinker>());
    // A null element keeps its slot: the list has three entries with nullptr in the middle, not
    // two.
    EXPECT_EQ(spinner->waypoints,
              (std::vector<std::shared_ptr<engine::Node>>{root->Find("Arm"), nullptr, blink}));
    EXPECT_EQ(spinner->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(spinner->ray.direction, Vector3(0, 0, 1));
    // The file order is x, y, z, w while the constructor takes w first, so [0, 0, 0, 1] in the
    // file is Quaternion(1, 0, 0, 0), the identity.
    EXPECT_EQ(spinner->q, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(blink->GetComponent<test::Blinker>()->rate, 3);

    auto picky = roots[1]->GetComponent<test::Picky>();
    ASSERT_NE(picky, nullptr);
    EXPECT_EQ(picky->level(), 2);
    // "enabled" is set through the same "fields" object as Picky's "level".
    EXPECT_FALSE(picky->enabled());

    // Fields were all set before the first component woke; inactive nodes stay asleep.
    EXPECT_TRUE(spinner->targetSetAtAwake);
    // The comparison is exact, so it fixes the order too: Awake and OnEnable of Root's component
    // both come before those of Blink's. The Blinker on Blink is logged under the name Spinner.
    // The Spinner on Hand and the Picky on Second must not appear, as their nodes are inactive.
    EXPECT_EQ(LifecycleLog(),
              (std::vector<std::string>{"Awake Spinner@Root", "OnEnable Spinner@Root",
                                        "Awake Spinner@Blink", "OnEnable Spinner@Blink"}));
}

// Both instances are called "T" and sit side by side under one parent, so a reference resolved by
// searching the scene or the parent could pick the wrong twin. "T/Child" starts at the instance's
// own root and doesn't include "Parent".
TEST_F(ContentLoaderTest, EachInstanceUnderAParentRefersToItsOwnNodes) {
    const char* tree = R"({"nodes": [{"name": "T", "components": [{"type": "Spinner",
        "fields": {"target": {"ref": "T/Child"}}}], "children": [{"name": "Child"}]}]})";
    auto parent = engine::Node::Create("Parent");
    auto first = ContentLoader::InstantiateText(tree, "t.json", parent);
    auto second = ContentLoader::InstantiateText(tree, "t.json", parent);
    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(first[0]->parent(), parent.get());
    EXPECT_EQ(first[0]->GetComponent<Spinner>()->target, first[0]->Find("Child"));
    EXPECT_EQ(second[0]->GetComponent<Spinner>()->target, second[0]->Find("Child"));
    // Just "Parent" is a root of the scene. The two instances were created beneath it and add no
    // roots of their own.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 1);

    // The shared_ptr still points to the node after this call, so the next load gets a non-null
    // parent that has been destroyed and has to refuse it.
    engine::Object::DestroyImmediate(parent);
    EXPECT_THROW(ContentLoader::InstantiateText(tree, "t.json", parent), ContentError);
}

TEST_F(ContentLoaderTest, ReadsFilesAndNamesAMissingOne) {
    const auto path = dataRoot_ / "tree.json";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before InstantiateFile opens the path.
    std::ofstream(path) << kTree;
    EXPECT_EQ(ContentLoader::InstantiateFile(path).size(), 2u);
    // Caught by hand rather than with EXPECT_THROW because the message is examined as well. FAIL()
    // is reached when nothing was thrown.
    try {
        ContentLoader::InstantiateFile(dataRoot_ / "missing.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.json: the file does not exist"),
                  std::string::npos)
            << e.what();
    }
}

// Every row starts with a good node holding a component, so a half-way load would show.
std::string WithGoodNodeFirst(const std::string& badNode) {
    // The bad node is the second in the list, which is why places in the rows built with this
    // helper start with nodes[1].
    return R"({"nodes": [{"name": "Good", "components": [{"type": "Spinner"}]}, )" + badNode + "]}";
}

// Nodes nested `depth` levels deep, each the only child of the one above.
std::string Chain(size_t depth) {
    // Chain(2) gives {"nodes": [{"name": "N", "children": [{"name": "N", "children": []}]}]}, so
    // the deepest node also has a children list, an empty one. In JSON nesting, the outer object
    // and array take two levels and each node adds two more. A chain of kMaxDepth + 1 = 129 nodes
    // is therefore 260 levels deep, below the 512 the reader allows, and it is the node limit that
    // refuses it.
    std::string text = R"({"nodes": [)";
    for (size_t i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (size_t i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Gives the place of the deepest node in Chain(depth). The loop starts at 1 because nodes[0]
// already stands for the first level: ChainPlace(3) is nodes[0].children[0].children[0].
std::string ChainPlace(size_t depth) {
    std::string place = "nodes[0]";
    for (size_t i = 1; i < depth; ++i) place += ".children[0]";
    return place;
}

// The accepting side of the limit; the table of bad files holds the chain that is one node longer.
TEST_F(ContentLoaderTest, NodesNestUpToTheLimit) {
    const auto roots = ContentLoader::InstantiateText(Chain(NodeTreePlan::kMaxDepth), "deep.json");
    ASSERT_EQ(roots.size(), 1u);
    // Starts at 1 for the root and grows by one for each step down, so a root without children
    // would count as depth 1.
    size_t depth = 1;
    for (auto node = roots[0]; node->childCount() > 0; ++depth) node = node->GetChild(0);
    EXPECT_EQ(depth, NodeTreePlan::kMaxDepth);
}

// Runs the rows through one loop with the same checks, so a new kind of error needs just a row.
// The message must be the file, then the place if there is one, then text that contains the
// problem.
TEST_F(ContentLoaderTest, BadFilesNameTheFileAndPlaceAndCreateNothing) {
    // The text and place are std::string because some rows build them at run time; the other two
    // members point to literals. The problem is a part of the message, not the whole of it.
    struct Case {
        const char* what;
        std::string text;
        std::string place;
        const char* problem;
    };
    // Syntax and nesting errors are placed by line and column, later ones by a path into the tree.
    // In the array row, {"nodes": takes 10 characters with its space and opens one level, so the
    // 512th '[' is level 513, at column 10 + 512 = 522. In the long chain, the opening takes 11
    // characters and each node 27. Node 256 opens level 513, at column 11 + 255 * 27 + 1 = 6897.
    // Changing the text in front of such an error moves its column.
    const std::vector<Case> cases = {
        {"syntax", "{\"nodes\": [\n  {\"name\": \"A\",,}\n]}", "line 2, column 16", "invalid JSON"},
        {"not an object", "[1, 2]", "", "must be an object"},
        {"no nodes", "{}", "", "has no \"nodes\""},
        {"unknown top key", R"({"nodes": [], "extra": 1})", "extra", "unknown key 'extra'"},
        {"nodes not array", R"({"nodes": {}})", "nodes",
         "expected an array of nodes, got an object"},
        {"no name", WithGoodNodeFirst(R"({"tag": "x"})"), "nodes[1]", "has no \"name\""},
        {"slash in name", WithGoodNodeFirst(R"({"name": "a/b"})"), "nodes[1].name", "hold no '/'"},
        {"unknown node key", WithGoodNodeFirst(R"({"name": "B", "colour": 1})"), "nodes[1].colour",
         "unknown key 'colour'"},
        {"bad position", WithGoodNodeFirst(R"({"name": "B", "position": [1, 2]})"),
         "nodes[1].position", "expected [x, y, z], got an array"},
        {"bad active", WithGoodNodeFirst(R"({"name": "B", "active": 1})"), "nodes[1].active",
         "expected a boolean"},
        {"rotation and euler",
         WithGoodNodeFirst(R"({"name": "B", "rotation": [0,0,0,1], "euler": [0,0,0]})"),
         "nodes[1].euler", "not both"},
        {"unknown type",
         WithGoodNodeFirst(R"({"name": "B", "components": [{"type": "Spinnner"}]})"),
         "nodes[1].components[0].type", "unknown type 'Spinnner'"},
        {"not a component", WithGoodNodeFirst(R"({"name": "B", "components": [{"type": "Node"}]})"),
         "nodes[1].components[0].type", "'Node' is not a component type"},
        {"abstract", WithGoodNodeFirst(R"({"name": "B", "components": [{"type": "Component"}]})"),
         "nodes[1].components[0].type", "cannot be created"},
        {"unknown field",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"sped": 1}}]})"),
         "nodes[1].components[0].fields.sped", "Spinner has no field 'sped'"},
        {"wrong field type",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"speed": "fast"}}]})"),
         "nodes[1].components[0].fields.speed", "expected a number, got a string"},
        {"out of range",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"small": 300}}]})"),
         "nodes[1].components[0].fields.small", "300 is out of range"},
        {"bad list element",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"steps": [1, "x"]}}]})"),
         "nodes[1].components[0].fields.steps[1]", "expected an integer, got a string"},
        {"bad enum name",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"mode": "Fast"}}]})"),
         "nodes[1].components[0].fields.mode", "Mode has no value 'Fast'"},
        {"read-only field",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"version": 4}}]})"),
         "nodes[1].components[0].fields.version", "is read-only"},
        {"static field",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"limit": 4}}]})"),
         "nodes[1].components[0].fields.limit", "is static"},
        {"dangling path",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"target": {"ref": "B/Nope"}}}]})"),
         "nodes[1].components[0].fields.target", "reference 'B/Nope' names no node in this file"},
        {"dangling id",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"waypoints": [{"refId": "x"}]}}]})"),
         "nodes[1].components[0].fields.waypoints[0]", "reference id 'x' names no node"},
        {"no such component",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"partner": {"ref": "B/C"}}}],
                 "children": [{"name": "C"}]})"),
         "nodes[1].components[0].fields.partner", "names a node without a Spinner component"},
        {"bad reference shape",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"target": "B"}}]})"),
         "nodes[1].components[0].fields.target",
         "expected {\"ref\": path}, {\"refId\": id}, {\"asset\": location} or null"},
        {"duplicate id",
         WithGoodNodeFirst(R"({"name": "B", "id": "i", "children": [{"name": "C", "id": "i"}]})"),
         "nodes[1].children[0].id", "the id 'i' is used twice"},
        {"asset outside content",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Spinner", "fields": {"label": {"asset": "../secret"}}}]})"),
         "nodes[1].components[0].fields.label.asset", "bad asset path"},
        // Content is hostile: nothing in it may crash the reader or escape as another error.
        {"nodes nested too deep", Chain(NodeTreePlan::kMaxDepth + 1),
         ChainPlace(NodeTreePlan::kMaxDepth) + ".children", "nodes nest deeper than 128 levels"},
        {"arrays nested too deep", R"({"nodes": )" + std::string(100000, '['), "line 1, column 522",
         "nest deeper than 512 levels"},
        {"thousands of nested nodes", Chain(10000), "line 1, column 6897",
         "nest deeper than 512 levels"},
        {"number out of range", R"({"nodes": [{"name": "A", "position": [1e309, 0, 0]}]})",
         "line 1, column 39", "number overflow parsing '1e309'"},
        // Only the setter knows this one: the tree is built by then and must be taken down again.
        {"setter refuses",
         WithGoodNodeFirst(
             R"({"name": "B", "components": [{"type": "Picky", "fields": {"level": -1}}]})"),
         "nodes[1].components[0].fields.level", "level must not be negative"},
    };
    // Taken once before the loop. The rows share this scene, so a node left behind by one row also
    // fails the rows after it.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const int scenes = engine::SceneManager::sceneCount();
    for (const Case& c : cases) {
        // Adds the row's label to failures in this pass of the loop, since the checks are on the
        // same lines for each row.
        SCOPED_TRACE(c.what);
        // Stays empty when nothing is thrown, so a row that loads also fails the message checks
        // below.
        std::string message;
        try {
            ContentLoader::InstantiateText(c.text, "bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            message = e.what();
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.place(), c.place) << message;
        }
        // The place is followed by a colon only if there is one, so a row without a place expects
        // the problem right after "bad.json: ".
        const std::string start =
            std::string("bad.json: ") + (!c.place.empty() ? c.place + ": " : "");
        // rfind with position 0 can match just at the start, which makes this a test for a prefix.
        EXPECT_EQ(message.rfind(start, 0), 0u) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // The row with the refusing setter matters most here, as its nodes exist before the error
        // occurs.
        EXPECT_EQ(scene->rootCount(), 0);
        EXPECT_EQ(engine::SceneManager::sceneCount(), scenes);
        EXPECT_TRUE(LifecycleLog().empty());
    }
}

}  // namespace
