// Sequence and editor components authored as content: a template's TimeLineLuaBehaviour relays
// the director it names rather than its own node's, the story editor's actor proxy drives the
// node it names, the baked-animator frame count is bounded where the file sets it, and the skill
// editor's tables and the dialogue editor's dialogues are data assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/tracks/SkillEventKindSetting.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
#include "sequences/skill/ActionKindSO.h"
#include "sequences/skill/AllRoleCustomPointsSO.h"
#include "sequences/skill/ImpulseSourceTrack.h"
#include "sequences/skill/ParticleEditorSO.h"
#include "sequences/skill/SkillEditorConst.h"
#include "sequences/skill/dialogue/DialogueFormationTemplate.h"
#include "sequences/skill/dialogue/DialogueRef.h"
#include "sequences/skill/playback/PlaybackAnimator.h"
#include "sequences/story/StoryActorProxies.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;

// The smallest sequence these tests need: one activation track with a single clip from 0 to 2 s,
// enough for a director to be given an asset and played.
constexpr const char* kSequence = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
    {"name": "Banner", "type": "Activation", "clips": [{"start": 0, "duration": 2}]}]})";

// Gives each test an engine, a client context on top of it and a way to build node trees from
// inline JSON. The trees are kept in roots so that they can be destroyed before the context goes.
class SequenceContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
    }
    void TearDown() override {
        // Teardown runs against the order of setup: nodes first, then the client context, then the
        // engine. Components are thus destroyed while the context still exists.
        for (auto& root : roots) engine::Object::DestroyImmediate(root);
        roots.clear();
        client.reset();
        EngineTest::TearDown();
    }
    // Returns the first root of the text, and at(0) throws when there is none. If the loader
    // throws, the assignment never happens and roots keeps the trees of the previous call.
    std::shared_ptr<engine::Node> Load(const std::string& text) {
        roots = reflect::ContentLoader::InstantiateText(text, "template.json");
        return roots.at(0);
    }
    std::unique_ptr<ClientContext> client;
    std::vector<std::shared_ptr<engine::Node>> roots;
};

// Seq has a director of its own and a second one on its child Stage, and the behaviour names the
// second by its path from the root. Only with two directors can the test tell the named one from
// the node's own.
TEST_F(SequenceContentTest, TheTemplatesDirectorIsTheOneWhoseEventsReachTheCallbacks) {
    auto seq = Load(R"({"nodes": [{"name": "Seq",
      "components": [{"type": "PlayableDirector"},
                     {"type": "TimeLineLuaBehaviour", "fields": {"_playableDirector": {"ref": "Seq/Stage"}}}],
      "children": [{"name": "Stage", "components": [{"type": "PlayableDirector"}]}]}]})");
    auto own = seq->GetComponent<PlayableDirector>();
    auto stage = seq->Find("Stage")->GetComponent<PlayableDirector>();
    EXPECT_EQ(seq->GetComponent<TimeLineLuaBehaviour>()->_playableDirector.lock(), stage);
    std::vector<PlayableDirector*> played;
    TimelineManager::SetTimeLinePlayedCallBack(seq, {{}, [&played](PlayableDirector* d) { played.push_back(d); }});
    // Both directors play, the node's own first. Were the behaviour relaying that one, its pointer
    // would be in played as well; the expected list holds just the stage's.
    for (const auto& director : {own, stage}) {
        director->setPlayableAsset(engine::ReadTimeline(kSequence, "seq.playable"));
        director->Play();
    }
    EXPECT_EQ(played, std::vector<PlayableDirector*>{stage.get()});

    // Left out, the node's own director is taken.
    auto bare = Load(R"({"nodes": [{"name": "Seq", "components": [
      {"type": "PlayableDirector"}, {"type": "TimeLineLuaBehaviour"}]}]})");
    // With no field in the file the reference is still set, to the director on the same node.
    EXPECT_EQ(bare->GetComponent<TimeLineLuaBehaviour>()->_playableDirector.lock(),
              bare->GetComponent<PlayableDirector>());
}

TEST_F(SequenceContentTest, TheActorProxyDrivesTheNodeItNames) {
    auto stage = Load(R"({"nodes": [{"name": "Stage", "children": [
      {"name": "Actor"},
      {"name": "Proxy", "position": [1, 2, 3],
       "components": [{"type": "SceneActorProxy", "fields": {"targetObject": {"ref": "Stage/Actor"}}}]}]}]})");
    // The actor has no authored position, so the (1, 2, 3) it shows after one step can only have
    // come from the proxy.
    auto actor = stage->Find("Actor");
    EXPECT_EQ(stage->Find("Proxy")->GetComponent<SceneActorProxy>()->targetObject.lock(), actor);
    Step();
    EXPECT_EQ(actor->position(), Vector3(1, 2, 3));
}

