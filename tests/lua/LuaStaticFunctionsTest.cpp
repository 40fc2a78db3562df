// The layer switch: through the render cache when there is one, else over every renderer with a
// warning, and the node alone for nodes that render on their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/racing/GameRacingBehaviours.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "assets/pools/ObjectRenderCacheInfo.h"
#include "libs/LibsTestSupport.h"
#include "platform/device/Console.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/device/Clipboard.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/DynamicBone.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/eventsystem/LayoutSizeFitter.h"
#include "platform/lua/LuaBinder.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/FramingTransposer.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Keeps warnings as "tag: message" and drops information and error lines, so an empty list means
// that no warning was logged, not that nothing was logged.
class WarningLines : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view, std::string_view) override {}
    std::vector<std::string> lines;
};

// Root has two children: Child, inactive and with a renderer, and Plain, with none. Which of the
// three layers changed after a call tells which way the layer switch went.
class LuaStaticFunctionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        warnings = Log::OpenLogger<WarningLines>();
        root = engine::Node::Create("Root");
        child = engine::Node::Create("Child", root);
        // Inactive, so that a changed layer here proves that the walk over renderers takes in
        // hidden nodes too.
        child->SetActive(false);
        child->AddComponent<render::MeshRenderer>();
        plain = engine::Node::Create("Plain", root);
    }
    void TearDown() override {
        // Log holds the logger opened in SetUp, not the fixture alone, so it has to be closed here
        // or it would still be open in the next test.
        Log::CloseAll();
        EngineTest::TearDown();
    }
    std::shared_ptr<WarningLines> warnings;
    std::shared_ptr<engine::Node> root, child, plain;
};

TEST_F(LuaStaticFunctionsTest, WithoutACacheEveryRendererChangesAndItWarns) {
    // The null node comes first: it must neither throw nor warn, since the list compared at the
    // end has room for just the line about Root.
    LuaStaticFunctions::SetSceneNodeLayer(nullptr, 3);
    LuaStaticFunctions::SetSceneNodeLayer(root, 3);
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(child->layer(), 3);
    // Plain has no renderer and is passed over. Root has none either and still changes, because
    // the node handed in is set whatever it carries.
    EXPECT_EQ(plain->layer(), 0);
    EXPECT_EQ(warnings->lines,
              std::vector<std::string>{"LuaStaticFunctions: Root has no ObjectCacheInfo Script"});
}

