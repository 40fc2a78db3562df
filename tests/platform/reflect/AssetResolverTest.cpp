// Object fields named by `{"asset": location}`: the resolver installed from above finds the asset
// while the file is checked, so a missing asset, one of another class, a file naming itself or no
// resolver at all fails the whole file at the field's place, and nothing is created.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "platform/engine/Node.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scene.h"
#include "platform/reflect/AssetResolver.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/RecordBuilder.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::reflect;

namespace {

class Picture : public engine::ScriptableObject {
public:
    Picture() : ScriptableObject("Picture") {}
};
class Sheet : public engine::ScriptableObject {
public:
    Sheet() : ScriptableObject("Sheet") {}
};
/// An asset class that is no registered class, only named for the resolver (as textures are).
class Canvas : public engine::Object {
public:
    Canvas() : Object("Canvas") {}
};

struct Slot {
    using ContentRecord = void;
    std::string name;
    std::shared_ptr<Picture> picture;
};

class Painter : public engine::Component {
public:
    Painter() : Component("Painter") {}
    std::shared_ptr<Picture> picture;
    std::weak_ptr<engine::Object> anything;
    std::vector<std::shared_ptr<Picture>> pictures;
    Slot slot;
    std::shared_ptr<Canvas> canvas;
    std::string path;  // a String field keeps the location
};

void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        EnsureRegistered();
        Class<Picture>("ResolverPicture").Base<engine::Object>();
        Class<Sheet>("ResolverSheet").Base<engine::Object>();
        AssetResolver::NameClass<Canvas>("ResolverCanvas");
        Record<Slot>("ResolverSlot").Field("name", &Slot::name).Field("picture", &Slot::picture);
        Class<Painter>("ResolverPainter")
            .Base<engine::Component>()
            .Field("picture", &Painter::picture)
            .Field("anything", &Painter::anything)
            .Field("pictures", &Painter::pictures)
            .Field("slot", &Painter::slot)
            .Field("canvas", &Painter::canvas)
            .Field("path", &Painter::path);
    });
}

/// A package of three assets; asking for anything else is "no asset".
class AssetResolverTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Register();
        assets_["assets/res/a"] = std::make_shared<Picture>();
        assets_["assets/res/b"] = std::make_shared<Picture>();
        assets_["assets/res/sheet"] = std::make_shared<Sheet>();
        assets_["assets/res/canvas"] = std::make_shared<Canvas>();
        scope_ = std::make_unique<AssetResolver::Scope>(
            [this](const std::string& location,
                   const AssetClass& expected) -> std::shared_ptr<engine::Object> {
                asked_.push_back(location);
                expected_.push_back(expected.name);
                auto it = assets_.find(location);
                if (it == assets_.end()) throw std::runtime_error("no asset '" + location + "'");
                return it->second;
            });
    }
    void TearDown() override {
        scope_.reset();
        assets_.clear();
        EngineTest::TearDown();
    }

    static std::string Painting(const std::string& fields) {
        return R"({"nodes": [{"name": "P", "components": [{"type": "ResolverPainter", "fields": )" +
               fields + "}]}]}";
    }

    std::map<std::string, std::shared_ptr<engine::Object>> assets_;
    std::vector<std::string> asked_;
    std::vector<std::string> expected_;  // the class each ask expected
    std::unique_ptr<AssetResolver::Scope> scope_;
};

TEST_F(AssetResolverTest, ObjectFieldsListsAndRecordsGetTheAssetWhileStringsKeepTheLocation) {
    const auto plan = NodeTreePlan::Parse(
        Painting(R"({"picture": {"asset": "assets/res/a"}, "anything": {"asset": "assets/res/sheet"},
            "pictures": [{"asset": "assets/res/b"}, null, {"asset": "assets/res/a"}],
            "slot": {"name": "s", "picture": {"asset": "assets/res/b"}},
            "canvas": {"asset": "assets/res/canvas"}, "path": {"asset": "assets/res/a"}})"),
        "painter.json");
    // Resolved once, while checking: instances share the plan's assets.
    EXPECT_EQ(expected_, (std::vector<std::string>{"", "ResolverCanvas", "ResolverPicture", "ResolverPicture",
                                                   "ResolverPicture", "ResolverPicture"}));
    for (int copy = 0; copy < 2; ++copy) {
        auto roots = ContentLoader::Instantiate(plan);
        auto painter = roots.at(0)->GetComponent<Painter>();
        ASSERT_NE(painter, nullptr);
        EXPECT_EQ(painter->picture, assets_["assets/res/a"]);
        EXPECT_EQ(painter->anything.lock(), assets_["assets/res/sheet"]);
        EXPECT_EQ(painter->pictures, (std::vector<std::shared_ptr<Picture>>{
                                         std::static_pointer_cast<Picture>(assets_["assets/res/b"]),
                                         nullptr,
                                         std::static_pointer_cast<Picture>(assets_["assets/res/a"])}));
        EXPECT_EQ(painter->slot.picture, assets_["assets/res/b"]);
        EXPECT_EQ(painter->canvas, assets_["assets/res/canvas"]);
        EXPECT_EQ(painter->path, "assets/res/a");
    }
    EXPECT_EQ(asked_.size(), 6u);
}

