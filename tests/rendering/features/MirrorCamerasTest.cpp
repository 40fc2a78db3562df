// Cameras that draw a mirrored picture: the planar reflection's mirror camera (reflection and
// oblique clip-plane maths against hand-worked numbers, the reflection rendered inside the main
// camera with the winding inverted and height fog off, the near-height nudge, the LOD switch)
// and the left-right flipped camera.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderingLodState.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/GL.h"
#include "rendering/camera/MirrorFlipCamera.h"
#include "rendering/features/FeatureFixture.h"
#include "rendering/features/PlannarReflection.h"

namespace stalwyn::test {
namespace {

using render::RenderOpKind;
using rendering::PlannarReflection;

/// Normalised device depth of a world point seen by a camera.
float NdcDepth(const engine::Camera& camera, Vector3 world) {
    const Vector4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(world, 1.0f);
    return clip.z / clip.w;
}

/// Whether every opaque draw of the buffer ran with the winding inverted (-1: no draw).
int InvertedDraws(const render::CommandBuffer& cmd) {
    int result = -1;
    for (const auto* op : cmd.OfKind(RenderOpKind::DrawRenderers)) {
        if (render::PipelineName(op->name) != "UniversalForward") continue;
        if (result == -1) result = op->flag ? 1 : 0;
        if ((op->flag ? 1 : 0) != result) return 2;  // mixed
    }
    return result;
}

TEST(PlannarReflectionMathTest, TheMirrorMapsPointsAcrossThePlaneAndTheClipPlaneIntoCameraSpace) {
    struct Case {
        Vector3 normal, point, in, out;
    };
    for (const Case& c : {Case{{0, 1, 0}, {0, 2, 0}, {1, 5, 3}, {1, -1, 3}},
                          Case{{0, 0, 1}, {7, 7, 4}, {1, 2, 10}, {1, 2, -2}},
                          Case{{0, 1, 0}, {0, 0, 0}, {4, -3, 1}, {4, 3, 1}}}) {
        const Vector4 mapped = PlannarReflection::ReflectionMatrix(c.normal, c.point) * Vector4(c.in, 1.0f);
        EXPECT_NEAR(glm::distance(Vector3(mapped), c.out), 0.0f, 1e-5f);
    }
    // A camera at (0, 2, 0) looking along +Z, mirrored about y = 0: x -> (x, -y - 2, -z) in camera
    // space, so the plane y = 0 is -b - 2 = 0 there: (0, -1, 0, -2).
    auto node = engine::Node::Create("View");
    node->setPosition({0, 2, 0});
    auto view = node->AddComponent<engine::Camera>();
    const Matrix4x4 w = view->worldToCameraMatrix() * PlannarReflection::ReflectionMatrix({0, 1, 0}, {0, 0, 0});
    const Vector4 plane = PlannarReflection::CameraSpacePlane(w, {0, 1, 0}, {0, 0, 0});
    EXPECT_NEAR(glm::distance(plane, Vector4(0, -1, 0, -2)), 0.0f, 1e-5f);
    engine::Object::DestroyImmediate(node);
}

class MirrorCamerasTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        render::RenderingLodState::Reset();
        cameraNode_->setTag("MainCamera");
        cameraNode_->setPosition({0, 2, 0});
    }
    void TearDown() override {
        render::Shader::DisableKeyword("_ENABLE_HEIGHTFOG");
        render::RenderingLodState::Reset();
        FeatureTest::TearDown();
    }
    std::shared_ptr<engine::Node> Plane(float height) {
        auto plane = engine::Node::Create("Mirror");
        plane->setPosition({0, height, 0});
        plane->AddComponent<render::MeshRenderer>();
        return plane;
    }
    static const render::RenderPipeline::CameraRecord* RecordOf(const engine::Camera* camera) {
        for (const auto& r : render::RenderPipeline::lastFrame())
            if (r.camera == camera) return &r;
        return nullptr;
    }
};