TEST_F(SequenceContentTest, TheBakedFrameCountIsBounded) {
    // Builds the same template around any frame value, so the accepted and the rejected cases
    // differ in that number alone.
    auto text = [](const std::string& frame) {
        return R"({"nodes": [{"name": "Fx", "components": [{"type": "PlaybackAnimator", "fields": {"frame": )" + frame +
               "}}]}]}";
    };
    EXPECT_EQ(Load(text("240"))->GetComponent<PlaybackAnimator>()->Frame(), 240);
    // One value below the range and one above it. Both must fail the load with an error and not be
    // clamped to a limit.
    for (const char* frame : {"-1", "108001"}) {
        try {
            Load(text(frame));
            ADD_FAILURE() << frame << " loaded";
        } catch (const reflect::ContentError& e) {
            // The message has to name the field, so that an author can find the bad value. This is
            // why the exception is caught here and not just expected by type.
            EXPECT_NE(std::string(e.what()).find("frame"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SequenceContentTest, TheSkillEditorsTablesAreDataAssets) {
    // The literal needs its own delimiter: the content "Shake({0})" contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    auto kinds = std::dynamic_pointer_cast<ActionKindSO>(reflect::DataAssetJson::Parse(R"json({"type": "ActionKindSO",
      "fields": {"actionKinds": [{"KindName": "shake", "Description": "震屏", "Content": "Shake({0})"},
                                 {"KindName": "slow", "Description": "慢放"}]}})json",
                                                                                         "assets/skill/actionkinds"));
    // Parse returns a base pointer, and the cast gives null if the type named in the document
    // produced another class. The test stops here before using it.
    ASSERT_TRUE(kinds);
    // The names listed are the descriptions, not the KindName values. Both lookups below take a
    // description too: GetTemp gives the row's content and GetKindName leads back to its KindName.
    EXPECT_EQ(kinds->getKindNames(), (std::vector<std::string>{"震屏", "慢放"}));
    EXPECT_EQ(kinds->GetTemp("震屏"), "Shake({0})");
    EXPECT_EQ(kinds->GetKindName("慢放"), "slow");

    auto setting = std::dynamic_pointer_cast<rendering::SkillEventKindSetting>(reflect::DataAssetJson::Parse(
        R"({"type": "SkillEventKindSetting", "fields": {"EventKindList": [{"name": "HideUI", "kid": 3, "notes": "隐藏UI"}]}})",
        "assets/skill/eventkinds"));
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->GetKidByNotes("隐藏UI"), 3);
    EXPECT_EQ(setting->GetNameByNotes("隐藏UI"), "HideUI");

    auto settings = std::dynamic_pointer_cast<SkillEditorConst>(reflect::DataAssetJson::Parse(
        R"({"type": "SkillEditorConst", "fields": {"MaxLenegth": 12, "OverlayChilds": ["OwnEffect"]}})",
        "assets/skill/editor"));
    ASSERT_TRUE(settings);
    // The key in the file is spelled exactly like the member, so correcting the spelling on one
    // side alone would break the match.
    EXPECT_EQ(settings->MaxLenegth, 12.0f);
    EXPECT_EQ(settings->OverlayChilds, std::vector<std::string>{"OwnEffect"});
    EXPECT_EQ(settings->MinLength, 4.2f);  // left out, the editor's default

    auto presets = std::dynamic_pointer_cast<ImpulseSourceSetting>(reflect::DataAssetJson::Parse(
        R"({"type": "ImpulseSourceSetting", "fields": {
          "ImpulseSourceList": [{"Name": "Heavy", "Amplitude": [3, 3, 3], "Frequency": [1, 1, 1], "x": false}],
          "UnitImpulseSourceList": [{"Name": "Knock", "Amplitude": [0, 1, 0]}]}})",
        "assets/skill/impulses"));
    ASSERT_TRUE(presets);
    EXPECT_EQ(presets->GetDataByName("Heavy").Amplitude, Vector3(3.0f));
    // Heavy switches off x and says nothing of y, which therefore stays true: an axis is on unless
    // the file turns it off.
    EXPECT_FALSE(presets->GetDataByName("Heavy").x);
    EXPECT_TRUE(presets->GetDataByName("Heavy").y);
    // Unit presets form a list of their own with a separate lookup, so Knock is asked for through
    // the unit method.
    EXPECT_EQ(presets->GetUnitDataByName("Knock").Amplitude, Vector3(0, 1, 0));

    auto preview = std::dynamic_pointer_cast<ParticleEditorSO>(reflect::DataAssetJson::Parse(
        R"({"type": "ParticleEditorSO", "fields": {"parParams": {"offset": [0, 1, 0], "mirrorView": "Left"}}})",
        "assets/skill/hitpreview"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->parParams.offset, Vector3(0, 1, 0));
    EXPECT_EQ(preview->parParams.mirrorView, MirrorViewEnum::Left);
    // A scale left out reads as one on each axis, not zero, even though the enclosing parParams
    // object is given.
    EXPECT_EQ(preview->parParams.scale, Vector3(1.0f));

    auto points = std::dynamic_pointer_cast<AllRoleCustomPointsSO>(reflect::DataAssetJson::Parse(
        R"({"type": "AllRoleCustomPointsSO", "fields": {"allRoleCustomPoints": [
          {"Key": "hero", "Value": ["S_Cape"]}, {"Key": "mage", "Value": []}, {"Key": "hero", "Value": ["S_Staff", "S_Orb"]}]}})",
        "assets/skill/points"));
    ASSERT_TRUE(points);
    // The map is written as a list of Key and Value pairs, and a later pair replaces an earlier
    // one with the same key. Three pairs with hero twice give 2 entries, and hero holds S_Staff
    // and S_Orb without S_Cape.
    EXPECT_EQ(points->allRoleCustomPoints.size(), 2u);
    EXPECT_EQ(points->allRoleCustomPoints.at("hero"), (std::vector<std::string>{"S_Staff", "S_Orb"}));
}