TEST_F(LuaStaticFunctionsTest, WithACacheOnlyTheCachedTargetsChange) {
    // Adding the component does not fill it. Its presence is enough to keep the switch off the
    // walk over all renderers, which is why Child stays at 0 until Init has run.
    auto cache = root->AddComponent<ObjectRenderCacheInfo>();
    // An empty cache: only the node itself changes.
    LuaStaticFunctions::SetSceneNodeLayer(root, 4);
    EXPECT_EQ(root->layer(), 4);
    EXPECT_EQ(child->layer(), 0);
    // Init collects the targets from the tree, inactive Child among them, so the same call that
    // missed Child before now reaches it.
    cache->Init();
    LuaStaticFunctions::SetSceneNodeLayer(root, 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_TRUE(warnings->lines.empty());
}

TEST_F(LuaStaticFunctionsTest, AnIndependentlyRenderedNodeChangesAlone) {
    // Root has no cache here and yet no warning comes, so the tag has to be looked at before the
    // switch falls back to the renderers.
    root->setTag(ObjectRenderCacheInfo::kIndependentRenderingTag);
    LuaStaticFunctions::SetSceneNodeLayer(root, 6);
    EXPECT_EQ(root->layer(), 6);
    EXPECT_EQ(child->layer(), 0);
    EXPECT_TRUE(warnings->lines.empty());
}

using L = LuaStaticFunctions;

// Builds Hero with a child Body that carries the renderer, so that calls made on Hero must find
// their targets below it. Console output is kept as one list, with "W " before a warning and "L "
// before any other kind, errors included.
class LuaStaticLibraryTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // The callback writes into this fixture, so the id is kept for TearDown. A subscription
        // outliving the fixture would write into a destroyed vector.
        consoleId = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType t) {
                console.push_back((t == engine::LogType::Warning ? "W " : "L ") + c);
            });
        root = engine::Node::Create("Hero");
        body = engine::Node::Create("Body", root);
        renderer = body->AddComponent<render::MeshRenderer>();
    }
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId);
        // LuaStaticFunctions keeps static state between calls, such as the item image function a
        // script sets. It is reset before the base fixture is taken down, so nothing from one test
        // shows up in the next.
        L::Reset();
        LibsTest::TearDown();
    }
    // A material in its opaque state: 1 and 0 are the blend values that OpaqueMaterial puts back.
    // _ZWrite is left out unless asked for, because a material without that property is what makes
    // FadeMaterial warn.
    static std::shared_ptr<render::Material> Blendable(bool zWrite) {
        auto m = std::make_shared<render::Material>("Drelm/Char", "skin");
        m->SetInt("_SrcBlend", 1);
        m->SetInt("_DstBlend", 0);
        m->SetInt("_SrcBlendAlpha", 1);
        m->SetInt("_DstBlendAlpha", 0);
        if (zWrite) m->SetInt("_ZWrite", 1);
        m->SetColor("_Tint", Color{1, 1, 1, 1});
        return m;
    }
    uint64_t consoleId = 0;
    std::vector<std::string> console;
    std::shared_ptr<engine::Node> root, body;
    std::shared_ptr<render::MeshRenderer> renderer;
};

TEST_F(LuaStaticLibraryTest, FadeSwitchesToAlphaBlendOnOwnInstancesAndFadesTheTint) {
    auto shared = Blendable(false);
    renderer->setSharedMaterial(shared);
    // The 0.5 is not the alpha to reach: after enough steps the tint's alpha is 0, whatever this
    // value is.
    L::FadeMaterial(root, 0.5f);
    // Read again after the call, because the renderer now holds an instance of its own. The shared
    // material keeps its _SrcBlend of 1, so other users of it would not fade along.
    auto own = renderer->sharedMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->GetInt("_SrcBlend"), 5);
    EXPECT_EQ(own->GetInt("_DstBlend"), 10);
    EXPECT_EQ(own->GetInt("_SrcBlendAlpha"), 5);
    EXPECT_EQ(own->GetInt("_DstBlendAlpha"), 10);
    EXPECT_EQ(own->GetInt("_BlendMode"), 1);
    EXPECT_EQ(own->renderQueue, 3000);
    EXPECT_EQ(shared->GetInt("_SrcBlend"), 1);
    // The warning names the node handed in, Hero, and not Body, which has the renderer. It does
    // not stop the switch: the blend values above have changed all the same.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "W Hero material " + own->name() +
                              " no zwrite property, not compatiable with alpha blend");
    // Blend values and queue were checked before any step, so they change within the call. The
    // alpha needs frames to run down, and the other colour channels stay as they were.
    Step(60);
    EXPECT_FLOAT_EQ(own->GetColor("_Tint").a, 0.0f);
    EXPECT_FLOAT_EQ(own->GetColor("_Tint").r, 1.0f);

    // No step follows before the checks: blend values, queue and an alpha of 1 are back at once,
    // on the same instance that FadeMaterial made.
    L::OpaqueMaterial(root);
    EXPECT_EQ(own->GetInt("_SrcBlend"), 1);
    EXPECT_EQ(own->GetInt("_DstBlend"), 0);
    EXPECT_EQ(own->renderQueue, 2000);
    EXPECT_FLOAT_EQ(own->GetColor("_Tint").a, 1.0f);
}

