// The scene root: where its navigation mesh comes from, when it is registered and taken out, who
// releases the load, and the quality switches of its volume and height fog.
#include <gtest/gtest.h>

#include "SceneManagerFixture.h"
#include "assets/scenes/SceneBase.h"
#include "core/quality/QualityConfigManager.h"
#include "environment/ExponentialHeightFogController.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/volume/DepthOfField.h"

namespace stalwyn::test {
namespace {

// A component that has no quality key, put beside the depth of field to show that the switches
// leave other components alone.
class Bloom final : public render::VolumeComponentOf<Bloom> {
public:
    Bloom() : VolumeComponentOf("Bloom") {}
};

// The ending "_P (Clone)" is cut as a whole, so "X_P (Clone)" gives "X". Either half alone stays
// in the name: "X_P" and "X (Clone)" keep their full text, in both the folder and the scene part
// of the location.
TEST(SceneBaseLocationTest, TemplateInstancesShareTheirScenesLocation) {
    struct Case {
        const char* node;
        const char* location;
    } cases[] = {
        {"X_P (Clone)", "Assets/Res/Scene/X/X/NavMesh-Collider"},
        {"X", "Assets/Res/Scene/X/X/NavMesh-Collider"},
        {"X_P", "Assets/Res/Scene/X_P/X_P/NavMesh-Collider"},
        {"X (Clone)", "Assets/Res/Scene/X (Clone)/X (Clone)/NavMesh-Collider"},
    };
    for (const auto& c : cases) EXPECT_EQ(SceneBase::NavMeshLocation(c.node), c.location) << c.node;
}

class SceneBaseTest : public SceneManagerTest {
protected:
    /// A scene root at a pose, created inactive so that its content fields are set before Awake.
    std::shared_ptr<SceneBase> MakeRoot(bool enableNav, const std::string& name = "Town") {
        // rootNode follows the root made last. A test that calls this twice must finish its checks
        // on the first root's node before the second call.
        rootNode = engine::Node::Create(name);
        rootNode->SetActive(false);
        rootNode->setLocalPosition(Vector3(1, 2, 3));
        auto base = rootNode->AddComponent<SceneBase>();
        base->bEnableNav = enableNav;
        return base;
    }

