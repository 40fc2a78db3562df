// Registering characters with an effect's material controller: the per-frame apply by flag word,
// the shared backups and what restoring puts back, the quality filter, the blacklist, and the
// timeline-preview variant.
#include <gtest/gtest.h>

#include <mutex>

#include "character/effects/CharacterEffectControl.h"
#include "character/effects/CharacterTimelineFXCtrl.h"
#include "character/effects/MaterialBackup.h"
#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using render::Material;
using P = effects::PropCtrlFlags;
using effects::Bits;

// The full flag word expected for a renderer no blacklist entry matches, and the reduced word for
// one that is matched. Both come from the controller itself, so the expectations follow its
// constants.
constexpr uint32_t kAll = CharacterEffectControl::kAllGroups;
constexpr uint32_t kFew = CharacterEffectControl::kBlacklistedGroups;

// Keeps error lines in memory as "tag|message" so a test can compare them whole; info lines are
// dropped. The mutex covers both the append and the drain, so a log call from another thread
// cannot collide with a test reading the lines.
class ErrorRecorder : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::string(tag) + "|" + std::string(message));
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        // The exchange hands over the lines and leaves an empty list, so a second call returns
        // just what was logged since the first.
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Property names of the described shader, filled by DescribeCharacterShader and read by Snap.
// Until the first has run the list is empty, and a snapshot would then compare no property values
// at all.
std::vector<std::string>& DeclaredNames() {
    static std::vector<std::string> names;
    return names;
}

