// Render-texture demand from what is on screen: culling behaviours register their spheres with
// the culling manager, whose culling group moves the requirement counters as they come into and
// out of view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/culling/CullingGroup.h"
#include "rendering/pipeline/RenderTextureCulling.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using Mode = RenderTextureCullingBehaviour::Mode;

// Follows demand from scene objects to the requirement counters. Object() builds a node with
// renderers and a culling behaviour, Init() hands the manager the shader table, and Frame()
// evaluates the culling groups before the components update. A visible object adds the flags of
// its listed shaders to the counters, and takes them back when it leaves the view or is destroyed.
// Objects may exist before Init(), in which case they register when it runs. Both managers and the
// culling groups are process-wide, so they are cleared around the tests.
class RenderTextureCullingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
        RenderTextureCullingManager::Instance().Reset();
        RenderTextureRequireManager::Instance().Reset();
        table_ = std::make_shared<RenderTextureRequiredAsset>("Table");
        // Two shaders with different flags, so a test can tell whose demand moved. Names not
        // listed here, such as "Game/Rock", need nothing.
        table_->renderTextureRequiredMap = {{"Game/Water", "", OpaqueTexture, false},
                                            {"Game/SoftParticle", "", DepthTexture, true}};
        cameraNode_ = engine::Node::Create("Main Camera");
        // The culling group finds its camera through this tag; the camera test relies on it when
        // it brings in a replacement.
        cameraNode_->setTag("MainCamera");
        cameraNode_->AddComponent<engine::Camera>();  // at the origin, looking down +Z
    }
    void TearDown() override {
        // Managers and groups outlive the fixture, so they are emptied here as well and leave
        // nothing for the next test.
        RenderTextureCullingManager::Instance().Reset();
        RenderTextureRequireManager::Instance().Reset();
        render::CullingGroup::DisposeAll();
        // The callback captures the fixture and writes to its console vector, so it may not
        // outlive it.
        engine::Console::Unsubscribe(consoleId_);
        EngineTest::TearDown();
    }
    // Not called from SetUp, because several tests need objects that exist before the manager
    // starts.
    void Init() { RenderTextureCullingManager::Instance().Init(table_); }
    /// A scene object with one renderer per shader, set up before it wakes.
    std::shared_ptr<RenderTextureCullingBehaviour> Object(Vector3 at, Mode mode, std::vector<std::string> shaders) {
        auto node = engine::Node::Create("Object");
        // Kept off until the renderers and the mode are in place, since the behaviour reads them
        // when it wakes.
        node->SetActive(false);
        node->setPosition(at);
        for (const auto& shader : shaders) {
            auto child = engine::Node::Create("Renderer");
            child->SetParent(node);
            child->setPosition(at);
            child->AddComponent<render::MeshRenderer>()->setSharedMaterial(std::make_shared<render::Material>(shader));
        }
        auto behaviour = node->AddComponent<RenderTextureCullingBehaviour>();
        behaviour->_Mode = mode;
        node->SetActive(true);
        // Holds a reference for the length of the test, even for nodes that a test destroys.
        nodes_.push_back(node);
        return behaviour;
    }
    /// One frame: the culling groups, then the components' update.
    void Frame() {
        // Visibility is settled before the components update. A sphere or camera changed during
        // the update therefore counts from the next frame's evaluation.
        render::CullingGroup::EvaluateAll();
        Step();
    }
    // A const view: the tests read the counters but leave changing them to the culling code.
    static const RenderTextureRequireManager& Counters() { return RenderTextureRequireManager::Instance(); }

    std::vector<std::string> console;
    engine::Console::SubscriptionId consoleId_ = 0;
    std::shared_ptr<RenderTextureRequiredAsset> table_;
    std::shared_ptr<engine::Node> cameraNode_;
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(RenderTextureCullingTest, TheOpaqueTextureStaysWantedWhileOneOfItsObjectsIsInView) {
    Init();
    auto near = Object({0, 0, 10}, Mode::Static, {"Game/Water"});
    auto far = Object({0, 0, 20}, Mode::Static, {"Game/Water"});
    EXPECT_FALSE(Counters().useOpaqueTexture());  // registered invisible
    Frame();
    // The counter is per object, not a flag: two visible objects make 2, so one can leave without
    // ending the demand.
    EXPECT_EQ(Counters().opaqueCount(), 2);
    EXPECT_TRUE(near->visible() && far->visible());

    cameraNode_->setPosition({0, 0, 15});  // the near one is behind now
    Frame();
    // The camera at 15 looks down +Z: the object at 10 drops out and the one at 20 stays, so 2
    // goes to 1.
    EXPECT_EQ(Counters().opaqueCount(), 1);
    EXPECT_TRUE(Counters().useOpaqueTexture());
    EXPECT_FALSE(near->visible());

    // Both objects are behind the camera now and the count returns to 0. The depth counter never
    // moved, as the water shader asks only for the opaque texture.
    cameraNode_->setPosition({0, 0, 30});
    Frame();
    EXPECT_FALSE(Counters().useOpaqueTexture());
    EXPECT_FALSE(Counters().useDepthTexture());
}

