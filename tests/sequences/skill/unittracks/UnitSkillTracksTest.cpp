// The unit tracks of skill previews: the rotate ranges the track writes and the turn of the raised
// units, the units-hide modes and the renderers they switch, the unit impulse's sustain, signal and
// listeners, and the bounded readers of every unit track kind.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "character/effects/CacheUnitState.h"
#include "platform/json/CheckedJson.h"
#include "platform/render/MeshRenderer.h"
#include "platform/timeline/TimelineJson.h"
#include "platform/vcam/Impulse.h"
#include "sequences/skill/SkillTrackFixture.h"
#include "sequences/skill/units/RoleUnitControl.h"
#include "sequences/skill/units/UnitEditorImpulseListener.h"
#include "sequences/skill/unittracks/RotateTrack.h"
#include "sequences/skill/unittracks/TargetPauseTrack.h"
#include "sequences/skill/unittracks/UnitImpulseSourceTrack.h"
#include "sequences/skill/unittracks/UnitsHideTrack.h"

namespace stalwyn::test {
namespace {

// Plays skill timelines written as small JSON texts and checks what they do to units in a scene. A
// test builds a squad or characters, installs the editor hooks a track needs, loads one track,
// moves the director to chosen times and then compares rotations, renderer flags, impulse settings
// or listeners with worked values. The hooks are shared static state that loading and playback
// read, so they are set before the timeline is loaded. Several tests also end the clip or halt the
// director, because undoing a clip's effect is part of what they check.
std::string Clip(double start, double duration, const std::string& asset) {
    // The asset text is pasted in as it is, so it must already be valid JSON. std::to_string
    // writes six decimals: a start of 1 and a duration of 0.5 become 1.000000 and 0.500000.
    return R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
           R"(, "asset": )" + asset + "}";
}

/// The same rotation, whichever sign the quaternion has.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // A quaternion and its negative describe one rotation, so the absolute dot product is compared
    // with 1. The dot product is the cosine of half the angle between the two, so a tolerance of
    // 1e-5 lets through a difference of about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f) << "yaw " << math::ToEuler(actual).y;
}
Quaternion Yaw(float degrees) { return math::Euler(Vector3(0, degrees, 0)); }

// Adds ready-made units to the skill track fixture. The squad stays null until MakeSquad runs, so
// tests that use Unit() call it first.
class UnitSkillTracksTest : public SkillTrackTest {
protected:
    /// A squad of three units, the first two raised.
    void MakeSquad() {
        squadNode = Make("Squad");
        squad = squadNode->AddComponent<RoleUnitControl>();
        // Units are added in index order, which Unit(i) relies on. The third is never raised and
        // serves as the control: a track meant for raised units must leave it alone.
        for (int i = 0; i < 3; ++i) squad->AddUnit(Make("Unit" + std::to_string(i), squadNode));
        squad->UnitList[0]->SetUpBattle(true);
        squad->UnitList[1]->SetUpBattle(true);
    }
    engine::Node& Unit(int i) const { return *squad->UnitList[static_cast<size_t>(i)]->Go; }
    /// A unit with a CacheUnitState listing two drawn skin nodes and one without a renderer.
    std::shared_ptr<engine::Node> MakeCharacter(const std::string& name) {
        auto unit = Make(name);
        auto cache = unit->AddComponent<CacheUnitState>();
        for (const char* part : {"Body", "Head"}) {
            auto skin = Make(part, unit);
            skin->AddComponent<render::MeshRenderer>();
            cache->skinSceneNodes.push_back(skin);
        }
        // A listed skin node without a renderer makes sure the hiding code copes with such an
        // entry. Shown() leaves it out because it has no enabled flag to read.
        cache->skinSceneNodes.push_back(Make("Bare", unit));
        return unit;
    }
    // Answers the renderer flags in the order Body, Head. The lookups are dereferenced unchecked,
    // so the unit must come from MakeCharacter.
    static std::vector<bool> Shown(const engine::Node& unit) {
        std::vector<bool> shown;
        for (const char* part : {"Body", "Head"}) shown.push_back(unit.Find(part)->GetComponent<render::Renderer>()->enabled());
        return shown;
    }