TEST_F(MirrorCamerasTest, TheReflectionRendersInsideTheMainCameraInvertedAndWithoutHeightFog) {
    auto plane = Plane(0.0f);
    auto reflection = plane->AddComponent<PlannarReflection>();
    EXPECT_EQ(reflection->_reflectionRT->width(), 960);
    // The texture is taken when the component is enabled.
    reflection->TexSize = {512, 256};
    reflection->setEnabled(false);
    reflection->setEnabled(true);
    reflection->RenderLayerMask = 1 << 4;
    render::Shader::EnableKeyword("_ENABLE_HEIGHTFOG");
    bool fogDuringReflection = true;
    const auto id = render::RenderPipeline::AddBeginCameraRendering([&fogDuringReflection](engine::Camera& c) {
        if (c.cameraType == engine::Camera::Type::Reflection)
            fogDuringReflection = render::Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG");
    });
    auto other = engine::Node::Create("Other")->AddComponent<engine::Camera>();
    other->depth = 5;
    Step();
    render::RenderPipeline::RemoveCallback(id);

    auto mirror = reflection->_reflectionCamera;
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->node()->name(), "__ReflectCamera__");
    EXPECT_FALSE(mirror->enabled());
    // Rendered once, for the main camera only, into its texture, before the main camera's passes.
    const auto& frame = render::RenderPipeline::lastFrame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].camera, camera_.get());
    EXPECT_EQ(frame[1].camera, mirror.get());
    EXPECT_EQ(frame[2].camera, other.get());
    EXPECT_EQ(frame[1].data.cameraData.cameraType, render::CameraType::Reflection);
    EXPECT_EQ(frame[1].data.cameraData.cullingMask, 1 << 4);
    EXPECT_FALSE(frame[1].data.shadowData.supportsMainLightShadows);
    EXPECT_TRUE(frame[1].data.cameraData.requiresDepthTexture);
    EXPECT_EQ(frame[1].data.cameraData.pixelWidth, 512);
    EXPECT_EQ(render::Shader::GetGlobalTexture("_ReflectionTex"), reflection->_reflectionRT);
    EXPECT_EQ(reflection->_reflectionRT->name(), "__reflectRT__");
    EXPECT_EQ(reflection->_reflectionRT->depth(), 16);
    // The mirror's winding is inverted, everything else draws as usual.
    EXPECT_EQ(InvertedDraws(*frame[1].cmd), 1);
    EXPECT_EQ(InvertedDraws(*frame[0].cmd), 0);
    EXPECT_EQ(InvertedDraws(*frame[2].cmd), 0);
    EXPECT_FALSE(fogDuringReflection);
    EXPECT_TRUE(render::Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));

    // The main camera's lens with the main camera's aspect, and nothing below the mirror: a point
    // on the plane lies on the near plane, one above inside the depth range, one below before it.
    EXPECT_FLOAT_EQ(mirror->aspect(), camera_->aspect());
    EXPECT_NEAR(NdcDepth(*mirror, {0, 0, 5}), -1.0f, 1e-4f);
    EXPECT_GT(NdcDepth(*mirror, {0, 1, 5}), -1.0f);
    EXPECT_LT(NdcDepth(*mirror, {0, 1, 5}), 1.0f);
    EXPECT_LT(NdcDepth(*mirror, {0, -1, 5}), -1.0f);
    // What the mirror sees at (0, -1, 5) is the scene's (0, 1, 5).
    const Vector4 a = mirror->worldToCameraMatrix() * Vector4(0, 1, 5, 1);
    const Vector4 b = camera_->worldToCameraMatrix() * Vector4(0, -1, 5, 1);
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f);

    // Keeping height fog leaves the keyword alone during the reflection.
    reflection->ExcludeHeightFog = false;
    Step();
    EXPECT_TRUE(render::Shader::IsKeywordEnabled("_ENABLE_HEIGHTFOG"));
}

/// A pass a begin-camera callback queues for the camera about to render.
class QueuedPass final : public render::RenderPass {
public:
    QueuedPass() : RenderPass("QueuedForMain", render::RenderPassEvent::AfterRenderingOpaques) {}
    void Execute(render::PipelineRenderer&, render::CommandBuffer& cmd, const render::RenderingData&) override {
        cmd.SetGlobalFloat(render::PipelineId("_Queued"), 1.0f);
    }
};

TEST_F(MirrorCamerasTest, TheReflectionLeavesTheMainCameraItsQueuedPassesAndItsMirroring) {
    // Queued for the main camera before the reflection renders inside its callbacks.
    auto pass = std::make_shared<QueuedPass>();
    const auto id = render::RenderPipeline::AddBeginCameraRendering([pass, this](engine::Camera& c) {
        if (&c == camera_.get()) renderer_->EnqueuePass(pass.get());
    });
    // The flipped main camera inverts the winding before the reflection does.
    cameraNode_->AddComponent<MirrorFlipCamera>();
    auto plane = Plane(0.0f);
    auto reflection = plane->AddComponent<PlannarReflection>();
    Step();
    render::RenderPipeline::RemoveCallback(id);
    const auto* main = RecordOf(camera_.get());
    const auto* mirror = RecordOf(reflection->_reflectionCamera.get());
    ASSERT_TRUE(main && mirror);
    EXPECT_TRUE(HasSample(*main->cmd, "QueuedForMain"));
    EXPECT_FALSE(HasSample(*mirror->cmd, "QueuedForMain"));
    // The reflection puts back the winding it found, not plain culling.
    EXPECT_EQ(InvertedDraws(*mirror->cmd), 1);
    EXPECT_EQ(InvertedDraws(*main->cmd), 1);
}

