// Material-driving scene components: change-only emission writes, mirror blocks, the air-wall
// ripple, the liquid wobble (finite on a paused clock) and the line side vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "rendering/scene/MaterialDrivers.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;

// Checks components that push values into materials and property blocks, reading the result back
// from the material, the renderer or the component itself. A test takes a root from Root, hangs
// renderers and the component under test on it, activates it and advances frames with the
// inherited Step. The liquid and line tests call the component's own update methods instead, so
// they can choose the time steps and the points. The nodes list keeps the roots alive until the
// fixture is destroyed.
class MaterialDriversTest : public EngineTest {
protected:
    std::shared_ptr<engine::Node> Root(const std::string& name) {
        auto n = engine::Node::Create(name);
        // Kept inactive so that a component added before SetActive(true) finds its position,
        // renderers and materials already in place when it starts.
        n->SetActive(false);
        nodes.push_back(n);
        return n;
    }
    std::vector<std::shared_ptr<engine::Node>> nodes;
};

TEST_F(MaterialDriversTest, EmissionIsWrittenOnlyWhenTheIntensityChanges) {
    auto root = Root("Glow");
    auto with = std::make_shared<render::Material>("Env", "With");
    with->SetFloat("_EnvEmissionIntensity", 0.25f);
    auto without = std::make_shared<render::Material>("Env", "Without");
    // Both materials sit on one renderer: the first already has the property, the second lacks it
    // and must not gain it.
    engine::Node::Create("r", root)->AddComponent<render::MeshRenderer>()->sharedMaterials = {with, without};
    auto c = root->AddComponent<EmissionBreathControl>();
    root->SetActive(true);
    // Three frames with an untouched intensity leave the material's own 0.25; a component that
    // wrote its value each frame would overwrite it here.
    Step(3);
    EXPECT_EQ(with->GetFloat("_EnvEmissionIntensity"), 0.25f);
    c->EmissionIntensity = 2.0f;
    Step();
    EXPECT_EQ(with->GetFloat("_EnvEmissionIntensity"), 2.0f);
    EXPECT_FALSE(without->HasProperty("_EnvEmissionIntensity"));
}

TEST_F(MaterialDriversTest, MirrorScalesFollowTheAxesAndRevertOnlyAfterAMirror) {
    auto root = Root("Fx");
    // A position with three different coordinates shows that the mirror centre is taken from the
    // component's node, with w = 0.
    root->setPosition({1, 2, 3});
    auto r = engine::Node::Create("r", root)->AddComponent<render::MeshRenderer>();
    auto c = root->AddComponent<EffectMirrorComponent>();
    root->SetActive(true);
    Step();
    c->RevertMirror();  // nothing mirrored yet
    EXPECT_FALSE(r->HasPropertyBlock());
    c->EffectMirror();
    render::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector(render::Shader::PropertyToID("_MirrorScale")), Vector4(-1, 1, 1, 0));
    EXPECT_EQ(block.GetVector(render::Shader::PropertyToID("_MirrorCenterPosition")), Vector4(1, 2, 3, 0));
    // Reverting writes a neutral scale of (1, 1, 1, 0) into the block; it does not remove the
    // block, so the property can still be read.
    c->RevertMirror();
    r->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector(render::Shader::PropertyToID("_MirrorScale")), Vector4(1, 1, 1, 0));
    EXPECT_FALSE(c->mirrored());
}

TEST_F(MaterialDriversTest, CloseShaderPassKeepsThePassesOff) {
    auto root = Root("Wall");
    auto m = std::make_shared<render::Material>("Toon", "Wall");
    root->AddComponent<render::MeshRenderer>()->sharedMaterials = {m};
    root->AddComponent<CloseShaderPass>();
    root->SetActive(true);
    Step();
    EXPECT_FALSE(m->GetShaderPassEnabled("PlanarShadow"));
    // Another script switching the pass back on is undone by the next frame, so the component has
    // to act repeatedly and not just once at its start.
    m->SetShaderPassEnabled("OutLine", true);
    Step();
    EXPECT_FALSE(m->GetShaderPassEnabled("OutLine"));
    EXPECT_TRUE(m->GetShaderPassEnabled("ForwardLit"));
}