TEST_F(AssetResolverTest, AnAssetThatCannotBeHadFailsTheFileAtItsPlace) {
    struct Case {
        const char* what;
        std::string fields;
        std::string place;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"missing", R"({"picture": {"asset": "assets/res/none"}})", "fields.picture.asset",
         "no asset 'assets/res/none'"},
        {"wrong class", R"({"picture": {"asset": "assets/res/sheet"}})", "fields.picture.asset",
         "expected ResolverPicture, got ResolverSheet"},
        {"wrong named class", R"({"canvas": {"asset": "assets/res/sheet"}})", "fields.canvas.asset",
         "expected ResolverCanvas, got ResolverSheet"},
        {"named class where a registered one is expected", R"({"picture": {"asset": "assets/res/canvas"}})",
         "fields.picture.asset", "expected ResolverPicture, got ResolverCanvas"},
        {"wrong class in a list", R"({"pictures": [{"asset": "assets/res/a"}, {"asset": "assets/res/sheet"}]})",
         "fields.pictures[1].asset", "expected ResolverPicture, got ResolverSheet"},
        {"wrong class in a record", R"({"slot": {"picture": {"asset": "assets/res/sheet"}}})",
         "fields.slot.picture.asset", "expected ResolverPicture, got ResolverSheet"},
        {"outside the content", R"({"picture": {"asset": "../a"}})", "fields.picture.asset",
         "bad asset path '../a'"},
        {"not a string", R"({"picture": {"asset": 3}})", "fields.picture.asset",
         "expected a string, got an integer"},
        {"itself", R"({"picture": {"asset": "assets/res/self"}})", "fields.picture.asset",
         "asset 'assets/res/self' names the file that names it"},
    };
    const int roots = engine::SceneManager::GetActiveScene()->rootCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ContentLoader::InstantiateText(Painting(c.fields), "assets/res/self");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "assets/res/self");
            EXPECT_EQ(e.place(), "nodes[0].components[0]." + c.place) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), roots);
    }
}

TEST_F(AssetResolverTest, AssetsNamingAssetsAreBoundedAndMayNotNameTheirOwnChain) {
    // Each asset is itself a file naming the next: a loop through another file is refused where
    // it closes, a long chain where it gets too deep.
    std::map<std::string, std::string> files;
    for (size_t i = 0; i <= AssetResolver::kMaxChain + 1; ++i)
        files["assets/res/f" + std::to_string(i)] =
            Painting(R"({"anything": {"asset": "assets/res/f)" + std::to_string(i + 1) + "\"}}");
    files["assets/res/loop"] = Painting(R"({"anything": {"asset": "assets/res/start"}})");
    files["assets/res/start"] = Painting(R"({"anything": {"asset": "assets/res/loop"}})");
    std::vector<std::shared_ptr<NodeTreePlan>> plans;
    AssetResolver::Scope nested([&](const std::string& location, const AssetClass&) {
        auto it = files.find(location);
        if (it == files.end()) return std::shared_ptr<engine::Object>(std::make_shared<Picture>());
        plans.push_back(std::make_shared<NodeTreePlan>(NodeTreePlan::Parse(it->second, location)));
        return std::shared_ptr<engine::Object>(std::make_shared<Sheet>());
    });
    try {
        (void)NodeTreePlan::Parse(files["assets/res/start"], "assets/res/start");
        ADD_FAILURE() << "a loop loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("asset 'assets/res/start' names the file that names it"),
                  std::string::npos)
            << e.what();
    }
    try {
        (void)NodeTreePlan::Parse(files["assets/res/f0"], "assets/res/f0");
        ADD_FAILURE() << "a chain deeper than the bound loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("assets name assets deeper than 8 levels"),
                  std::string::npos)
            << e.what();
    }
    // Within the bound it reads.
    EXPECT_NO_THROW((void)NodeTreePlan::Parse(files["assets/res/f3"], "assets/res/f3"));
}

TEST(AssetResolverWithout, AFileNamingAnAssetSaysNoResolverIsInstalled) {
    Register();
    AssetResolver::Scope none(nullptr);
    try {
        (void)NodeTreePlan::Parse(
            R"({"nodes": [{"name": "P", "components": [{"type": "ResolverPainter", "fields": {"picture": {"asset": "assets/res/a"}}}]}]})",
            "p.json");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.place(), "nodes[0].components[0].fields.picture.asset");
        EXPECT_NE(std::string(e.what()).find("no asset resolver is installed"), std::string::npos)
            << e.what();
    }
}

}  // namespace
