// Every camera gets its environment when it begins rendering: the chosen source's values, or the
// defaults; rain and snow cameras get a weather-mask renderer that keeps and gives back its
// textures, and the manager's hold on the pipeline follows its features.
#include <gtest/gtest.h>

#include <functional>

#include "environment/EnvTestSupport.h"
#include "environment/core/CameraRig.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/scene/SimpleEnvParams.h"
#include "platform/render/Shader.h"
#include "platform/weather/RenderContext.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace environment;
using render::Shader;

class WeatherMaskMgrTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Shader::ClearGlobals();
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        rig = std::make_unique<CameraRig>();
    }
    void TearDown() override {
        rig.reset();
        for (auto& n : nodes)
            if (n->IsAlive()) engine::Object::DestroyImmediate(n);
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EngineTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Source(const char* name, int layer) {
        auto node = engine::Node::Create(name);
        node->setLayer(layer);
        nodes.push_back(node);
        return node->AddComponent<T>();
    }
    WeatherMaskMgr& mgr() { return WeatherMaskMgr::Instance(); }

    std::unique_ptr<CameraRig> rig;
    std::vector<std::shared_ptr<engine::Node>> nodes;
};

TEST_F(WeatherMaskMgrTest, ACameraWithoutASourceGetsTheDefaultsAndNoMask) {
    Shader::SetGlobalFloat("_WeatherMaskOn", 1.0f);
    Shader::EnableKeyword("WEATHER_RAIN_ON");
    Step();
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalSceneColor"), Vector4(1, 1, 1, 1));
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalFarFogParams"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(Shader::GetGlobalFloat("_WeatherMaskOn"), 0.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("WEATHER_RAIN_ON"));
    EXPECT_EQ(mgr().rendererCount(), 0u);

    // An overlay camera gets no source either.
    auto simple = Source<SimpleEnvParams>("simple", 0);
    simple->m_envColor.m_SceneColor = {0.5f, 0.5f, 0.5f, 1};
    rig->camera->renderType = engine::Camera::RenderType::Overlay;
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), nullptr);
    EXPECT_EQ(mgr().SelectDriverByCamera(nullptr), nullptr);
}

// After idle frames every input still reaches the globals on the next frame: what another writer
// overwrote, a source coming or going, a source's values, the camera's volume layers.
TEST_F(WeatherMaskMgrTest, TheGlobalsFollowEveryChangeAfterIdleFrames) {
    const Vector4 kDefaultScene(1, 1, 1, 1);
    std::shared_ptr<SimpleEnvParams> simple;
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector4 sceneColor;
    };
    const Case cases[] = {
        {"another writer overwrote the defaults",
         [] {
             Shader::SetGlobalVector("_GlobalSceneColor", Vector4(0.0f));
             Shader::SetGlobalVector("_GlobalFarFogParams", Vector4(9.0f));
             Shader::SetGlobalFloat("_WeatherMaskOn", 1.0f);
             Shader::EnableKeyword("WEATHER_SNOW_ON");
         },
         kDefaultScene},
        {"a source registers",
         [&] {
             simple = Source<SimpleEnvParams>("simple", 0);
             simple->m_envColor.m_SceneColor = {0.5f, 0.5f, 0.5f, 1};
         },
         Vector4(0.5f, 0.5f, 0.5f, 1)},
        {"the source's values change", [&] { simple->m_envColor.m_SceneColor = {0.25f, 0.25f, 0.25f, 1}; },
         Vector4(0.25f, 0.25f, 0.25f, 1)},
        {"the camera's volume layers leave the source out", [&] { rig->camera->volumeLayerMask = 1 << 3; },
         kDefaultScene},
        {"another writer overwrote them again",
         [] {
             Shader::SetGlobalVector("_GlobalSceneColor", Vector4(0.0f));
             Shader::EnableKeyword("WEATHER_SNOW_ON");
         },
         kDefaultScene},
        {"the camera's volume layers take the source back", [&] { rig->camera->volumeLayerMask = 1; },
         Vector4(0.25f, 0.25f, 0.25f, 1)},
        {"the source goes", [&] { engine::Object::DestroyImmediate(nodes.back()); }, kDefaultScene},
    };
    Step();
    const long long perFrame = [&] {
        const long long before = render::RenderContext::executedCount();
        Step();
        return render::RenderContext::executedCount() - before;
    }();
    ASSERT_GT(perFrame, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Step(3);  // idle frames
        c.change();
        const long long before = render::RenderContext::executedCount();
        Step();
        EXPECT_EQ(render::RenderContext::executedCount() - before, perFrame);  // one apply per camera
        EXPECT_EQ(Shader::GetGlobalVector("_GlobalSceneColor"), c.sceneColor);
        if (c.sceneColor == kDefaultScene) {
            EXPECT_EQ(Shader::GetGlobalVector("_GlobalFarFogParams"), Vector4(0, 1, 0, 0));
        }
        EXPECT_EQ(Shader::GetGlobalFloat("_WeatherMaskOn"), 0.0f);
        EXPECT_FALSE(Shader::IsKeywordEnabled("WEATHER_SNOW_ON"));
        EXPECT_EQ(render::CommandBufferPool::outstanding(), 0u);
    }
}