    static std::shared_ptr<nav::NavMeshData> Data() {
        auto data = std::make_shared<nav::NavMeshData>();
        // The first vertex is the origin, so once the mesh is registered, vertex 0 reads directly
        // as the position it was placed at.
        EXPECT_TRUE(data->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
        return data;
    }

    /// A live package handle for the component to own.
    static ResourceLoader::AssetHandlePtr Handle() {
        // The asset behind the handle does not matter here; the tests pass it along with hand-made
        // mesh data and watch IsValid to see when it is released.
        auto handle = ResourceLoader::LoadAssetSync("assets/res/ui/main");
        EXPECT_TRUE(handle && handle->IsValid());
        return handle;
    }

    std::shared_ptr<engine::Node> rootNode;
};

TEST_F(SceneBaseTest, AtCreationItFindsOrAddsASurfaceAndDropsItsBakedData) {
    auto base = MakeRoot(true);
    auto child = engine::Node::Create("Ground", rootNode);
    auto baked = child->AddComponent<nav::NavMeshSurface>();
    baked->navMeshData = Data();
    rootNode->SetActive(true);
    // The surface sits on a child, so the search has to cover descendants and not just the root's
    // own node.
    EXPECT_EQ(base->surface, baked);
    EXPECT_EQ(baked->navMeshData, nullptr);
    EXPECT_EQ(nav::NavMesh::instanceCount(), 0);

    // The second root has no surface below it and navigation switched off, yet it still gets a
    // surface, added on the root node itself.
    auto plain = MakeRoot(false, "Plain");
    rootNode->SetActive(true);
    ASSERT_NE(plain->surface, nullptr);
    EXPECT_EQ(plain->surface->node(), rootNode.get());
}

TEST_F(SceneBaseTest, LoadedDataIsRegisteredAtTheSurfaceWhileEnabledAndLoadedOnlyOnce) {
    auto base = MakeRoot(true);
    rootNode->SetActive(true);
    Step();  // Start: the packaged mesh is not in the sample package, so nothing arrives
    EXPECT_FALSE(base->instance.valid());
    EXPECT_EQ(base->navMeshHandle, nullptr);

    auto handle = Handle();
    // Calling the load callback by hand stands in for a finished load, with data and a handle the
    // test can follow.
    base->OnNavMeshLoaded(Data(), handle);
    ASSERT_TRUE(base->instance.valid());
    const auto triangles = nav::NavMesh::CalculateTriangulation();
    ASSERT_EQ(triangles.vertices.size(), 3u);
    // The origin vertex comes out at (1, 2, 3), the root's position, since the added surface sits
    // on the root.
    EXPECT_EQ(triangles.vertices[0], Vector3(1, 2, 3));

    // Disabling takes the instance out but keeps the data and its handle. The enable registers the
    // same data again, so the handle must still be the first one and valid.
    base->setEnabled(false);
    EXPECT_FALSE(base->instance.valid());
    EXPECT_EQ(nav::NavMesh::instanceCount(), 0);
    base->setEnabled(true);
    EXPECT_TRUE(base->instance.valid());
    EXPECT_EQ(nav::NavMesh::instanceCount(), 1);
    EXPECT_EQ(base->navMeshHandle, handle);
    EXPECT_TRUE(handle->IsValid());

    // Destroying the root ends the ownership: the instance is taken out and the handle that
    // survived the disable is released.
    engine::Object::DestroyImmediate(rootNode);
    EXPECT_EQ(nav::NavMesh::instanceCount(), 0);
    EXPECT_FALSE(handle->IsValid());
}

TEST_F(SceneBaseTest, DataArrivingWhileDisabledWaitsForTheEnable) {
    auto base = MakeRoot(true);
    rootNode->SetActive(true);
    base->setEnabled(false);
    // The load ends while the component is disabled. Registering now would leave a mesh in the
    // navigation world for a disabled root, so the data is held until OnEnable can use it.
    base->OnNavMeshLoaded(Data(), Handle());
    EXPECT_FALSE(base->instance.valid());
    EXPECT_EQ(nav::NavMesh::instanceCount(), 0);
    base->setEnabled(true);
    EXPECT_TRUE(base->instance.valid());
}

TEST_F(SceneBaseTest, ALoadWithNoDataOrNoComponentLeftIsReleasedAtOnce) {
    auto base = MakeRoot(true);
    rootNode->SetActive(true);
    auto empty = Handle();
    // With no data there is nothing to keep the package handle for, so it is released inside the
    // callback and not stored.
    base->OnNavMeshLoaded(nullptr, empty);
    EXPECT_FALSE(empty->IsValid());
    EXPECT_EQ(base->navMeshHandle, nullptr);

    engine::Object::DestroyImmediate(rootNode);
    auto late = Handle();
    // The test's shared pointer keeps the destroyed component's memory, so the callback can still
    // run on it. It must release the handle itself, because the component's destruction has
    // already passed and will not do it later.
    base->OnNavMeshLoaded(Data(), late);
    EXPECT_FALSE(late->IsValid());
    EXPECT_EQ(nav::NavMesh::instanceCount(), 0);
}

TEST_F(SceneBaseTest, WithoutNavigationNothingIsLoadedOrRegistered) {
    auto base = MakeRoot(false);
    rootNode->SetActive(true);
    Step();
    // Even data that does arrive is not registered when bEnableNav is false.
    base->OnNavMeshLoaded(Data(), Handle());
    EXPECT_FALSE(base->instance.valid());
    EXPECT_EQ(nav::NavMesh::instanceCount(), 0);
}

TEST_F(SceneBaseTest, QualityKeysSwitchVolumeComponentsAndTheHeightFogAtEachEnable) {
    struct Case {
        const char* name;
        std::optional<int> depthOfField, heightFog;
        bool dofActive, fogEnabled;
    } cases[] = {
        {"keys at 1", 1, 1, true, true},
        {"keys at 0", 0, 0, false, false},
        {"keys at 2", 2, 2, false, false},
        {"no keys", std::nullopt, std::nullopt, true, true},  // untouched
    };
    // The value 1 switches on; 0 and 2 both switch off, so the test is for equality with 1 and not
    // for non-zero. A missing key leaves the state as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QualityConfigManager& quality = QualityConfigManager::Instance();
        // The config is a singleton that outlives each pass. Without the erase, the "no keys" case
        // would still see the 2s set by the case before it.
        quality.GetAllConfig().erase("DepthOfField");
        quality.GetAllConfig().erase("HeightFog");
        if (c.depthOfField) quality.Set("DepthOfField", *c.depthOfField);
        if (c.heightFog) quality.Set("HeightFog", *c.heightFog);

        auto base = MakeRoot(false);
        // The volume and the fog controller are found by node path, here Controller/A_PP and
        // Light/MixedLight/MaInLight. The spelling of these names, capitals included, is part of
        // the setup, and the nodes must exist before the root is activated.
        auto controller =
            engine::Node::Create("A_PP", engine::Node::Create("Controller", rootNode));
        auto volume = controller->AddComponent<render::Volume>();
        volume->profile = std::make_shared<render::VolumeProfile>();
        auto dof = volume->profile->Add<render::DepthOfField>();
        auto bloom = volume->profile->Add<Bloom>();
        bloom->active = false;
        auto light = engine::Node::Create(
            "MaInLight",
            engine::Node::Create("MixedLight", engine::Node::Create("Light", rootNode)));
        auto fog = light->AddComponent<environment::ExponentialHeightFogController>();

        rootNode->SetActive(true);
        EXPECT_EQ(base->_volumeA_PP, volume);
        EXPECT_EQ(base->_heightFogController, fog);
        EXPECT_EQ(dof->active, c.dofActive);
        EXPECT_EQ(fog->enabled(), c.fogEnabled);
        EXPECT_FALSE(bloom->active);  // not a quality key: keeps its state

        // Applied again at the next enable, after the settings changed.
        dof->active = !c.dofActive;
        base->setEnabled(false);
        base->setEnabled(true);
        // With a key, the enable overwrites the flipped flag with the configured value. Without
        // one the flip stays: in "no keys" the flag goes from true to false and is still false
        // afterwards.
        EXPECT_EQ(dof->active, c.depthOfField ? c.dofActive : !c.dofActive);
        engine::Object::DestroyImmediate(rootNode);
    }
}

}  // namespace
}  // namespace stalwyn::test
