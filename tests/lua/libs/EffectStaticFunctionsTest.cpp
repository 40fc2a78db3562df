// The effect library: speeds and clocks, pause and replay through the render cache, sorting
// layers, property-block writes, the float tween that replaces its predecessor, and the sprite
// swap that falls back to a texture.
#include <gtest/gtest.h>

#include <fstream>

#include "LibsTestSupport.h"
#include "assets/AssetsTestSupport.h"
#include "lua/libs/camera/CameraUtilityComponents.h"
#include "lua/libs/effect/EffectStaticFunctions.h"
#include "platform/anim/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "assets/pools/ObjectRenderCacheInfo.h"
#include "lua/libs/effect/UnscaledTimeParticleSystem.h"

namespace stalwyn::test {
namespace {

using E = EffectStaticFunctions;

// Builds a small effect, a root with an animator and a child with particles, then calls the
// library on the root and checks what reached the components below. Results show up directly in
// fields, after Step for tweens and clocks, or in a renderer's property block, which
// GetPropertyBlock reads out. Pause and replay also need an ObjectRenderCacheInfo on the root. The
// sprite and texture tests use a second fixture, because they load a real asset.
class EffectStaticFunctionsTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        root = engine::Node::Create("Effect");
        spark = engine::Node::Create("Spark", root);
        particles = spark->AddComponent<engine::ParticleSystem>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states.push_back({"Idle", 2.0f, true, {}});
        animator = root->AddComponent<engine::Animator>();
        // The controller has to be in place before Play, which looks up the state by its name.
        animator->runtimeAnimatorController = controller;
        animator->Play("Idle");
    }
    std::shared_ptr<engine::Node> root, spark;
    std::shared_ptr<engine::ParticleSystem> particles;
    std::shared_ptr<engine::Animator> animator;
};

TEST_F(EffectStaticFunctionsTest, SpeedAndUnscaledClock) {
    // A nil node is an error that reaches the script.
    EXPECT_FALSE(Error("EffectStaticFunctions.setEffectSpeed(nil, 2)").empty());
    E::setEffectSpeed(root, 2.0f);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 2.0f);

    E::setEffectDeltaTimeUnScaled(root, 0.5f);
    E::setEffectDeltaTimeUnScaled(root, 3.0f);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(animator->speed, 3.0f);
    auto drivers = spark->GetComponents<UnscaledTimeParticleSystem>();
    // Each call adds another driver to the particle node, so two calls leave two. The speed is
    // written to both, and the first no longer holds its 0.5.
    ASSERT_EQ(drivers.size(), 2u);
    for (const auto& d : drivers) EXPECT_FLOAT_EQ(d->speed, 3.0f);
}

TEST_F(EffectStaticFunctionsTest, FaceToCameraIsAddedOnce) {
    EXPECT_FALSE(Error("EffectStaticFunctions.setFaceTocamera(nil)").empty());
    E::setFaceTocamera(spark);
    E::setFaceTocamera(spark);
    // Unlike the unscaled drivers above, a second call finds the existing component and adds none.
    // It goes on the given node only, not on its parent.
    EXPECT_EQ(spark->GetComponents<FaceToCamera>().size(), 1u);
    EXPECT_FALSE(root->GetComponent<FaceToCamera>());
}

TEST_F(EffectStaticFunctionsTest, UnscaledParticlesRunWhileTheGameIsPaused) {
    // Long enough that the particle clock does not reach its end while it is measured.
    particles->duration = 100.0f;
    E::setEffectDeltaTimeUnScaled(root, 1.0f);
    engine::Time::setTimeScale(0.0f);
    const float before = particles->time();
    // The time scale is 0, so the clock can advance only through the driver: six frames of 1/60 s
    // make 0.1 s.
    Step(6);
    // The time scale is global, so it is put back before the expectation.
    engine::Time::setTimeScale(1.0f);
    EXPECT_NEAR(particles->time() - before, 6.0f / 60.0f, 1e-3f);
}