TEST_F(LuaStaticLibraryTest, MaterialsWithoutBothBlendValuesAreLeftAlone) {
    auto m = std::make_shared<render::Material>("Drelm/Char", "noblend");
    // With _SrcBlend but no _DstBlend the material fails the test for both. Neither call then sets
    // a queue or adds _BlendMode, and the missing _ZWrite brings no warning either.
    m->SetInt("_SrcBlend", 1);
    renderer->setSharedMaterial(m);
    L::OpaqueMaterial(root);
    L::FadeMaterial(root, 1.0f);
    auto own = renderer->sharedMaterial();
    // The queue of a material on which none was set; a switch would have left 2000 or 3000.
    EXPECT_EQ(own->renderQueue, -1);
    EXPECT_FALSE(own->HasProperty("_BlendMode"));
    EXPECT_TRUE(console.empty());
}

// Each value is set up so that two calls with 2 tell replacing from compounding. The particle
// speed is replaced and ends at 2, the panners are multiplied, 1 to 2 to 4 and 0.5 to 1 to 2, and
// the trail time is divided, 8 to 4 to 2.
TEST_F(LuaStaticLibraryTest, ParticleSpeedIsAbsolutePannersAndTrailsCompound) {
    auto particles = body->AddComponent<engine::ParticleSystem>();
    auto m = std::make_shared<render::Material>("Drelm/Fx", "fx");
    m->SetFloat("_MainTex_PannerSpeedU", 1.0f);
    m->SetFloat("_MaskTex_PannerSpeedV", 0.5f);
    renderer->setSharedMaterial(m);
    auto trailNode = engine::Node::Create("Trail", root);
    auto trail = trailNode->AddComponent<render::TrailRenderer>();
    trail->time = 8.0f;
    L::SetParticleSystemSpeed(root, 2.0f);
    L::SetParticleSystemSpeed(root, 2.0f);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 2.0f);
    auto own = renderer->sharedMaterial();
    EXPECT_FLOAT_EQ(own->GetFloat("_MainTex_PannerSpeedU"), 4.0f);
    EXPECT_FLOAT_EQ(own->GetFloat("_MaskTex_PannerSpeedV"), 2.0f);
    // Panner properties the material lacks are skipped, not created. The shared material still
    // reads 1 below, as the scaling is done on the renderer's own instance.
    EXPECT_FALSE(own->HasProperty("_MainTex_PannerSpeedV"));
    EXPECT_FLOAT_EQ(m->GetFloat("_MainTex_PannerSpeedU"), 1.0f);
    EXPECT_FLOAT_EQ(trail->time, 2.0f);
}

TEST_F(LuaStaticLibraryTest, XorRepeatsTheKeyAndUndoesItself) {
    const std::string once = L::xor_("k", "ab");
    // The one-character key is used again for the second character, and the result is as long as
    // the text, not as long as the key.
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0], static_cast<char>('a' ^ 'k'));
    EXPECT_EQ(once[1], static_cast<char>('b' ^ 'k'));
    // The texts mix characters of one, three and four bytes, and the key starts with one of three
    // bytes, so the second pass must line the key up exactly as the first did. An empty text has
    // to come back empty.
    for (const std::string input : {"hello world", "\xe4\xbd\xa0\xe5\xa5\xbd!", "\xf0\x9f\x98\x80x", ""}) {
        EXPECT_EQ(L::xor_("\xe9\x92\xa5key", L::xor_("\xe9\x92\xa5key", input)), input);
    }
    // An empty key has nothing to repeat, so it is refused with an exception, which a script sees
    // as an error that pcall can catch.
    EXPECT_THROW(L::xor_("", "abc"), std::invalid_argument);
    // Scripts use the name xor. The C++ name needs its underscore, because xor is an operator word
    // in C++.
    Run(R"(
        local x = LuaStaticFunctions.xor("k", "ab")
        assert(LuaStaticFunctions.xor("k", x) == "ab")
        assert(not pcall(LuaStaticFunctions.xor, "", "ab"))
    )");
}