TEST_F(RenderTextureCullingTest, DestroyingTakesBackOnlyTheDemandOfAVisibleObject) {
    Init();
    auto seen = Object({0, 0, 10}, Mode::Static, {"Game/Water", "Game/SoftParticle"});
    auto behind = Object({0, 0, -10}, Mode::Static, {"Game/Water"});
    // The flags of an object's renderers are merged into one value.
    EXPECT_EQ(seen->renderTextureRequired(), OpaqueTexture | DepthTexture);
    Frame();
    ASSERT_EQ(Counters().opaqueCount(), 1);
    // This object was never in view and added nothing. Taking its flags back anyway would drop the
    // count to 0 while the other object still needs the texture.
    engine::Object::DestroyImmediate(behind->nodeShared());
    EXPECT_EQ(Counters().opaqueCount(), 1);
    // The manager counts registered spheres whether visible or not, so this goes from 2 to 1
    // although the demand is unchanged.
    EXPECT_EQ(RenderTextureCullingManager::Instance().cullingRefCount(), 1);
    engine::Object::DestroyImmediate(seen->nodeShared());
    EXPECT_EQ(Counters().opaqueCount(), 0);
    EXPECT_EQ(Counters().depthCount(), 0);
    // The last sphere gone, the culling group goes with it.
    EXPECT_FALSE(RenderTextureCullingManager::Instance().hasCullingGroup());
    EXPECT_EQ(render::CullingGroup::liveGroups(), 0u);
}

TEST_F(RenderTextureCullingTest, ObjectsMadeBeforeThePipelineStartsRegisterWhenItDoes) {
    auto early = Object({0, 0, 10}, Mode::Static, {"Game/Water"});
    auto gone = Object({0, 0, 12}, Mode::Static, {"Game/Water"});
    engine::Object::DestroyImmediate(gone->nodeShared());  // its queued start is skipped
    // Nothing registers before Init(); the objects wait in a queue.
    EXPECT_EQ(RenderTextureCullingManager::Instance().cullingRefCount(), 0);
    Init();
    // The queue held two objects, and only the one still alive is registered.
    EXPECT_EQ(RenderTextureCullingManager::Instance().cullingRefCount(), 1);
    Frame();
    EXPECT_TRUE(early->visible());
    EXPECT_EQ(Counters().opaqueCount(), 1);

    // A second call is refused with a message.
    Init();
    EXPECT_EQ(console.back(), "CullingManager has been inited!");
}

TEST_F(RenderTextureCullingTest, WithoutATableEveryObjectNeedsNothing) {
    auto early = Object({0, 0, 10}, Mode::Static, {"Game/Water"});
    // The object is already waiting when the manager starts without a table.
    RenderTextureCullingManager::Instance().Init(nullptr);
    EXPECT_EQ(console.back(), "Please set renderTextureRequiredByShader asset");
    Frame();
    // The object is straight ahead of the camera, so the zero count comes from its empty flags and
    // not from culling.
    EXPECT_EQ(early->renderTextureRequired(), None);
    EXPECT_EQ(Counters().opaqueCount(), 0);
}