// A character shader declaring what the groups read and write.
void DescribeCharacterShader() {
    render::ShaderDescription d;
    d.name = "Test/Character";
    // Floats default to 0, so the "_Use..." switches start off and a fresh material shows no group
    // in MarkedGroups.
    auto f = [&](const char* name, float v = 0) {
        d.properties.push_back({name, render::ShaderPropertyType::Float, Vector4(v, 0, 0, 0)});
    };
    auto c = [&](const char* name) {
        d.properties.push_back({name, render::ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
    };
    for (const char* n : {"_UseFresnelLight", "_UseCoatTex", "_FresnelPower", "_FresnelIntensity",
                          "_FresnelBlendMode", "_DissolveFactor", "_DissolveMode", "_FXAdditionalLight",
                          "_UseDamagedColor", "_DamagedIntensity", "_UseEmissive", "_StencilRef", "_StencilComp",
                          "_StencilOp", "_UseBathingFire", "_UseCircleColor", "_UseVolumeDissolve"})
        f(n);
    c("_CoatColor");
    c("_FresnelColor");
    c("_ToonLightColor");
    d.renderQueue = 2000;
    // The list is static and outlives a test, while the shader is described again in each SetUp.
    // Without the clear, names would pile up and Snap would record the same properties repeatedly.
    DeclaredNames().clear();
    for (const auto& p : d.properties) DeclaredNames().push_back(p.name);
    render::Shader::Describe(d);
}

// The values are chosen to differ from what the tests cause to be written: stencil reference 5
// against the 9 of SwitchEverythingOn, and queue 2450 against the shader's own 2000. A restore
// that fell back to shader defaults instead of the material's values would therefore be noticed.
std::shared_ptr<Material> CharacterMaterial(const char* name) {
    auto material = std::make_shared<Material>("Test/Character", name);
    material->SetFloat("_StencilRef", 5);
    material->SetFloat("_StencilComp", 3);
    material->renderQueue = 2450;
    return material;
}

// Records that leave a visible mark on a material when their group applies.
void SwitchEverythingOn(CharacterEffectControl& c) {
    c.CoatProperty.useCoat = true;
    c.FresnelProperty.useFresnelLight = true;
    c.DissolveProperty.enableDissolve = true;
    c.DissolveProperty.dissolveFactor = 0.7f;
    c.FXLighting.enableFXLighting = true;
    c.DamagedPropertyData.UseDamagedColor = true;
    c.DepthFogProperty.enableDepthFog = true;
    c.EmissionProperty.useEmissive = true;
    c.StencilProperty.OverrideStencil = true;
    c.StencilProperty.stencilID = 9;
}

// The groups whose mark a material shows.
uint32_t MarkedGroups(const Material& m) {
    uint32_t groups = 0;
    if (m.IsKeywordEnabled("_USECOATTEX_ON")) groups |= Bits(P::Coat);
    if (m.GetFloat("_UseFresnelLight") == 1) groups |= Bits(P::Fresnel);
    if (m.IsKeywordEnabled("_DISSOLVEMODE_DISSOLVE")) groups |= Bits(P::Dissolve);
    if (m.IsKeywordEnabled("_FXADDITIONALLIGHT_ON")) groups |= Bits(P::FXLight);
    if (m.GetFloat("_UseDamagedColor") == 1) groups |= Bits(P::Damaged);
    if (m.IsKeywordEnabled("_CHARACTERDEPTHFOG_ON")) groups |= Bits(P::DepthFog);
    if (m.GetFloat("_UseEmissive") == 1) groups |= Bits(P::Emission);
    if (m.GetFloat("_StencilRef") == 9) groups |= Bits(P::Stencil);
    return groups;
}

// The bits MarkedGroups can report once SwitchEverythingOn has been applied. Expected results are
// built from this rather than from kAll, since a group without a mark here would never show up.
constexpr uint32_t kMarkable = 1 | 2 | 4 | 16 | 512 | 32768 | 65536 | 131072;

// Everything a material shows of its shader's properties, its keywords, passes, shader and queue.
// (Writes without a presence test may add values the shader does not declare; those are not drawn.)
struct Snapshot {
    std::string shader;
    int queue;
    // Vectors compare element by element, so a restore has to bring keywords and disabled passes
    // back in the same order, not merely the same set.
    std::vector<std::string> keywords, passes;
    std::vector<std::pair<std::string, Vector4>> values;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Snap(const Material& m) {
    Snapshot s{m.shader(), m.renderQueue, m.shaderKeywords(), m.disabledPasses(), {}};
    // Walks the declared names rather than the values stored on the material, so two snapshots
    // taken in one test list the same names in the same order.
    for (const auto& name : DeclaredNames()) s.values.emplace_back(name, m.GetVector(name));
    return s;
}

// Builds one hero whose renderers cover the cases registration must tell apart: a controllable
// material beside an empty slot, a second controllable renderer, a plain "Unlit" prop and an
// inactive node. The controller sits on a separate node, so destroying parts of the hero leaves it
// alive.
class CharacterEffectControlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DescribeCharacterShader();
        // The quality filter takes effect in play mode only, so the tests start there with all
        // keys at 1 and begin with no group filtered out.
        engine::Application::SetPlaying(true);
        // Every group allowed by the quality configuration.
        for (const auto& [key, bit] : CharacterEffectControl::_propMap()) QualityConfigManager::Instance().Set(key, 1);
        hero = Node::Create("Hero");
        auto bodyNode = Node::Create("Body", hero);
        bodyRenderer = bodyNode->AddComponent<render::SkinnedMeshRenderer>();
        bodyRenderer->sharedMaterials = {CharacterMaterial("Body"), nullptr};
        // The name contains both "body" and "hair". Blacklist entries are matched as substrings,
        // so "hair" hits this renderer alone while "body" hits this one and "Body" too.
        hairRenderer = Node::Create("Body_hair_01", hero)->AddComponent<render::MeshRenderer>();
        hairRenderer->sharedMaterials = {CharacterMaterial("Hair")};
        auto prop = std::make_shared<Material>("Unlit", "Prop");
        prop->SetFloat("_Cutoff", 0.5f);
        Node::Create("Prop", hero)->AddComponent<render::MeshRenderer>()->sharedMaterials = {prop};
        auto hidden = Node::Create("Hidden", hero);
        hidden->AddComponent<render::MeshRenderer>()->sharedMaterials = {CharacterMaterial("H")};
        hidden->SetActive(false);
        control = Node::Create("OwnEffect")->AddComponent<CharacterEffectControl>();
    }
    void TearDown() override {
        // One test leaves play mode, so the flag is put back here for whatever runs next in the
        // process.
        engine::Application::SetPlaying(true);
        render::Shader::ClearDescriptions();
        EngineTest::TearDown();
    }
    // The renderer's own instance (made by the registration's first fetch).
    std::shared_ptr<Material> Body() { return bodyRenderer->materials()[0]; }
    std::shared_ptr<Material> Hair() { return hairRenderer->materials()[0]; }

    Node::Ptr hero;
    std::shared_ptr<render::SkinnedMeshRenderer> bodyRenderer;
    std::shared_ptr<render::MeshRenderer> hairRenderer;
    std::shared_ptr<CharacterEffectControl> control;
};

TEST_F(CharacterEffectControlTest, RegistersTheActiveRenderersOnTheirOwnMaterialInstances) {
    // Fetched before registration so that the shared asset can later be told apart from the
    // renderer's own instance and checked for stray writes.
    const auto shared = bodyRenderer->sharedMaterials[0];
    control->AddCharacter(hero);
    const auto* container = control->FindContainer(hero.get());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->_count, 1);
    EXPECT_EQ(container->propFlags, kAll);
    // Body, hair and prop, in the order their nodes were created. The prop is collected although
    // its material is not controllable: the refusal is recorded per material in CtrlAble, and an
    // empty slot keeps its index the same way.
    ASSERT_EQ(container->renderDatas.size(), 3u);  // the inactive one is not collected
    const auto& body = container->renderDatas[0];
    ASSERT_EQ(body.MaterialDatas.size(), 2u);
    EXPECT_TRUE(body.MaterialDatas[0].CtrlAble);
    EXPECT_FALSE(body.MaterialDatas[1].CtrlAble);  // empty slot
    EXPECT_FALSE(container->renderDatas[2].MaterialDatas[0].CtrlAble);
    EXPECT_NE(body.materials[0], shared);  // an instance, the shared asset is never written
    EXPECT_TRUE(bodyRenderer->OwnsInstance(body.materials[0].get()));

    SwitchEverythingOn(*control);
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), kMarkable);
    EXPECT_EQ(MarkedGroups(*shared), 0u);
}