TEST_F(WeatherMaskMgrTest, LayerZeroWinsAndTheEnvironmentDriverWinsOnLayerZero) {
    rig->camera->volumeLayerMask = (1 << 0) | (1 << 5);
    auto driver = Source<EnvironmentDriver>("driver5", 5);
    auto simple = Source<SimpleEnvParams>("simple0", 0);
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), simple.get());
    auto driver0 = Source<EnvironmentDriver>("driver0", 0);
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), driver0.get());
    auto simpleLater = Source<SimpleEnvParams>("simpleLater", 0);
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), driver0.get());

    // Outside the camera's volume layers a source is never chosen.
    rig->camera->volumeLayerMask = 1 << 7;
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), nullptr);
    rig->camera->volumeLayerMask = 1 << 5;
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), driver.get());
    // A destroyed source is skipped.
    engine::Object::DestroyImmediate(driver);
    EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), nullptr);
}

TEST_F(WeatherMaskMgrTest, DustIsAppliedWithoutAMaskAndRainGetsOneThatIdlesItsTexturesAway) {
    auto driver = Source<EnvironmentDriver>("driver", 0);
    EnvironmentGlobals::MainWeatherType = EnvironmentType::Dust;
    Step();
    EXPECT_EQ(mgr().rendererCount(), 0u);
    EXPECT_EQ(Shader::GetGlobalVector("_GlobalFogParams"), Vector4(0.0f));  // the driver's fog, not yet blended

    EnvironmentGlobals::MainWeatherType = EnvironmentType::Rain;
    Step();
    ASSERT_EQ(mgr().rendererCount(), 1u);
    WeatherMaskRenderer* r = mgr().GetRender(rig->camera.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lastDrawn(), (std::array<int, 4>{2, 1, 0, -1}));  // all slices, the largest first
    EXPECT_EQ(r->cullingCount(), 1);
    EXPECT_EQ(Shader::GetGlobalFloat("_WeatherMaskOn"), 0.0f);  // off again after the camera
    ASSERT_NE(r->maskTexture(), nullptr);

    EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
    Step(40);  // 0.66 s without the mask
    EXPECT_EQ(r->maskTexture(), nullptr);
    EXPECT_EQ(mgr().rendererCount(), 1u);  // the entry and its mask camera stay
    EXPECT_NE(r->maskCameraNode(), nullptr);

    EnvironmentGlobals::MainWeatherType = EnvironmentType::Snow;
    const long long cullings = r->cullingCount();
    Step();
    EXPECT_EQ(r->lastDrawn(), (std::array<int, 4>{2, 1, 0, -1}));  // new textures: every slice again
    EXPECT_EQ(r->cullingCount(), cullings + 1);

    // A destroyed camera's entry and mask camera are gone at the end of the frame.
    auto maskCamera = r->maskCameraNode();
    engine::Object::DestroyImmediate(rig->node);
    Step();
    EXPECT_EQ(mgr().rendererCount(), 0u);
    EXPECT_FALSE(maskCamera->IsAlive());
}