TEST_F(MirrorCamerasTest, AViewerAtTheMirrorsHeightNudgesTheMirrorUp) {
    struct Case {
        float cameraHeight;
        float planeAfter;
    };
    for (const Case c : {Case{0.0f, 0.001f}, Case{0.00005f, 0.001f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(c.cameraHeight);
        auto plane = Plane(0.0f);
        plane->AddComponent<PlannarReflection>();
        cameraNode_->setPosition({0, c.cameraHeight, 0});
        Step();
        EXPECT_NEAR(plane->position().y, c.planeAfter, 1e-6f);
        engine::Object::DestroyImmediate(plane);
    }
}

TEST_F(MirrorCamerasTest, TheLodSwitchTurnsTheReflectionAndItsHiddenRenderersOnAndOff) {
    render::RenderingLodState::setPlanarReflectionEnabled(false);
    auto plane = Plane(0.0f);
    auto renderer = plane->GetComponent<render::MeshRenderer>();
    auto reflection = plane->AddComponent<PlannarReflection>();
    EXPECT_FALSE(reflection->enabled());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(reflection->_reflectionCamera);
    Step();
    EXPECT_EQ(render::RenderPipeline::lastFrame().size(), 1u);

    render::RenderingLodState::setPlanarReflectionEnabled(true);
    EXPECT_TRUE(reflection->enabled());
    EXPECT_TRUE(renderer->enabled());  // the creation's switch does not hide the floor for good
    Step();
    EXPECT_EQ(render::RenderPipeline::lastFrame().size(), 2u);

    std::weak_ptr<engine::Camera> mirror = reflection->_reflectionCamera;
    const auto texture = reflection->_reflectionRT;
    render::RenderingLodState::setPlanarReflectionEnabled(false);
    EXPECT_FALSE(reflection->enabled());
    EXPECT_TRUE(renderer->enabled());  // later switches move the component only
    EXPECT_TRUE(mirror.expired() || !mirror.lock()->IsAlive());
    EXPECT_FALSE(reflection->_reflectionRT);
    Step();
    EXPECT_EQ(render::RenderPipeline::lastFrame().size(), 1u);
    // The texture went back to the pool: the next enable takes the same one.
    render::RenderingLodState::setPlanarReflectionEnabled(true);
    EXPECT_EQ(reflection->_reflectionRT, texture);

    // Destroyed, it follows the switch no more.
    engine::Object::DestroyImmediate(plane);
    render::RenderingLodState::setPlanarReflectionEnabled(false);
    render::RenderingLodState::setPlanarReflectionEnabled(true);
}

TEST_F(MirrorCamerasTest, TheFlippedCameraMirrorsOnlyTheCameraNamedLikeItsNode) {
    auto flip = cameraNode_->AddComponent<MirrorFlipCamera>();
    auto other = engine::Node::Create("Other")->AddComponent<engine::Camera>();
    other->depth = 5;
    const Matrix4x4 plain = camera_->projectionMatrix();
    Step();
    EXPECT_EQ(InvertedDraws(*FrameOf(*camera_)), 1);
    EXPECT_EQ(InvertedDraws(*FrameOf(*other)), 0);  // any camera's end puts the winding back
    EXPECT_FALSE(render::GL::invertCulling);
    EXPECT_FLOAT_EQ(camera_->projectionMatrix()[0][0], -plain[0][0]);
    EXPECT_FLOAT_EQ(camera_->projectionMatrix()[1][1], plain[1][1]);
    Step();  // the mirroring does not pile up
    EXPECT_FLOAT_EQ(camera_->projectionMatrix()[0][0], -plain[0][0]);

    flip->setEnabled(false);
    EXPECT_EQ(camera_->projectionMatrix(), plain);
    Step();
    EXPECT_EQ(InvertedDraws(*FrameOf(*camera_)), 0);
    // The plain projection follows the lens again.
    camera_->fieldOfView = 40.0f;
    EXPECT_NE(camera_->projectionMatrix(), plain);
}

}  // namespace
}  // namespace stalwyn::test