// Which groups reach a material each frame, and which a restore puts back, by the renderer's
// flags, the container's flags after SetPropCtrlEnable, and the restore argument.
struct FlagCase {
    const char* name;
    bool blacklisted;
    bool state;          // SetPropCtrlEnable state, after everything was applied once
    uint32_t propFlag;   // its flag (0: none called when state is true)
    uint32_t applied;    // marks after the next frame
};

// Checks that a group is applied when its bit is set both in the renderer's flags, narrowed by a
// blacklist, and in the container's flags, changed by SetPropCtrlEnable.
class FlagArithmetic : public CharacterEffectControlTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagArithmetic, TheFlagWordIsTheRendererFlagsAndTheContainerFlags) {
    const FlagCase& c = GetParam();
    SwitchEverythingOn(*control);
    control->AddCharacter(hero, c.blacklisted ? std::vector<std::string>{"body"} : std::vector<std::string>{});
    // The groups have to be visible before the switch; otherwise the check that switching off
    // restores them at once would pass without any restore having happened.
    Step();
    control->SetPropCtrlEnable(hero.get(), c.state, c.propFlag);
    // Switching off restores those groups at once; the next frame applies what is left.
    if (!c.state) { EXPECT_EQ(MarkedGroups(*Body()) & (c.propFlag == 0 ? kAll : c.propFlag), 0u); }
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), c.applied);
}