TEST_F(WeatherMaskMgrTest, TheHoldOnThePipelineFollowsTheFeatures) {
    EXPECT_TRUE(mgr().initialised());
    // A feature made again while the old one still stands, then the old one disposed.
    auto second = std::make_shared<EnvironmentRendererFeature>();
    second->Create();
    second->Create();  // re-created: still one hold
    rig->feature->Dispose();
    EXPECT_TRUE(mgr().initialised());
    second->Dispose();
    EXPECT_FALSE(mgr().initialised());
    rig->feature->Create();
    rig->feature->Create();
    EXPECT_TRUE(mgr().initialised());
    const long long executed = render::RenderContext::executedCount();
    Step();
    EXPECT_EQ(render::RenderContext::executedCount(), executed + 1);  // one begin-camera, not two
    EXPECT_EQ(render::CommandBufferPool::outstanding(), 0u);
}

TEST_F(WeatherMaskMgrTest, ASourceAskingToForceRedrawsEverySlice) {
    class Forcing : public SimpleEnvParams {
    public:
        float force = 0.0f;
        WeatherMaskData GetWeatherMaskData() override {
            WeatherMaskData d;
            d.enable = true;
            d.forceUpdateTime = force;
            return d;
        }
    };
    auto src = Source<Forcing>("forcing", 0);
    Step();
    auto* r = mgr().GetRender(rig->camera.get());
    ASSERT_NE(r, nullptr);
    Step();
    EXPECT_EQ(r->lastDrawn()[0], -1);  // nothing due
    src->force = 1e9f;
    Step();
    EXPECT_EQ(r->lastDrawn(), (std::array<int, 4>{2, 1, 0, -1}));
}

/// A simple source that asks for the weather mask, as the scene's system does in rain.
class MaskSource : public SimpleEnvParams {
public:
    WeatherMaskData GetWeatherMaskData() override {
        WeatherMaskData d;
        d.enable = true;
        return d;
    }
};