TEST_F(EffectStaticFunctionsTest, PauseAndPlayGoThroughTheRenderCache) {
    E::PauseEffect(root, true);  // no cache: nothing
    EXPECT_FALSE(particles->isPaused());
    // Init runs once the particles and the animator exist, so that the cache can take them in; the
    // same call without a cache did nothing above.
    root->AddComponent<ObjectRenderCacheInfo>()->Init();
    animator->speed = 0.3f;
    E::PauseEffect(root, true);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    E::PauseEffect(root, false);
    EXPECT_TRUE(particles->isPlaying());
    // Resuming sets the speed to 1. The 0.3 from before the pause is not remembered, so a caller
    // with its own speed must set it again.
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);

    particles->duration = 10.0f;
    E::PlayEffect(root, 1.5f);
    EXPECT_TRUE(particles->isPlaying());
    // Replay starts 1.5 s into the effect, for the particles and for the animator's current state
    // alike.
    EXPECT_NEAR(particles->time(), 1.5f, 1e-4f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(animator->currentStateTime(), 1.5f, 1e-4f);
}

TEST_F(EffectStaticFunctionsTest, SortingLayerMovesDescendantsOnlyFromOtherLayers) {
    auto own = root->AddComponent<render::MeshRenderer>();
    auto other = spark->AddComponent<render::MeshRenderer>();
    other->sortingOrder = 5;
    auto inUi = engine::Node::Create("InUi", spark);
    inUi->SetActive(false);
    auto ui = inUi->AddComponent<render::MeshRenderer>();
    ui->sortingLayerName = "UI";
    ui->sortingOrder = 7;
    // A null node is accepted here, whereas setEffectSpeed reports an error for nil.
    E::ChangeEffectSortingLayer(nullptr);
    E::ChangeEffectSortingLayer(root, "UI", 10);
    EXPECT_EQ(own->sortingLayerName, "Default");  // the node itself stays
    EXPECT_EQ(other->sortingLayerName, "UI");
    // The given order is added to the renderer's own, 5 + 10 = 15, which keeps the order among the
    // parts of an effect.
    EXPECT_EQ(other->sortingOrder, 15);
    // This renderer was already on the UI layer, so its order stays 7; adding again would have
    // made it 17.
    EXPECT_EQ(ui->sortingOrder, 7);
    Run("EffectStaticFunctions.ChangeEffectSortingLayer(nil)");
}

TEST_F(EffectStaticFunctionsTest, FloatWritesUsePropertyBlocksAndLeaveMaterialsShared) {
    auto material = std::make_shared<render::Material>("Drelm/Effect", "m");
    material->SetFloat("_Dissolve", 0.0f);
    auto renderer = spark->AddComponent<render::MeshRenderer>();
    renderer->setSharedMaterial(material);
    const int id = render::Shader::PropertyToID("_Dissolve");
    E::SetMaterialFloatProperty(root, id, 0.4f);
    E::SetEmissionIntensity(root, 2.0f);
    render::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(id), 0.4f);
    // The second write kept the first one: the block is extended, not replaced, so both values are
    // there.
    EXPECT_FLOAT_EQ(block.GetFloat(E::EmissionIntensity()), 2.0f);
    // Still the same material object, and its own value is still 0 below. Other renderers that
    // share it see no change.
    EXPECT_EQ(renderer->sharedMaterial(), material);
    EXPECT_FLOAT_EQ(material->GetFloat("_Dissolve"), 0.0f);
}

TEST_F(EffectStaticFunctionsTest, ASecondFloatTweenKillsTheFirstAndStartsFromTheSharedValue) {
    auto material = std::make_shared<render::Material>("Drelm/Effect", "m");
    material->SetFloat("_Dissolve", 1.0f);
    auto renderer = spark->AddComponent<render::MeshRenderer>();
    renderer->setSharedMaterial(material);
    const int id = render::Shader::PropertyToID("_Dissolve");
    const std::string tweenId = E::FloatTweenId(*root, id);
    // The id joins the node's instance id and the property id, so a new tween finds its
    // predecessor only on the same node and property.
    EXPECT_EQ(tweenId, std::to_string(root->GetInstanceID()) + "_" + std::to_string(id));

    E::SetMaterialFloatPropertyTween(root, id, 0.0f, 1.0f);
    Step(30);
    render::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const float halfway = block.GetFloat(id);
    // Thirty frames are about half of the one-second tween. Only the range is checked, so the test
    // does not depend on the easing curve.
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.0f);

    E::SetMaterialFloatPropertyTween(root, id, 2.0f, 1.0f);
    // The first tween must be gone by now; otherwise two would write the same property in every
    // frame.
    EXPECT_EQ(tween::TweenManager::Get().activeCount(), 1u);
    Step(5);
    renderer->GetPropertyBlock(block);
    EXPECT_GT(block.GetFloat(id), 1.0f);  // from the shared 1, not from the halfway value
    // Two seconds of frames carry the one-second tween well past its end, where the value must be
    // exactly the target.
    Step(120);
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(id), 2.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Dissolve"), 1.0f);

    // The material lacks this property, so there is no start value and no tween begins. The
    // earlier one has finished, which makes the count 0.
    E::SetMaterialFloatPropertyTween(root, render::Shader::PropertyToID("_Missing"), 1.0f, 1.0f);
    EXPECT_EQ(tween::TweenManager::Get().activeCount(), 0u);
}