// The three groups left to a blacklisted renderer: 512 + 32768 + 65536 = 98816.
constexpr uint32_t kFewMarks = 512 | 32768 | 65536;
// A flag of 0 stands for the whole set: with state false it stops everything, with state true it
// changes nothing here because all groups are already on. "BlacklistedFXOff" leaves 98816 - 512 =
// 98304. "BlacklistedOffOutsideItsSet" still shows 98816, because the coat bit was already absent
// from the renderer's flags and clearing it in the container removes nothing more.
INSTANTIATE_TEST_SUITE_P(
    Table, FlagArithmetic,
    ::testing::Values(FlagCase{"AllGroups", false, true, 0, kMarkable},
                      FlagCase{"BlacklistedTakesItsThree", true, true, 0, kFewMarks},
                      FlagCase{"OneGroupOff", false, false, Bits(P::Dissolve), kMarkable & ~4u},
                      FlagCase{"DefaultOffStopsEverything", false, false, 0, 0},
                      FlagCase{"BlacklistedFXOff", true, false, Bits(P::FXLight), kFewMarks & ~512u},
                      FlagCase{"BlacklistedOffOutsideItsSet", true, false, Bits(P::Coat), kFewMarks},
                      FlagCase{"DefaultOnChangesNothing", false, true, 0, kMarkable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterEffectControlTest, EveryMaterialEndsAsItStartedWhateverWasApplied) {
    control->AddCharacter(hero);
    // Taken after registration, so that it describes the renderers' own instances, and before the
    // first Step, so that no group has been written yet.
    const Snapshot body = Snap(*Body()), hair = Snap(*Hair());
    SwitchEverythingOn(*control);
    control->toonfxData.useToonFX = true;
    control->toonfxData.ToonFXShader = "Corvane/Effect/ToonFX";
    // Several frames are run so that repeated applies on top of already written values are
    // covered; what is restored must still be the state before the first of them.
    Step(3);
    EXPECT_EQ(Body()->shader(), "Corvane/Effect/ToonFX");
    EXPECT_EQ(Body()->renderQueue, 2450);  // toon FX keeps the queue
    control->RemoveCharacter(hero.get());
    // Keywords (depth fog among them) and stencil values come back with the rest.
    EXPECT_EQ(Snap(*Body()), body);
    EXPECT_EQ(Snap(*Hair()), hair);
    EXPECT_EQ(control->characterCount(), 0u);
}

TEST_F(CharacterEffectControlTest, TwoControllersRestoreWhicheverIsRemovedFirst) {
    // The hero is reused, so the second pass also relies on the first having left its materials as
    // they were.
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first removed first" : "second removed first");
        auto a = Node::Create("A")->AddComponent<CharacterEffectControl>();
        auto b = Node::Create("B")->AddComponent<CharacterEffectControl>();
        a->AddCharacter(hero);
        // Must be read before the controller's first Step. Later snapshots would already contain
        // its dissolve and damage values.
        const Snapshot original = Snap(*Body());
        a->DamagedPropertyData.UseDamagedColor = true;
        a->DissolveProperty.enableDissolve = true;
        Step();
        // B registers a material A has already written: it shares A's backup of the original.
        b->FresnelProperty.useFresnelLight = true;
        b->AddCharacter(hero);
        Step();
        // Both write every group each frame; the one updated last is what shows.
        EXPECT_EQ(MarkedGroups(*Body()), Bits(P::Fresnel));
        auto& first = firstGoesFirst ? a : b;
        auto& second = firstGoesFirst ? b : a;
        first->RemoveCharacter(hero.get());
        Step();
        // The removal restores the original, then the Step lets the remaining controller write
        // again. With A gone only B's fresnel shows; with B gone A's damage and dissolve return,
        // though B had been overwriting them.
        EXPECT_EQ(MarkedGroups(*Body()), firstGoesFirst ? Bits(P::Fresnel) : Bits(P::Damaged) | Bits(P::Dissolve));
        second->RemoveCharacter(hero.get());
        EXPECT_EQ(Snap(*Body()), original);
        // Both controllers are destroyed at the end of a pass so that neither is still updating
        // when the next pair is created.
        engine::Object::DestroyImmediate(a->nodeShared());
        engine::Object::DestroyImmediate(b->nodeShared());
    }
}

TEST_F(CharacterEffectControlTest, ASecondRegistrationCountsAndKeepsTheFirstFlags) {
    control->AddCharacter(hero);
    // On a first registration this blacklist would cut the body down to kFew. As the hero is
    // already registered, only the count goes up and the renderer flags stay at kAll.
    control->AddCharacter(hero, {"body"});
    const auto* container = control->FindContainer(hero.get());
    EXPECT_EQ(container->_count, 2);
    EXPECT_EQ(container->renderDatas[0].propFlags, kAll);
    SwitchEverythingOn(*control);
    Step();
    control->RemoveCharacter(hero.get());
    EXPECT_EQ(MarkedGroups(*Body()), 0u);  // restored once, still registered
    // Each removal takes back one registration, so the count goes from 2 to 1 and the container
    // survives. That is why the next Step marks the material again, and why a second removal is
    // needed to drop the hero.
    EXPECT_EQ(control->FindContainer(hero.get())->_count, 1);
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), kMarkable);  // written again
    control->RemoveCharacter(hero.get());
    EXPECT_EQ(control->characterCount(), 0u);
    control->RemoveCharacter(hero.get());  // not registered: nothing
}