TEST_F(LuaStaticLibraryTest, LogKindsAndTexts) {
    L::PrintLuaMessage("log", "T", "info");
    L::PrintLuaMessage("war", "T", "careful");
    // The kind for a warning is "war". The longer "warn" is not recognised and ends up among the
    // errors, while the "log" line above shows up in neither list.
    L::PrintLuaMessage("warn", "T", "misspelt");
    EXPECT_EQ(logs->warnings, std::vector<std::string>{"T: careful"});
    EXPECT_EQ(logs->errors, std::vector<std::string>{"T: misspelt"});

    // Here band is a bitwise and: 12 is 1100 and 10 is 1010, which leaves 1000, or 8. GetCharArray
    // splits by character and not by byte, so a text of five bytes gives three entries.
    // OfflineType is a property that can be read and assigned, the provider comes back as the very
    // same function, and an unknown layer name gives -1 and no error.
    Run(R"(
        local F = LuaStaticFunctions
        assert(F.EncodeBase64("hi there") == "aGkgdGhlcmU=")
        assert(F.DecodeBase64("aGkgdGhlcmU=") == "hi there")
        assert(not pcall(F.DecodeBase64, "***"))
        assert(F.band(12, 10) == 8)
        local chars = F.GetCharArray("a\u{4F60}b")
        assert(#chars == 3 and chars[2] == "\u{4F60}")
        assert(F.OfflineType == 0)
        F.OfflineType = 3
        assert(F.OfflineType == 3)
        local provider = function(id) return "icon" .. id end
        F.SetItemImageFun(provider)
        assert(F.m_GetItemImage == provider)
        F.KeepAssetsCatch(true)
        assert(F.GetLayerID("NoSuchLayer") == -1)
    )");
    // The script left this static value at 3, and the script above relies on finding 0 at its
    // start.
    L::setOfflineType(0);
}

TEST_F(LuaStaticLibraryTest, TagsReachInactiveDescendantsLayersOnlyActiveOnes) {
    auto hidden = engine::Node::Create("Hidden", body);
    hidden->SetActive(false);
    L::SetSceneNodeTag(root, "Hero");
    EXPECT_EQ(hidden->tag(), "Hero");
    // Unlike the fallback of SetSceneNodeLayer, this walk skips inactive nodes: Hidden keeps layer
    // 0, though the tag reached it a moment ago.
    L::SetChildrensLayerValue(root, 9);
    EXPECT_EQ(body->layer(), 9);
    EXPECT_EQ(hidden->layer(), 0);
    EXPECT_THROW(L::SetSceneNodeTag(nullptr, "x"), std::invalid_argument);
}

TEST_F(LuaStaticLibraryTest, SphereColliderReusesAnyExistingCollider) {
    auto box = body->AddComponent<physics::BoxCollider>();
    box->setEnabled(false);
    // The box that is already there wins over the requested shape: it is switched on and made a
    // trigger, and the radius of 3 goes unused. Callers therefore can't count on getting a sphere
    // back.
    auto got = L::AddSphereCollider(body, 3.0f, true);
    EXPECT_EQ(got, box);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(body->GetComponent<physics::SphereCollider>());

    // Hero has no collider of its own, and the box on its child Body does not count, so a sphere
    // is added here. The cast is needed because the function returns the general collider type.
    auto sphere = std::dynamic_pointer_cast<physics::SphereCollider>(L::AddSphereCollider(root, 3.0f, false));
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(sphere->radius, 3.0f);
    EXPECT_FALSE(sphere->isTrigger);
}

TEST_F(LuaStaticLibraryTest, NavigationObstacleIsReusedAndCarvesAtTheFixedSize) {
    auto existing = body->AddComponent<nav::NavMeshObstacle>();
    // Both the size of 5 and the disabled state must be overwritten, which shows that a reused
    // obstacle ends up with the same settings as a new one.
    existing->size = Vector3(5.0f);
    existing->setEnabled(false);
    auto got = L::AddNavMeshObstacleComp(body);
    EXPECT_EQ(got, existing);
    EXPECT_EQ(body->GetComponents<nav::NavMeshObstacle>().size(), 1u);
    EXPECT_TRUE(got->enabled());
    EXPECT_TRUE(got->carving());
    EXPECT_EQ(got->size, Vector3(1.2f, 2.0f, 1.2f));

    auto added = L::AddNavMeshObstacleComp(root);
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->carving());
    EXPECT_EQ(added->size, Vector3(1.2f, 2.0f, 1.2f));
    EXPECT_THROW(L::AddNavMeshObstacleComp(nullptr), std::invalid_argument);
}