TEST_F(EffectStaticFunctionsTest, LineEndPointIsTheWorldPointInTheLinesSpace) {
    spark->setPosition(Vector3(1, 0, 0));
    auto line = spark->AddComponent<render::LineRenderer>();
    // The end point is index 1, so the line needs two positions before the call.
    line->setPositionCount(2);
    // The line's node sits at x = 1, so the world x of 3 becomes 2 in its space. The three numbers
    // after the point are an offset: y is 2 + 1 = 3.
    E::setLineRender(root, Vector3(3, 2, 0), 0.0f, 1.0f, 0.0f);
    const Vector3 p = line->GetPosition(1);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}

// Writes a 4 by 2 PNG into the source assets before the offline setup uses them, so the tests can
// ask for an asset that holds a texture but no sprite.
class EffectSpriteTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        InitOffline("v1", [](const std::filesystem::path& source) {
            auto png = engine::Texture2D(4, 2).EncodeToPNG();
            // Binary mode matters: on Windows, text mode would change newline bytes and spoil the
            // PNG.
            std::ofstream(source / "assets/res/extra/Glow.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        });
        effect = engine::Node::Create("Effect");
    }
    std::shared_ptr<engine::Node> effect;
};

TEST_F(EffectSpriteTest, ATextureOnlyAssetBecomesAFullSpriteWithOneWarning) {
    auto renderer = effect->AddComponent<render::SpriteRenderer>();
    E::ChangeSpriteOfSpriteRender(effect, "assets/res/extra/glow.assetpack", "Glow");
    ASSERT_TRUE(renderer->sprite);
    // The width of 4 shows that the sprite was made from the PNG written in SetUp.
    EXPECT_EQ(renderer->sprite->texture()->width(), 4);
    int warnings = 0;
    for (const auto& line : log->lines)
        if (line.find("ChangeSpriteOfSpriteRender") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);

    E::ChangeSpriteOfSpriteRender(effect, "assets/res/extra/none.assetpack", "None");
    // An asset that cannot be found clears the sprite and does not leave the previous one showing.
    EXPECT_FALSE(renderer->sprite);
}

TEST_F(EffectSpriteTest, MainTexOverrideReplacesTheBlockAndSkipsDestroyedRenderers) {
    // First a renderer destroyed while its texture is still on the way.
    const int mainTex = render::Shader::PropertyToID("_MainTex");
    render::MaterialPropertyBlock block;
    auto gone = engine::Node::Create("Gone");
    auto goneRenderer = gone->AddComponent<render::MeshRenderer>();
    E::ChangeMainTex(gone, "assets/res/extra/glow");
    // Destroyed before any frame has run, so the texture arrives for a dead renderer. The local
    // pointer keeps the C++ object readable for the check after the steps.
    engine::Object::DestroyImmediate(gone);
    Step(10);
    goneRenderer->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasTexture(mainTex));

    auto renderer = effect->AddComponent<render::MeshRenderer>();
    render::MaterialPropertyBlock old;
    // An unrelated value put in beforehand shows whether the new block replaces the old one or is
    // merged into it.
    old.SetFloat(render::Shader::PropertyToID("_Old"), 1.0f);
    renderer->SetPropertyBlock(old);
    E::ChangeMainTex(effect, "assets/res/extra/glow");
    // The texture arrives in a later frame, so the block is read again after each step until it
    // holds one.
    ASSERT_TRUE(StepUntil([&] {
        renderer->GetPropertyBlock(block);
        return block.HasTexture(mainTex);
    }));
    // The old value is gone: a texture override drops everything set on the renderer before,
    // including values from SetMaterialFloatProperty, so those have to be written after the
    // texture has arrived.
    EXPECT_FALSE(block.HasFloat(render::Shader::PropertyToID("_Old")));

}

}  // namespace
}  // namespace stalwyn::test