    std::shared_ptr<engine::Node> squadNode;
    std::shared_ptr<RoleUnitControl> squad;
};

// Each clip lasts half a second, but its range runs on to the start of the next rotate clip, and
// the end rotation is held in between.
TEST_F(UnitSkillTracksTest, RotateClipsActUntilTheNextRotateClipAndHoldTheirEndRotation) {
    MakeSquad();
    Unit(2).setLocalRotation(Yaw(-30));  // a lowered unit keeps its rotation while the track plays
    Load("RotateTrack", "[" + Clip(1, 0.5, R"({"startRot": [0, 0, 0], "endRot": [0, 90, 0]})") + ", " +
                            Clip(3, 0.5, R"({"startRot": [0, 90, 0], "endRot": [0, 180, 0]})") + "]");
    Bind(squadNode);
    director->Play();
    At(0);
    const auto& clips = Track()->clips;
    // The first range ends at 3, where the second clip starts, and not at its own end of 1.5. The
    // last clip has no successor and gets 999. The display name is built from the end rotation,
    // with two decimals for each component.
    struct Range {
        double start, end;
        int32_t index;
        const char* name;
    } ranges[] = {{1, 3, 0, "旋转到(0.00, 90.00, 0.00)"}, {3, 999, 1, "旋转到(0.00, 180.00, 0.00)"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& clip = dynamic_cast<const RotateClip&>(*clips[i].asset);
        EXPECT_DOUBLE_EQ(clip.m_CustomClipStart, ranges[i].start);
        EXPECT_DOUBLE_EQ(clip.m_CustomClipEnd, ranges[i].end);
        EXPECT_EQ(clip.m_Index, ranges[i].index);
        EXPECT_EQ(clips[i].displayName, ranges[i].name);
    }
    // The yaw of 10 is set after the evaluation at 0, so that a track writing anything before its
    // first range would be caught at 0.5.
    Unit(0).setLocalRotation(Yaw(10));
    At(0.5);  // before the first range: nothing turns
    ExpectSameRotation(Unit(0).localRotation(), Yaw(10));
    // Progress is the time since the clip's start over its duration. At 1.25 it is 0.25 / 0.5,
    // half of 90, which gives 45. At 2.75 the first clip is over and still holds 90. At 3.45 it is
    // 0.45 / 0.5 = 0.9, so 90 + 0.9 * 90 = 171.
    struct Mark {
        double t;
        float yaw;
    } marks[] = {{1.0, 0}, {1.25, 45}, {1.5, 90}, {2.75, 90}, {3.25, 135}, {3.45, 171}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.t);
        At(m.t);
        ExpectSameRotation(Unit(0).localRotation(), Yaw(m.yaw));
        ExpectSameRotation(Unit(1).localRotation(), Yaw(m.yaw));
        ExpectSameRotation(Unit(2).localRotation(), Yaw(-30));
    }
    // The graph stops: every unit, raised or not, goes back to identity.
    director->Pause();
    for (int i = 0; i < 3; ++i) ExpectSameRotation(Unit(i).localRotation(), math::Identity());
}

// The index is the clip's position among all clips of the track, while the end of a range looks at
// rotate clips alone.
TEST_F(UnitSkillTracksTest, EveryClipOfTheTrackCountsInTheRotateIndex) {
    MakeSquad();
    Load("RotateTrack", "[" + Clip(1, 0.5, R"({"endRot": [0, 90, 0]})") + ", " + Clip(4, 0.5, R"({"endRot": [0, 0, 90]})") +
                            "]");
    // Taken by reference, so the insertions below change the track itself and not a copy.
    auto& clips = Track()->clips;
    // A clip of another kind before the first rotate clip and one between the two.
    engine::TimelineClip pause;
    pause.start = 0.25;
    pause.duration = 0.5;
    pause.asset = std::make_shared<TargetPauseClip>();
    // The clip is copied in, so the same variable can be given a new start and inserted again;
    // both copies share one asset. With the first pause in front, position 2 lies between the two
    // rotate clips, and the starts stay in ascending order: 0.25, 1, 2, 4.
    clips.insert(clips.begin(), pause);
    pause.start = 2;
    clips.insert(clips.begin() + 2, pause);
    // The clips were edited after loading, so the graph is built again before the indexes and
    // ranges are read.
    director->RebuildGraph();
    const auto& first = dynamic_cast<const RotateClip&>(*clips[1].asset);
    const auto& second = dynamic_cast<const RotateClip&>(*clips[3].asset);
    EXPECT_EQ(first.m_Index, 1);
    EXPECT_EQ(second.m_Index, 3);
    // The first acts from the track's first clip.
    EXPECT_DOUBLE_EQ(first.m_CustomClipStart, 0.25);
    // The pause at 2 does not cut the range short: it runs to the next rotate clip, at 4.
    EXPECT_DOUBLE_EQ(first.m_CustomClipEnd, 4);
    EXPECT_DOUBLE_EQ(second.m_CustomClipStart, 4);
    // Clips of another kind are not renamed by the rotate track.
    EXPECT_TRUE(clips[0].displayName.empty());
}

// With a duration of 0, dividing the elapsed time by it would give infinity or NaN. At 1.5 the
// first clip is past its end and the second has not begun, so the full end rotation of 90 is
// expected.
TEST_F(UnitSkillTracksTest, AClipWithoutLengthTurnsAtOnce) {
    MakeSquad();
    Load("RotateTrack", "[" + Clip(1, 0, R"({"endRot": [0, 90, 0]})") + ", " + Clip(2, 0.5, R"({"endRot": [0, 90, 0]})") +
                            "]");
    Bind(squadNode);
    At(1.5);
    const Quaternion q = Unit(0).localRotation();
    EXPECT_FALSE(std::isnan(q.w));
    ExpectSameRotation(q, Yaw(90));
}

TEST_F(UnitSkillTracksTest, TheRotateFragmentCarriesBothRotations) {
    RotateClip clip;
    clip.startRot = {0, 45, 0};
    clip.endRot = {10, -90.5f, 0};
    // Numbers are written in their short form: 45 without decimals, -90.5 with the one it needs.
    EXPECT_EQ(clip.ExportLua(), "startRot = {0, 45, 0}, endRot = {10, -90.5, 0}");
}

// The exported mode combines both flags: 0 for enemies, 1 for friends, 2 for both, 3 for neither.
// The preview itself hides enemies alone, so the friend stays visible even in modes 1 and 2.
TEST_F(UnitSkillTracksTest, UnitsHideModesAndWhatThePreviewHides) {
    auto enemy = MakeCharacter("Enemy");
    auto friendly = MakeCharacter("Friend");
    auto plain = Make("Plain");  // no CacheUnitState: left alone
    // Camp 0 answers the enemy list, which also holds a node without a cache and a null entry; the
    // track has to pass over both. The hook captures locals by reference, so it must not be called
    // once the test has returned.
    SkillEditorAgent::GetUnitsNode = [&](int32_t camp) {
        return camp == 0 ? std::vector<SkillEditorAgent::NodePtr>{enemy, plain, nullptr}
                         : std::vector<SkillEditorAgent::NodePtr>{friendly};
    };
    struct Case {
        bool enemy, friendly;
        int mode;
        bool enemyHidden;
    } cases[] = {{true, false, 0, true}, {false, true, 1, false}, {true, true, 2, true}, {false, false, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        UnitsHideClip clip;
        clip.isHideEnemy = c.enemy;
        clip.isHideFriendly = c.friendly;
        EXPECT_EQ(clip.ExportLua(), "mode = " + std::to_string(c.mode));
        Load("UnitsHideTrack", "[" + Clip(0, 0.5, std::string(R"({"isHideEnemy": )") + (c.enemy ? "true" : "false") +
                                                     R"(, "isHideFriendly": )" + (c.friendly ? "true" : "false") + "}") +
                                   "]");
        At(0.25);
        // Round brackets make two flags of the same value, one for each drawn part; braces would
        // list the two arguments as elements.
        EXPECT_EQ(Shown(*enemy), (std::vector<bool>(2, !c.enemyHidden)));
        EXPECT_EQ(Shown(*friendly), (std::vector<bool>(2, true)));
        At(0.75);  // the clip's end shows them again
        EXPECT_EQ(Shown(*enemy), (std::vector<bool>(2, true)));
    }
}

// In the story editor the target comes from the group around the track, not from the camp lists.
// The enemy stays visible although isHideEnemy is set.
TEST_F(UnitSkillTracksTest, InTheStoryEditorTheClipHidesTheAttachNodeOfItsGroup) {
    auto hero = MakeCharacter("Hero");
    auto enemy = MakeCharacter("Enemy");
    SkillEditorAgent::IsStoryEditor = true;
    std::vector<std::string> asked;
    SkillEditorAgent::GetParentNodeHandle = [&](const std::string& path, const std::string& group, int32_t index) {
        asked.push_back(path + "|" + group + "|" + std::to_string(index));
        return group == "Actor" ? hero : nullptr;
    };
    SkillEditorAgent::GetUnitsNode = [&](int32_t) { return std::vector<SkillEditorAgent::NodePtr>{enemy}; };
    // The timeline is read directly because the track has to sit inside a group, whose name is
    // what the hook receives.
    director->setPlayableAsset(engine::ReadTimeline(
        R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "Actor", "type": "Group", "tracks": [
            {"name": "Hide", "type": "UnitsHideTrack", "clips": [{"start": 0, "asset": {"isHideEnemy": true}}]}]}]})",
        "story.playable"));
    director->Play();
    At(0.25);
    // The hook is asked exactly once, with the empty path the clip leaves unset, the group's name
    // and index -1.
    EXPECT_EQ(asked, (std::vector<std::string>{"|Actor|-1"}));
    EXPECT_EQ(Shown(*hero), (std::vector<bool>{false, false}));
    EXPECT_EQ(Shown(*enemy), (std::vector<bool>{true, true}));
    director->Stop();
    EXPECT_EQ(Shown(*hero), (std::vector<bool>{true, true}));
}