// Only base game cameras (in their volume layers) and the scene view (every layer) get a source
// and a mask; overlays, previews and reflections get the defaults and no renderer.
TEST_F(WeatherMaskMgrTest, CamerasGetASourceAndAMaskByTheirType) {
    using Type = engine::Camera::Type;
    auto src = Source<MaskSource>("rain", 3);
    src->m_envColor.m_SceneColor = {0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* what;
        Type type;
        engine::Camera::RenderType renderType;
        int volumeLayers;
        bool gets, eligible;
    };
    const Case cases[] = {
        {"a base game camera in the source's layer", Type::Game, engine::Camera::RenderType::Base, 1 << 3, true, true},
        {"a base game camera outside it", Type::Game, engine::Camera::RenderType::Base, 1 << 4, false, true},
        {"the scene view, whatever its volume layers", Type::SceneView, engine::Camera::RenderType::Base, 1 << 4, true,
         true},
        {"a reflection camera", Type::Reflection, engine::Camera::RenderType::Base, 1 << 3, false, false},
        {"a preview camera", Type::Preview, engine::Camera::RenderType::Base, 1 << 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig->camera->cameraType = c.type;
        rig->camera->renderType = c.renderType;
        rig->camera->volumeLayerMask = c.volumeLayers;
        EXPECT_EQ(mgr().SelectDriverByCamera(rig->camera.get()), c.gets ? src.get() : nullptr);
        Shader::SetGlobalVector("_GlobalSceneColor", Vector4(0.0f));
        Step();
        EXPECT_EQ(Shader::GetGlobalVector("_GlobalSceneColor"), c.gets ? Vector4(0.5f, 0.5f, 0.5f, 1) : Vector4(1, 1, 1, 1));
        EXPECT_EQ(mgr().GetRender(rig->camera.get()) != nullptr, c.gets);
        EXPECT_EQ(mgr().CheckAndCreateOrGetRenderer(rig->camera.get(), true) >= 0, c.eligible);
        mgr().Reset();
        mgr().Init();
        mgr().EnableDriver(src);
    }
}

// Each slice's depth draw looks through the slice's own view and projection and draws the
// weather occluders only.
TEST_F(WeatherMaskMgrTest, EachSliceDrawsTheOccludersThroughItsOwnViewAndProjection) {
    Source<MaskSource>("rain", 0);
    rig->node->setPosition(Vector3(37, 12, -90));
    std::vector<render::CommandBuffer> seen;
    render::RenderContext::SetObserver([&](const render::CommandBuffer& cmd) {
        if (!cmd.OfKind(render::RenderOpKind::DrawRenderers).empty()) seen.push_back(cmd);
    });
    Step();
    render::RenderContext::SetObserver(nullptr);
    WeatherMaskRenderer* r = mgr().GetRender(rig->camera.get());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    const render::CommandBuffer& cmd = seen.front();
    EXPECT_TRUE(cmd.OfKind(render::RenderOpKind::SetViewProjection).empty());  // not the camera's own
    const auto matrices = cmd.OfKind(render::RenderOpKind::SetViewProjectionMatrices);
    const auto draws = cmd.OfKind(render::RenderOpKind::DrawRenderers);
    ASSERT_EQ(matrices.size(), 3u);
    ASSERT_EQ(draws.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        const int slice = 2 - static_cast<int>(k);  // the largest first
        SCOPED_TRACE(slice);
        const auto [view, projection] = cmd.ViewProjection(*matrices[k]);
        EXPECT_EQ(view, r->slice(slice).viewMatrix);
        EXPECT_EQ(projection, r->slice(slice).projectionMatrix);
        EXPECT_NE(view, Matrix4x4(1.0f));
        EXPECT_LT(matrices[k], draws[k]);
        EXPECT_EQ(draws[k]->renderingLayerMask, RenderingLayerMaskDef::WeatherMask);
        EXPECT_EQ(draws[k]->layerMask, -1);
        EXPECT_EQ(render::PipelineName(draws[k]->name), "DepthOnly");
    }
}

// --- the renderer's own arithmetic -------------------------------------------------------------

TEST(WeatherMaskRendererTest, SlicesSnapTheirCentresToTheirGrid) {
    WeatherMaskRenderer r(RenderingLayerMaskDef::WeatherMask);
    EXPECT_EQ(r.slice(0).halfSizeHV, Vector2(64, 64));
    EXPECT_EQ(r.slice(2).disPerUnitHV, Vector2(4, 4));
    EXPECT_EQ(r.slice(4).halfSizeHV, Vector2(1024, 1024));
    const std::pair<float, float> rows[] = {{3, 4}, {1, 0}, {5, 4}, {-3, -4}, {7, 8}};
    for (auto [x, centre] : rows) {
        r.CalculateSliceData(0, Vector3(x, 0, 0));
        EXPECT_EQ(r.slice(0).centerPos.x, centre) << x;
    }
    r.CalculateSliceData(2, Vector3(6, 0, 0));  // the last slice snaps to its texel size, 4
    EXPECT_EQ(r.slice(2).centerPos.x, 8.0f);
}

TEST(WeatherMaskRendererTest, TheSliceTransformMapsItsBoxToTheUnitCube) {
    WeatherMaskRenderer r(RenderingLayerMaskDef::WeatherMask);
    r.CalculateSliceData(1, Vector3(100, 20, -40));
    const auto& s = r.slice(1);
    const float h = 128, hv = 128;
    // (u, v, w) from world (x, z, y).
    auto uvw = [&](Vector3 p) {
        return Vector3(p.x, p.z, p.y) * s.transformMul + s.transformAdd;
    };
    const Vector3 c = s.centerPos;
    const Vector3 low = uvw(Vector3(c.x - h, c.y - hv, c.z - h));
    const Vector3 high = uvw(Vector3(c.x + h, c.y + 7 * hv, c.z + h));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(low[k], 0, 1e-5) << k;
        EXPECT_NEAR(high[k], 1, 1e-5) << k;
    }
    // u and v run along world x and z; the projection agrees with the closed form.
    const Vector4 clip = s.projectionMatrix * s.viewMatrix * Vector4(c.x + h, c.y, c.z - h, 1);
    EXPECT_NEAR(clip.x, 1, 1e-5);
    EXPECT_NEAR(clip.y, -1, 1e-5);

    // The receiver constants give u, v and 4w of a point raised one texel, in camera-relative
    // eighths.
    const Vector3 P(90, 25, -30), p(130, 10, -70);
    r.ComputeReceiverConstants(P);
    const Vector3 q = (p - P) * 0.125f;
    const Vector4 mul = r.transformMul()[1], add = r.transformAdd()[1];
    const Vector3 raised = uvw(p + Vector3(0, s.disPerUnitHV.y, 0));
    EXPECT_NEAR(q.x * mul.x + add.x, raised.x, 1e-5);
    EXPECT_NEAR(q.z * mul.y + add.y, raised.y, 1e-5);
    EXPECT_NEAR(q.y * mul.z + add.z, 4 * raised.z, 1e-4);

    // A texel of slice 0 lies half as far into slice 1, shifted by the pre-filter's offset.
    r.CalculateSliceData(0, Vector3(100, 20, -40));
    const Vector4 off = r.NextLayerOffset(0);
    const Vector3 world(120, 0, -50);
    const Vector3 u0 = Vector3(world.x, world.z, world.y) * r.slice(0).transformMul + r.slice(0).transformAdd;
    const Vector3 u1 = Vector3(world.x, world.z, world.y) * r.slice(1).transformMul + r.slice(1).transformAdd;
    EXPECT_NEAR(u0.x * 128 / 2 + off.x, u1.x * 128, 1e-3);
}