TEST_F(MaterialDriversTest, TheAirWallRipplesOnceForItsLoopTime) {
    auto root = Root("AirWall");
    auto m = std::make_shared<render::Material>("Corvane/Effect/AirBlock", "Air");
    root->AddComponent<render::MeshRenderer>()->sharedMaterials = {m};
    auto c = root->AddComponent<AirBlockCtrl>();
    root->SetActive(true);
    Step();
    c->Hit({0.25f, 0.75f});
    EXPECT_TRUE(c->hitting());
    EXPECT_EQ(m->GetFloat("_Hit"), 1.0f);
    EXPECT_FLOAT_EQ(c->parameters().w, 2.0f);
    // The whole parameter vector is compared, so an ignored hit may change neither the ripple's
    // position nor its timing.
    Vector4 first = c->parameters();
    c->Hit({0.9f, 0.9f});  // during a ripple: ignored
    EXPECT_EQ(c->parameters(), first);
    // The ripple ends by itself as frames pass, and its end must also put _Hit back to 0.
    StepUntil([&] { return !c->hitting(); }, 0.1f);
    EXPECT_EQ(m->GetFloat("_Hit"), 0.0f);

    m->setShader("Corvane/Toon");  // another shader starts no ripple
    c->Hit({0.5f, 0.5f});
    EXPECT_FALSE(c->hitting());
}

TEST_F(MaterialDriversTest, TheLiquidSettlesAtRestAndStaysFiniteOnAPausedClock) {
    auto root = Root("Bottle");
    auto c = root->AddComponent<Movewave>();
    c->material = std::make_shared<render::Material>("Liquid", "Liquid");
    root->SetActive(true);
    c->wobbleAmountToAddX = 0.02f;
    // Starts above any wobble expected here, so the first comparison passes and each later one
    // checks that the amount does not grow.
    float previous = 1.0f;
    for (int i = 0; i < 200; ++i) {
        // This is the component's own Step with explicit unscaled and scaled deltas, not the
        // fixture's frame step. 200 steps of 1/60 s cover about 3.3 s, enough for 0.02 to fall
        // below 0.01.
        c->Step(1.0f / 60.0f, 1.0f / 60.0f);
        float now = std::fabs(c->wobbleAmountToAddX);
        EXPECT_LE(now, previous + 1e-6f);
        previous = now;
    }
    EXPECT_LT(previous, 0.01f);
    // Turning the node before the paused step gives a real rotation over a zero delta; dividing by
    // that delta would put infinities or NaN into the wobble and the material.
    root->setRotation(math::Euler({0, 30, 0}));
    c->Step(1.0f / 60.0f, 0.0f);  // unscaled time running, scaled time paused
    EXPECT_TRUE(std::isfinite(c->wobbleAmountToAddX));
    EXPECT_TRUE(std::isfinite(c->material->GetFloat("_WobbleX")));
    EXPECT_EQ(c->material->GetVector("_FillAmount"), Vector4(0, -0.5f, 0, 0));
    EXPECT_EQ(Movewave::AngularVelocity(Quaternion(1, 0, 0, 0), math::Euler({0, 30, 0}), 0.0f), Vector3(0.0f));
}

TEST_F(MaterialDriversTest, LineSideVectorsCoverTheFirst256Points) {
    // The sides match up × direction: (0, 1, 0) × (1, 0, 0) = (0, 0, -1). The result has 256
    // entries even for three points.
    auto flat = LineRenderAdditionalData::SideVectors({{0, 0, 0}, {1, 0, 0}, {1, 5, 0}});
    ASSERT_EQ(flat.size(), 256u);
    EXPECT_EQ(flat[0], Vector4(0, 0, -1, 0));
    EXPECT_EQ(flat[1], Vector4(0.0f));  // a vertical segment has no side
    EXPECT_EQ(flat[2], Vector4(0.0f));  // the last point has no successor
    std::vector<Vector3> many;
    for (int i = 0; i < 300; ++i) many.push_back({0, 0, float(i)});
    auto all = LineRenderAdditionalData::SideVectors(many);
    EXPECT_EQ(all[255], Vector4(1, 0, 0, 0));  // from the 256th and 257th points
    // Coincident points have no direction and a NaN point has no usable one; both give a zero
    // vector, so no NaN reaches the array.
    auto odd = LineRenderAdditionalData::SideVectors({{0, 0, 0}, {0, 0, 0}, {NAN, 0, 0}});
    EXPECT_EQ(odd[0], Vector4(0.0f));
    EXPECT_EQ(odd[1], Vector4(0.0f));

    auto root = Root("Line");
    auto line = root->AddComponent<render::LineRenderer>();
    line->sharedMaterials = {std::make_shared<render::Material>("Line", "Line")};
    // With local positions the node's rotation must be applied first: 90° about y turns the +z
    // segment to +x, whose side is (0, 0, -1). Unrotated, the side would be (1, 0, 0) and the z
    // check would fail.
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {0, 0, 1}});
    root->setRotation(math::Euler({0, 90, 0}));
    root->SetActive(true);
    root->AddComponent<LineRenderAdditionalData>()->UpdateLineData();
    const auto* array = line->sharedMaterial()->GetVectorArray("_TanArray");
    ASSERT_TRUE(array);
    EXPECT_NEAR((*array)[0].z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace stalwyn::test