// The sustain time is what remains of the clip when it is entered: 1 - 0.4 = 0.6 in the second
// case.
TEST_F(UnitSkillTracksTest, AUnitImpulseShakesTheEnemyUnitsForTheRestOfItsClip) {
    MakeSquad();
    auto battle = Make("BattleScene");
    SkillEditorAgent::GetBattleSceneRootHandle = [&] { return battle; };
    SkillEditorAgent::GetEnemyControl = [&] { return squad; };
    Load("UnitImpulseSourceTrack",
         R"([{"start": 0, "duration": 1, "asset": {"amplitude": [2, 0, 0], "frequency": [1, 0, 0], "xConstant": true}}])");
    struct Case {
        double enter;
        float sustain;
    } cases[] = {{0.0, 1.0f}, {0.4, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enter);
        // Impulses left from the previous case would add to the measured movement.
        vcam::ImpulseManager::Instance().Clear();
        director->Play();
        At(c.enter);
        auto source = battle->GetComponent<vcam::CameraRigImpulseSource>();
        ASSERT_TRUE(source);
        const auto& def = source->m_ImpulseDefinition;
        EXPECT_EQ(def.m_ImpulseType, vcam::ImpulseTypes::Legacy);
        EXPECT_NEAR(def.m_SustainTime, c.sustain, 1e-6f);
        EXPECT_EQ(def.m_ImpulseChannel, 2);
        EXPECT_FALSE(def.m_Randomize);
        EXPECT_EQ(source->m_DefaultVelocity, Vector3(0, -1, 0));
        auto behaviour = std::dynamic_pointer_cast<UnitImpulseSourceBehaviour>(director->GetClipBehaviour(Track(), 0));
        ASSERT_TRUE(behaviour);
        EXPECT_NEAR(behaviour->sustainTime, c.sustain, 1e-6f);
        for (int i = 0; i < 3; ++i) {
            // The lowered unit gets a listener too. Its channel mask of 2 matches the channel of
            // the source, which is what lets the impulse through.
            auto listener = Unit(i).GetComponent<UnitEditorImpulseListener>();
            ASSERT_TRUE(listener);
            EXPECT_TRUE(listener->enabled());
            EXPECT_EQ(listener->m_ChannelMask, 2);
            EXPECT_EQ(listener->m_Gain, 1.0f);
        }
        // The clip's noise profile moves the raised units: a constant wave of amplitude 2 and
        // frequency 1 along x.
        const Vector3 before = Unit(0).localPosition();
        // The same step feeds the engine and the expected value. The wave is a cosine, so it
        // starts near full amplitude: 2 * cos(2 * pi / 60) is about 1.989.
        const float dt = 1.0f / 60.0f;
        Step(1, dt);
        EXPECT_NEAR(Unit(0).localPosition().x - before.x, 2.0f * std::cos(2.0f * std::numbers::pi_v<float> * dt), 1e-3f);
        // The graph stops: the listeners are switched off.
        director->Pause();
        // The components stay on the units and are merely disabled.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Unit(i).GetComponent<UnitEditorImpulseListener>()->enabled());
        director->Stop();
    }
}