TEST_F(CharacterEffectControlTest, DisablingRestoresAndEnablingResumesWithoutRegistering) {
    SwitchEverythingOn(*control);
    control->AddCharacter(hero);
    Step();
    control->setEnabled(false);
    EXPECT_EQ(MarkedGroups(*Body()), 0u);
    // A frame passes while disabled to show that the restored material is left alone, not just
    // restored for an instant.
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), 0u);
    control->setEnabled(true);
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), kMarkable);
    EXPECT_EQ(control->characterCount(), 1u);
}

TEST_F(CharacterEffectControlTest, AQualityKeyAtZeroKeepsItsGroupOffInPlayModeOnly) {
    auto& quality = QualityConfigManager::Instance();
    for (const auto& [key, bit] : CharacterEffectControl::_propMap()) quality.Set(key, 1);
    quality.Set("DissolveProperty", 0);
    SwitchEverythingOn(*control);
    control->AddCharacter(hero);
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), kMarkable & ~4u);
    // An explicit enable sets the container's bit directly and wins over the quality value, which
    // is still 0. It lasts until the next registration of the same hero runs the filter again.
    control->SetPropCtrlEnable(hero.get(), true, Bits(P::Dissolve));
    Step();
    EXPECT_EQ(MarkedGroups(*Body()), kMarkable);
    control->AddCharacter(hero);  // the filter runs again and switches it off
    EXPECT_EQ(control->FindContainer(hero.get())->propFlags & 4u, 0u);
    // The hero is registered twice by now; clearing drops it whatever its count, so the
    // registration below starts afresh.
    control->ClearAllCharacter();

    engine::Application::SetPlaying(false);
    control->AddCharacter(hero);
    // The dissolve key is still 0 here, so the full flag word shows that the filter is skipped
    // outside play mode.
    EXPECT_EQ(control->FindContainer(hero.get())->propFlags, kAll);
}

TEST_F(CharacterEffectControlTest, AMissingQualityKeyIsReportedOnceAndReadsAsZero) {
    auto& quality = QualityConfigManager::Instance();
    for (const auto& [key, bit] : CharacterEffectControl::_propMap()) quality.Set(key, 1);
    // The key is removed rather than set to 0, because only an absent key produces the error line;
    // the effect on the flags is the same.
    quality.GetAllConfig().erase("CoatProperty");
    CharacterEffectControl::Shutdown();
    auto log = Log::OpenLogger<ErrorRecorder>();
    control->AddCharacter(hero);
    control->AddCharacter(hero);
    // Three registrations over two characters look the key up, yet a single line is expected, so
    // the report is not repeated per call or per character.
    control->AddCharacter(Node::Create("Other", hero));
    const auto lines = log->Take();
    Log::CloseAll();
    EXPECT_EQ(lines, std::vector<std::string>{"QualityConfigManager|Key not found: CoatProperty"});
    EXPECT_EQ(control->FindContainer(hero.get())->propFlags & 1u, 0u);
}

struct BlacklistCase {
    const char* name;
    std::vector<std::string> blacklist;
    uint32_t bodyFlags, hairFlags;
};

// The body renderer is named "Body" and the hair renderer "Body_hair_01"; each case states the
// flag word expected for both.
class Blacklists : public CharacterEffectControlTest, public ::testing::WithParamInterface<BlacklistCase> {};

TEST_P(Blacklists, ReduceTheGroupsOfMatchingRenderers) {
    const BlacklistCase& c = GetParam();
    control->AddCharacter(hero, c.blacklist);
    const auto* container = control->FindContainer(hero.get());
    EXPECT_EQ(container->renderDatas[0].propFlags, c.bodyFlags);
    EXPECT_EQ(container->renderDatas[1].propFlags, c.hairFlags);
}