TEST_F(RenderTextureCullingTest, ADynamicObjectKeepsFindingTheSphereItRegisteredAsItMoves) {
    Init();
    auto node = engine::Node::Create("Dynamic");
    node->SetActive(false);
    // Two listed renderers at different depths, so the sphere has a size and its centre lies at
    // neither of them.
    for (float z : {10.0f, 14.0f}) {
        auto child = engine::Node::Create("Renderer");
        child->SetParent(node);
        child->setPosition({0, 0, z});
        child->AddComponent<render::MeshRenderer>()->setSharedMaterial(std::make_shared<render::Material>("Game/Water"));
    }
    auto unlisted = engine::Node::Create("Unlisted");
    unlisted->SetParent(node);
    // Far off on purpose: if this renderer were included, the span would run from 10 to 100, with
    // centre 55 and radius 45.
    unlisted->setPosition({0, 0, 100});
    unlisted->AddComponent<render::MeshRenderer>()->setSharedMaterial(std::make_shared<render::Material>("Game/Rock"));
    auto dynamic = node->AddComponent<RenderTextureCullingBehaviour>();
    dynamic->_Mode = Mode::Dynamic;
    node->SetActive(true);
    // Around the listed renderers only, not reaching back to the origin.
    EXPECT_EQ(dynamic->boundingSphere(), (BoundingSphere{{0, 0, 12}, 2}));
    Frame();
    EXPECT_TRUE(dynamic->visible());

    // Moves the renderer from 10 to 6, so the span becomes 6 to 14, with centre 10 and radius 4.
    node->children().front()->setPosition({0, 0, 6});
    Frame();
    EXPECT_EQ(dynamic->boundingSphere(), (BoundingSphere{{0, 0, 10}, 4}));
    EXPECT_TRUE(dynamic->visible());
    engine::Object::DestroyImmediate(node);
    // The sphere has changed since it was registered, so a clean count and a released group show
    // that the removal still found its entry.
    EXPECT_EQ(Counters().opaqueCount(), 0);
    EXPECT_FALSE(RenderTextureCullingManager::Instance().hasCullingGroup());
}

TEST_F(RenderTextureCullingTest, AlwaysObjectsCountWhileEnabledWithoutASphere) {
    // Behind the camera, so any demand it makes cannot come from being seen.
    auto early = Object({0, 0, -10}, Mode::Always, {"Game/SoftParticle"});
    Init();
    EXPECT_EQ(Counters().depthCount(), 1);  // once, and not culled
    // No sphere is registered for this mode, so the culling group has no part in its demand.
    EXPECT_EQ(RenderTextureCullingManager::Instance().cullingRefCount(), 0);
    auto late = Object({0, 0, -10}, Mode::Always, {"Game/SoftParticle"});
    // With the manager already running the demand is added at once, with no frame in between.
    EXPECT_EQ(Counters().depthCount(), 2);
    // Disabling takes the demand back just as destroying does.
    late->setEnabled(false);
    EXPECT_EQ(Counters().depthCount(), 1);
    Frame();
    EXPECT_TRUE(early->visible());
    EXPECT_FALSE(late->visible());
    engine::Object::DestroyImmediate(early->nodeShared());
    EXPECT_EQ(Counters().depthCount(), 0);
}

TEST_F(RenderTextureCullingTest, TwoObjectsWithOneSphereEachCountAndTakeBackTheirOwn) {
    Init();
    auto a = Object({0, 0, 10}, Mode::Static, {"Game/Water"});
    // Position and shader are the same as for the first, so the spheres are equal in value and
    // cannot serve to tell the objects apart.
    auto b = Object({0, 0, 10}, Mode::Static, {"Game/Water"});
    Frame();
    EXPECT_EQ(Counters().opaqueCount(), 2);
    engine::Object::DestroyImmediate(a->nodeShared());
    // Evaluates once more after the removal, to show that the remaining object keeps its own state
    // and its count of 1.
    Frame();
    EXPECT_EQ(Counters().opaqueCount(), 1);
    EXPECT_TRUE(b->visible());
}

TEST_F(RenderTextureCullingTest, TheGroupFollowsTheMainCameraWhenItsCameraIsGone) {
    Init();
    auto seen = Object({0, 0, 10}, Mode::Static, {"Game/Water"});
    Frame();
    ASSERT_EQ(Counters().opaqueCount(), 1);
    engine::Object::DestroyImmediate(cameraNode_);
    Frame();  // nothing sees it
    // Losing the camera counts as leaving the view, so the demand is taken back and does not hang
    // on.
    EXPECT_EQ(Counters().opaqueCount(), 0);
    auto next = engine::Node::Create("Main Camera 2");
    next->setTag("MainCamera");
    next->AddComponent<engine::Camera>();
    Frame();  // the behaviour's update points the group at the new main camera
    // The first frame evaluates before the update has found the new camera, so the object only
    // becomes visible in this second one.
    Frame();
    EXPECT_EQ(Counters().opaqueCount(), 1);
    EXPECT_TRUE(seen->visible());
}

}  // namespace
}  // namespace stalwyn::test