// Each case leaves out one of the two hooks. With the squad present and the root missing, no
// listener may be added either, so a half-finished setup would show.
TEST_F(UnitSkillTracksTest, AUnitImpulseWithoutItsRootOrSquadDoesNothing) {
    MakeSquad();
    auto battle = Make("BattleScene");
    struct Case {
        bool root, squad;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        // Clears the hooks of the previous case, so that exactly one is set in each pass.
        SkillEditorAgent::Reset();
        if (c.root) SkillEditorAgent::GetBattleSceneRootHandle = [&] { return battle; };
        if (c.squad) SkillEditorAgent::GetEnemyControl = [&] { return squad; };
        vcam::ImpulseManager::Instance().Clear();
        Load("UnitImpulseSourceTrack", R"([{"start": 0, "asset": {"amplitude": [1, 1, 1]}}])");
        At(0.1);
        EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), 0u);
        EXPECT_FALSE(Unit(0).GetComponent<UnitEditorImpulseListener>());
    }
}

// Clips without a duration take the default of their kind, 0.2 for the unit impulse and 0.5 for
// the others. Unknown keys, wrong types and values out of range are refused while loading.
TEST_F(UnitSkillTracksTest, UnitTrackReadersTakeOnlyTheirBoundedKeys) {
    struct Good {
        const char* type;
        const char* asset;
        double duration;
    } good[] = {{"RotateTrack", R"({"startRot": [0, 1, 2], "endRot": [3, 4, 5]})", 0.5},
                {"UnitsHideTrack", R"({"isHideEnemy": true, "parentSceneNode": "hero", "parentSceneNodePath": "A/B"})", 0.5},
                {"UnitImpulseSourceTrack", R"({"amplitude": [1, 2, 3], "zConstant": true})", 0.2},
                {"TargetPauseTrack", "{}", 0.5},
                {"RoleSubPartActiveTrack", R"({"goPath": "Weapon/Blade", "active": true})", 0.5}};
    for (const auto& g : good) {
        SCOPED_TRACE(g.type);
        Load(g.type, std::string(R"([{"start": 0, "asset": )") + g.asset + "}]");
        EXPECT_DOUBLE_EQ(Track()->clips[0].duration, g.duration);
    }
    // 1e300 does not fit a float, and a rotation needs three components. m_Index, mode and
    // targetObject are members or results set by code, so data may not supply them.
    struct Bad {
        const char* type;
        const char* clip;
    } bad[] = {{"RotateTrack", R"({"start": 0, "asset": {"endRot": [1e300, 0, 0]}})"},
               {"RotateTrack", R"({"start": 0, "asset": {"endRot": [0, 0]}})"},
               {"RotateTrack", R"({"start": 0, "asset": {"m_Index": 3}})"},
               // The rotate and unit impulse clips take no clip settings.
               {"RotateTrack", R"({"start": 0, "speed": 2, "asset": {}})"},
               {"UnitImpulseSourceTrack", R"({"start": 0, "clipIn": 0.1, "asset": {}})"},
               {"UnitImpulseSourceTrack", R"({"start": 0, "asset": {"frequency": [0, "1", 0]}})"},
               {"UnitsHideTrack", R"({"start": 0, "asset": {"mode": 1}})"},
               {"UnitsHideTrack", R"({"start": 0, "asset": {"isHideEnemy": 1}})"},
               {"TargetPauseTrack", R"({"start": 0, "asset": {"range": 1}})"},
               {"RoleSubPartActiveTrack", R"({"start": 0, "asset": {"targetObject": "A"}})"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.clip);
        EXPECT_THROW(Load(b.type, std::string("[") + b.clip + "]"), json::JsonError);
    }
    // Apart from its 300 characters the path is harmless, so the refusal comes from the length
    // limit.
    const std::string longPath(300, 'a');
    EXPECT_THROW(Load("RoleSubPartActiveTrack", R"([{"start": 0, "asset": {"goPath": ")" + longPath + R"("}}])"),
                 json::JsonError);
}

}  // namespace
}  // namespace stalwyn::test