// One matching entry is enough: in {"x", "HAIR"} the first matches neither name and the second
// matches the hair. An empty entry is a substring of any name, so it reduces both renderers.
INSTANTIATE_TEST_SUITE_P(Table, Blacklists,
                         ::testing::Values(BlacklistCase{"None", {}, kAll, kAll},
                                           BlacklistCase{"CaseBlindSubstring", {"Hair"}, kAll, kFew},
                                           BlacklistCase{"AnyEntry", {"x", "HAIR"}, kAll, kFew},
                                           BlacklistCase{"AnywhereInTheName", {"BODY"}, kFew, kFew},
                                           BlacklistCase{"EmptyEntryMatchesAll", {""}, kFew, kFew}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterEffectControlTest, ControllableMaterialsAreTheCharacterShaders) {
    struct Case {
        std::vector<const char*> properties;
        bool controllable;
    };
    // "_UseFresnelLight" alone does not qualify a material, but together with "_UseCoatTex" it
    // does. Each of the remaining names is sufficient by itself.
    const Case cases[] = {{{}, false},
                          {{"_UseFresnelLight"}, false},
                          {{"_UseFresnelLight", "_UseCoatTex"}, true},
                          {{"_ToonLightColor"}, true},
                          {{"_RimDiffuseCorrect"}, true},
                          {{"_EnabelFresnelLine"}, true},
                          {{"_DamagedIntensity"}, true},
                          {{"_UseEmissive"}, true}};
    EXPECT_FALSE(CharacterEffectControl::IsCtrlAbleMat(nullptr));
    for (const auto& c : cases) {
        Material material("Undescribed");
        for (const char* p : c.properties) material.SetFloat(p, 1.0f);
        // The last property is printed on failure because the cases have no names of their own.
        EXPECT_EQ(CharacterEffectControl::IsCtrlAbleMat(&material), c.controllable)
            << (c.properties.empty() ? "none" : c.properties.back());
    }
}

TEST_F(CharacterEffectControlTest, NullNodesAndDestroyedRenderersAreSkipped) {
    control->AddCharacter(nullptr);
    EXPECT_EQ(control->characterCount(), 0u);
    SwitchEverythingOn(*control);
    control->AddCharacter(hero);
    Step();
    // This shared_ptr keeps the object in memory after its renderer is destroyed, so IsAlive can
    // still be called on it.
    auto body = Body();
    engine::Object::DestroyImmediate(hero->Find("Body"));
    EXPECT_FALSE(body->IsAlive());  // the renderer's instances go with it
    // The container still lists the destroyed renderer, so both the per-frame apply and the
    // restore in ClearAllCharacter have to step over it.
    Step();
    control->ClearAllCharacter();
    EXPECT_EQ(control->characterCount(), 0u);
}

TEST_F(CharacterEffectControlTest, TheDebugCheckWithNothingRegisteredLogsItsFrameOnly) {
    std::vector<std::string> lines;
    const auto id = engine::Console::Subscribe(
        [&](const std::string& condition, const std::string&, engine::LogType) { lines.push_back(condition); });
    control->DebugCheckAllMaterials();
    // The handler captures the local list by reference, so it must be unsubscribed before the list
    // goes out of scope.
    engine::Console::Unsubscribe(id);
    EXPECT_EQ(lines, (std::vector<std::string>{"==== FXLighting Debug 全材质检查 BEGIN ====",
                                               "==== FXLighting Debug 全材质检查 END ===="}));
}

TEST_F(CharacterEffectControlTest, APreviewMovesMaterialsToItsQueueAndBackWhenDisabled) {
    auto preview = Node::Create("Preview")->AddComponent<CharacterTimelineFXCtrl>();
    preview->_sceneNodes = {hero, Node::Create("Second")};
    EXPECT_TRUE(preview->showRefreshButton());
    preview->OnSceneNodeListChanged();
    EXPECT_FALSE(preview->showRefreshButton());
    preview->DamagedProperty.UseDamagedColor = true;
    Step();
    // The material's own queue is 2450, so 2000 can only be seen here if the preview moved it;
    // disabling the preview brings back 2450 along with the damage value.
    EXPECT_EQ(Body()->renderQueue, 2000);
    EXPECT_EQ(Body()->GetFloat("_UseDamagedColor"), 1.0f);
    preview->setEnabled(false);
    EXPECT_EQ(Body()->renderQueue, 2450);
    EXPECT_EQ(Body()->GetFloat("_UseDamagedColor"), 0.0f);

    preview->_sceneNodes = {hero, hero};
    // A node listed twice is rejected with an exception, unlike a second AddCharacter, which just
    // counts. The hero is still registered once afterwards, so a caller that catches the exception
    // does not get an empty controller.
    EXPECT_THROW(preview->OnSceneNodeListChanged(), std::invalid_argument);
    EXPECT_EQ(preview->characterCount(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