TEST_F(LuaStaticLibraryTest, DropItemIsReusedAndTakesTheKey) {
    L::AddDropItemComponent(body, 7);
    auto item = body->GetComponent<GameDropItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemKey(), 7);
    // The second call finds the component and changes its key from 7 to 12, so the pointer taken
    // after the first call still sees the new key.
    L::AddDropItemComponent(body, 12);
    EXPECT_EQ(body->GetComponents<GameDropItem>().size(), 1u);
    EXPECT_EQ(item->ItemKey(), 12);
    EXPECT_THROW(L::AddDropItemComponent(nullptr, 1), std::invalid_argument);
}

TEST_F(LuaStaticLibraryTest, AnimatorClipsAndTheSceneListing) {
    auto animator = body->AddComponent<engine::Animator>();
    EXPECT_EQ(L::GetAnimationClipsLength(nullptr), 0);
    // An animator without a controller counts 0 clips, just as a null animator does, so callers
    // need not check for either.
    EXPECT_EQ(L::GetAnimationClipsLength(animator), 0);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"Idle", 1.0f, true, {}});
    controller->states.push_back({"Attack", 0.75f, false, {}});
    animator->runtimeAnimatorController = controller;
    EXPECT_EQ(L::GetAnimationClipsLength(animator), 2);
    // The index counts states from 0 in the order they were added, so 1 is Attack, and the value
    // returned is its 0.75.
    EXPECT_FLOAT_EQ(L::PlayAnimator(animator, 1), 0.75f);
    EXPECT_EQ(animator->currentStateName(), "Attack");

    auto lone = engine::Node::Create("Lone");
    const std::string listing = L::PrintObjectName();
    // Nodes are listed by their path from the root, each ended by a semicolon. The same text also
    // goes to the console behind a heading.
    EXPECT_NE(listing.find("Hero/Body;"), std::string::npos);
    EXPECT_NE(listing.find("Lone;"), std::string::npos);
    EXPECT_EQ(console.back(), "L PrintObjectName ===============" + listing);
}

TEST_F(LuaStaticLibraryTest, ListenerSwitchAndMaskParameters) {
    EXPECT_EQ(L::GetAudioListener(nullptr), nullptr);
    // A null node is ignored, but a node without a listener is an error. The call on Hero
    // therefore has to come before the listener is added.
    EXPECT_THROW(L::SetAudioListenerEnabled(root, false), std::invalid_argument);
    L::SetAudioListenerEnabled(nullptr, false);
    auto listener = root->AddComponent<media::AudioListener>();
    L::SetAudioListenerEnabled(root, false);
    EXPECT_FALSE(listener->enabled());
    EXPECT_EQ(L::GetAudioListener(root), listener);

    auto mask = std::make_shared<render::Material>("Drelm/UI/ScreenSpaceMask", "mask");
    L::UpdateScreenSpaceMaskParams(mask, 1, 2, 0.5f, 0.25f);
    L::UpdateScreenSpaceMaskParams(nullptr, 1, 2, 3, 4);
    // The four numbers fill the vector in the order given.
    EXPECT_EQ(mask->GetVector("_ScaleAndPosition"), Vector4(1, 2, 0.5f, 0.25f));
}