TEST(WeatherMaskRendererTest, TimedRefreshesComeOneAtATimeAndMovementRefreshesOnlyItsSlice) {
    WeatherMaskRenderer r(RenderingLayerMaskDef::WeatherMask);
    for (int i = 0; i < 3; ++i) r.CalculateSliceData(i, Vector3(0));
    auto due = [&](float t, Vector3 c) {
        std::array<bool, 3> out{};
        for (int i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = r.CheckNeedUpdateSliceData(i, c, t);
        return out;
    };
    EXPECT_EQ(due(0.5f, Vector3(0)), (std::array<bool, 3>{false, false, false}));  // flags still pending
    // With the pending flags drawn (a fresh renderer has none), timers decide.
    WeatherMaskRenderer fresh(RenderingLayerMaskDef::WeatherMask);
    EXPECT_TRUE(fresh.CheckNeedUpdateSliceData(0, Vector3(0), 1.0f));
    EXPECT_FALSE(fresh.CheckNeedUpdateSliceData(1, Vector3(0), 4.9f));
    EXPECT_TRUE(fresh.CheckNeedUpdateSliceData(1, Vector3(0), 5.0f));
    EXPECT_TRUE(fresh.CheckNeedUpdateSliceData(2, Vector3(0), 10.0f));
    // Moving 9 units along x passes slice 0's threshold of 8 only; vertically too.
    EXPECT_TRUE(fresh.CheckNeedUpdateSliceData(0, Vector3(9, 0, 0), 0.0f));
    EXPECT_FALSE(fresh.CheckNeedUpdateSliceData(1, Vector3(9, 0, 0), 0.0f));
    EXPECT_FALSE(fresh.CheckNeedUpdateSliceData(2, Vector3(9, 0, 0), 0.0f));
    EXPECT_TRUE(fresh.CheckNeedUpdateSliceData(0, Vector3(0, 8.5f, 0), 0.0f));
    EXPECT_FALSE(fresh.CheckNeedUpdateSliceData(0, Vector3(0, 7.5f, 0), 0.0f));
}

class WeatherMaskScheduleTest : public EngineTest {};

TEST_F(WeatherMaskScheduleTest, AStillCameraRedrawsEachSliceOnItsTimerNeverTwoInAFrame) {
    CameraRig rig;
    class Masked : public SimpleEnvParams {
    public:
        WeatherMaskData GetWeatherMaskData() override {
            WeatherMaskData d;
            d.enable = true;
            return d;
        }
    };
    auto node = engine::Node::Create("masked");
    node->AddComponent<Masked>();
    Step(1, 0.1f);
    auto* r = WeatherMaskMgr::Instance().GetRender(rig.camera.get());
    ASSERT_NE(r, nullptr);
    std::array<int, 3> redraws{};
    for (int frame = 0; frame < 200; ++frame) {  // 20 s
        Step(1, 0.1f);
        int drawn = 0;
        for (int s : r->lastDrawn())
            if (s >= 0) ++drawn, ++redraws[static_cast<size_t>(s)];
        EXPECT_LE(drawn, 1) << frame;
    }
    EXPECT_NEAR(redraws[0], 20, 3);
    EXPECT_NEAR(redraws[1], 4, 1);
    EXPECT_NEAR(redraws[2], 2, 1);
    engine::Object::DestroyImmediate(node);
}

}  // namespace
}  // namespace stalwyn::test