// The two events mix both spellings: the first gives its type by name and its switch type as 2,
// the second gives its type as 8 and its mount by name. Files may hold such numbers, so
// renumbering an enum would change what they mean.
TEST_F(SequenceContentTest, ADialogueFileHoldsItsLinesAndEventsWithTheirKindsByNameOrNumber) {
    auto dialogue = std::dynamic_pointer_cast<DialogueRef>(reflect::DataAssetJson::Parse(R"({"type": "DialogueRef",
      "fields": {"dialogueId": "d7", "fadeOutBlackMs": 200, "roleIdBySlot": [11, 12],
        "lines": [{"speakerSlotIndex": 2, "content": "Hold the gate.", "events": [
                     {"eventType": "Camera", "cameraSwitchType": 2, "cameraSwitchDuration": 300},
                     {"eventType": 8, "effectMountType": "Scene", "effectScale": [2, 2, 2]}]},
                  {"content": "Open it."}]}})",
                                                                                           "assets/story/dialogue/d7"));
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->dialogueId, "d7");
    EXPECT_EQ(dialogue->fadeInBlackMs, 1000);  // left out, the record's default
    EXPECT_EQ(dialogue->roleIdBySlot, (std::vector<int>{11, 12}));
    // A list left out of the file is an empty list and not a null pointer, hence the test of the
    // pointer before the test of its content.
    EXPECT_TRUE(dialogue->defaultActionBySlot && dialogue->defaultActionBySlot->empty());
    ASSERT_TRUE(dialogue->lines && dialogue->lines->size() == 2);
    const auto& line = dialogue->lines->at(0);
    // Lines, events and each line are pointers, so these are asserted before the dereferences that
    // follow.
    ASSERT_TRUE(line && line->events && line->events->size() == 2);
    EXPECT_EQ(line->speakerSlotIndex, 2);
    const auto& camera = *line->events->at(0);
    // The file's number 2 arrives as EaseInOut.
    EXPECT_EQ(camera.cameraSwitchType, DialogueCameraSwitchType::EaseInOut);
    EXPECT_EQ(camera.cameraSwitchDuration, 300);
    const auto& effect = *line->events->at(1);
    EXPECT_EQ(effect.eventType, DialogueEventType::Effect);
    EXPECT_EQ(effect.effectMountType, DialogueEffectMountType::Scene);
    EXPECT_EQ(effect.effectScale, Vector3(2.0f));
    // The event gives no screen distance, so this is the record's default, present although other
    // effect fields were set.
    EXPECT_EQ(effect.effectScreenDistance, 5.0f);
    ASSERT_TRUE(dialogue->lines->at(1) && dialogue->lines->at(1)->events);
    EXPECT_TRUE(dialogue->lines->at(1)->events->empty());  // left out, the record's empty list

    auto formation = std::dynamic_pointer_cast<DialogueFormationTemplate>(reflect::DataAssetJson::Parse(
        R"({"type": "DialogueFormationTemplate", "fields": {"formationId": "f2", "actorCount": 2,
          "slots": [{"slotIndex": 1, "templateType": "Monster", "localPosition": [1, 0, -2]}]}})",
        "assets/story/formation/f2"));
    // One slot is written while actorCount says 2; the list holds what the file lists and is not
    // filled up to the count.
    ASSERT_TRUE(formation && formation->slots && formation->slots->size() == 1);
    EXPECT_EQ(formation->slots->at(0).templateType, DialogueActorTemplateType::Monster);
    EXPECT_EQ(formation->slots->at(0).localPosition, Vector3(1, 0, -2));
    // An unknown enum name is an error at either depth: in an event nested inside a line, or
    // directly in a formation's slot. It never falls back to a default kind.
    for (const char* bad : {R"({"type": "DialogueRef", "fields": {"lines": [{"events": [{"eventType": "Dance"}]}]}})",
                            R"({"type": "DialogueFormationTemplate", "fields": {"slots": [{"templateType": "Boss"}]}})"}) {
        try {
            reflect::DataAssetJson::Parse(bad, "assets/story/bad");
            ADD_FAILURE() << bad << " loaded";
        } catch (const reflect::ContentError& e) {
            // The error has to carry the asset path handed to Parse, which tells an author which
            // of many files is at fault.
            EXPECT_NE(std::string(e.what()).find("assets/story/bad"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