TEST_F(LuaStaticLibraryTest, CameraRigLookupsAndTheFollowBodysDamping) {
    EXPECT_EQ(L::GetCameraRigVirtualCamera(nullptr), nullptr);
    EXPECT_EQ(L::GetCameraRigBrain(nullptr), nullptr);
    EXPECT_EQ(L::GetCameraRigVirtualCamera(root), nullptr);
    auto vcam = root->AddComponent<vcam::CameraRigVirtualCamera>();
    auto brain = body->AddComponent<vcam::CameraRigBrain>();
    EXPECT_EQ(L::GetCameraRigVirtualCamera(root), vcam);
    EXPECT_EQ(L::GetCameraRigBrain(body), brain);

    L::SetXDamping(nullptr, 2.0f);
    // A null camera is ignored, while a camera without the framing stage throws, as it has no
    // damping to set.
    EXPECT_THROW(L::SetXDamping(vcam, 2.0f), std::invalid_argument);
    auto framing = vcam->AddStage<vcam::CameraRigFramingTransposer>();
    L::SetXDamping(vcam, 0.25f);
    EXPECT_FLOAT_EQ(framing->m_XDamping, 0.25f);
    // The damping of the other axis keeps its value.
    EXPECT_FLOAT_EQ(framing->m_YDamping, 1.0f);

    // The pointer in root is not null after this, but its node is destroyed. The lookup has to
    // treat the two alike and give null instead of the old camera.
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(L::GetCameraRigVirtualCamera(root), nullptr);
}

TEST_F(LuaStaticLibraryTest, ClearFlagsTakeTheEngineValuesOnly) {
    auto camera = body->AddComponent<engine::Camera>();
    using Flags = engine::Camera::ClearFlags;
    for (auto [value, flags] : {std::pair{1, Flags::Skybox}, {2, Flags::SolidColor},
                                {3, Flags::Depth}, {4, Flags::Nothing}}) {
        L::SetCameraClearFlags(body, value);
        EXPECT_EQ(camera->clearFlags, flags) << value;
    }
    // These are the neighbours of the valid range 1 to 4, and a negative. They are refused before
    // anything is written, so the camera still has the flags from the last turn of the loop.
    for (int bad : {0, 5, -1}) EXPECT_THROW(L::SetCameraClearFlags(body, bad), std::invalid_argument);
    EXPECT_EQ(camera->clearFlags, Flags::Nothing);
    L::SetCameraClearFlags(nullptr, 2);
    // Hero has no camera, and the one on its child Body is not searched for.
    EXPECT_THROW(L::SetCameraClearFlags(root, 2), std::invalid_argument);
}

TEST_F(LuaStaticLibraryTest, SizeFitterSwitch) {
    L::SetContentSizeFitterEnabled(nullptr, false);
    // As with the listener, null is ignored and a missing component throws, so this check must run
    // before the fitter is added.
    EXPECT_THROW(L::SetContentSizeFitterEnabled(root, false), std::invalid_argument);
    auto fitter = root->AddComponent<eventsystem::LayoutSizeFitter>();
    L::SetContentSizeFitterEnabled(root, false);
    EXPECT_FALSE(fitter->enabled());
    L::SetContentSizeFitterEnabled(root, true);
    EXPECT_TRUE(fitter->enabled());
}

TEST_F(LuaStaticLibraryTest, SplashClosesThroughTheStartUpLayersHook) {
    L::DestroySplash();  // nothing installed: nothing happens
    int closed = 0;
    L::destroySplash = [&closed] { ++closed; };
    // Called from a script, to show that the Lua name reaches the C++ hook.
    Run("LuaStaticFunctions.DestroySplash()");
    // The hook is static and refers to a local of this test, so it has to be cleared before the
    // test returns.
    L::destroySplash = nullptr;
    EXPECT_EQ(closed, 1);
}

TEST_F(LuaStaticLibraryTest, ScriptsReachTheNewMembers) {
    auto vcam = root->AddComponent<vcam::CameraRigVirtualCamera>();
    auto framing = vcam->AddStage<vcam::CameraRigFramingTransposer>();
    auto camera = body->AddComponent<engine::Camera>();
    lua_State* S = Lua().L();
    // Nodes are pushed as shared pointers and made globals, so the script works on the very nodes
    // that the checks below look at.
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(S, root);
    lua_setglobal(S, "hero");
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(S, body);
    lua_setglobal(S, "body");
    // The answer about the brain is turned into text because GlobalString reads it back as a
    // string. For the last two calls it is enough that they can be reached from a script.
    Run(R"(
        local v = LuaStaticFunctions.GetCameraRigVirtualCamera(hero)
        LuaStaticFunctions.SetXDamping(v, 3)
        LuaStaticFunctions.SetCameraClearFlags(body, 2)
        noBrain = tostring(LuaStaticFunctions.GetCameraRigBrain(hero) == nil)
        LuaStaticFunctions.SetPhsicScript(false)
        LuaStaticFunctions.PhysicsSimulateOnce()
    )");
    EXPECT_FLOAT_EQ(framing->m_XDamping, 3.0f);
    EXPECT_EQ(camera->clearFlags, engine::Camera::ClearFlags::SolidColor);
    EXPECT_EQ(GlobalString("noBrain"), "true");
    // The C++ exception arrives in the script as an error that still carries its message.
    EXPECT_NE(Error("LuaStaticFunctions.SetCameraClearFlags(body, 9)").find("not a clear-flags value"),
              std::string::npos);
}

TEST_F(LuaStaticLibraryTest, RigidBodiesAreAddedOnceAndTheClipboardIsRead) {
    lua_State* S = Lua().L();
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(S, root);
    lua_setglobal(S, "hero");
    engine::Clipboard::setText("邀请码 A1B2");
    // Three calls on one node must leave a single Rigidbody, since each call after the first finds
    // the one already there.
    Run(R"(
        LuaStaticFunctions.AddRigidbody(hero, true)
        LuaStaticFunctions.AddRigidbody(hero, false)
        LuaStaticFunctions.AddRigidbody(hero, true)
        pasted = LuaStaticFunctions.GetClipboard
    )");
    EXPECT_EQ(root->GetComponents<physics::Rigidbody>().size(), 1u);
    EXPECT_TRUE(root->GetComponent<physics::Rigidbody>()->isKinematic);
    EXPECT_EQ(GlobalString("pasted"), "邀请码 A1B2");
    // A property: reading it is the value, calling the text is an error; a null node is one too.
    EXPECT_FALSE(Error("LuaStaticFunctions.GetClipboard()").empty());
    EXPECT_FALSE(Error("LuaStaticFunctions.AddRigidbody(nil, true)").empty());
    // An empty clipboard reads as an empty string and not as nil, so scripts can use the value
    // without a check.
    engine::Clipboard::setText("");
    Run("assert(LuaStaticFunctions.GetClipboard == '')");
}

// The spring bones of a node: its own and its active descendants', in tree order, none from a
// hidden part; a null node is a script error.
TEST_F(LuaStaticLibraryTest, SpringBonesAreTheNodesAndItsActiveDescendants) {
    auto own = root->AddComponent<physics::DynamicBone>();
    // Hair sits two levels down, under Body, so the search has to go deeper than the direct
    // children.
    auto hair = engine::Node::Create("Hair", body)->AddComponent<physics::DynamicBone>();
    auto cape = engine::Node::Create("Cape", root);
    cape->AddComponent<physics::DynamicBone>();
    cape->SetActive(false);
    // The list holds the general component type, so the expected one is spelled out with that
    // type. Cape has a bone too, but is hidden and left out.
    EXPECT_EQ(LuaStaticFunctions::GetDynamicBones(root),
              (std::vector<std::shared_ptr<engine::Component>>{own, hair}));
    lua_State* S = Lua().L();
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(S, root);
    lua_setglobal(S, "hero");
    Run(R"(
        local bones = LuaStaticFunctions.GetDynamicBones(hero)
        count = tostring(#bones)
    )");
    EXPECT_EQ(GlobalString("count"), "2");
    EXPECT_FALSE(Error("LuaStaticFunctions.GetDynamicBones(nil)").empty());
}

}  // namespace
}  // namespace stalwyn::test
