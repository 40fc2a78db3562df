// The dialogue authoring records' repairs before saving, and the dialogue track's start and end
// calls to the story editor over a real director.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/dialogue/DialogueCameraTemplate.h"
#include "sequences/skill/dialogue/DialogueEditorConst.h"
#include "sequences/skill/dialogue/DialogueFormationTemplate.h"
#include "sequences/skill/dialogue/DialogueRef.h"
#include "sequences/skill/dialogue/DialogueRoleDatabase.h"
#include "sequences/skill/dialogue/DialogueTrack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Feeds the dialogue records out-of-range values, missing lists and null entries, calls their
// repair methods and compares the fields afterwards. The track tests instead read a small timeline
// from JSON, step a director through it and collect what the agent's hook receives as "operation
// id" texts, where 1 starts a dialogue and 0 ends it. That hook and the story editor flag are
// static state shared by all tests, so the fixture resets them before and after each one. The
// final test checks how a clip writes its id into a Lua fragment.
TEST(DialogueFormationTest, SlotsComeToSixNumberedHeroesAndTheActorCountToOneToSix) {
    struct Case {
        size_t slots;
        int actorCount;
        int expectedCount;
    };
    // Lists that are too long, too short, empty and already right, paired with counts on both
    // sides of the range: 7 comes down to 6, while 0 and -3 come up to 1.
    const Case cases[] = {{8, 0, 1}, {2, 7, 6}, {0, 1, 1}, {6, -3, 1}, {6, 4, 4}};
    for (const auto& c : cases) {
        DialogueFormationTemplate formation;
        for (size_t i = 0; i < c.slots; ++i) {
            DialogueFormationSlot slot;
            // Numbering from 40 makes sure that no slot has its right index by accident, so the
            // renumbering to 1..6 is visible in each slot.
            slot.slotIndex = 40 + static_cast<int>(i);
            // The first slot gets the type value 0, which the repair must replace with Hero. The
            // others get Monster, which must survive, so a repair that simply overwrote the type
            // would be caught.
            slot.templateType = i == 0 ? static_cast<DialogueActorTemplateType>(0) : DialogueActorTemplateType::Monster;
            slot.templatePath = "slot" + std::to_string(i);
            formation.slots->push_back(slot);
        }
        formation.actorCount = c.actorCount;
        formation.EnsureSlotCount();
        ASSERT_EQ(formation.slots->size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const auto& slot = (*formation.slots)[i];
            EXPECT_EQ(slot.slotIndex, i + 1);
            // With 2 slots given, slot 1 keeps its path but becomes Hero, slot 2 stays a Monster,
            // and slots 3 to 6 are new Heroes with an empty path.
            const bool kept = static_cast<size_t>(i) < c.slots;
            EXPECT_EQ(slot.templateType, kept && i > 0 ? DialogueActorTemplateType::Monster : DialogueActorTemplateType::Hero);
            EXPECT_EQ(slot.templatePath, kept ? "slot" + std::to_string(i) : "");
        }
        EXPECT_EQ(formation.actorCount, c.expectedCount) << c.actorCount;
    }
    DialogueFormationTemplate formation;
    formation.slots.reset();
    EXPECT_EQ(formation.GetSlot(0), nullptr);
    EXPECT_EQ(formation.GetSlot(7), nullptr);
    ASSERT_NE(formation.GetSlot(6), nullptr) << "the missing list is made first";
    // Compared by address: the result points into the list itself and isn't a copy, so a change
    // made through it lands in the record. Slot 6 is element 5, as slots count from 1.
    EXPECT_EQ(formation.GetSlot(6), &(*formation.slots)[5]);
    EXPECT_EQ(DialogueEditorConst::GetFormationPointName(3), "FormationPoint_3");
}

TEST(DialogueEventTest, NormalisingRepairsOnlyWhatIsOutOfRange) {
    struct Case {
        int switchType, duration, expectedType, expectedDuration;
        bool editable;
    };
    // Types 0 and 9 are out of range and fall back to 1. Type 1 has no duration, so its 300
    // becomes 0, while type 3 keeps its 300. Type 7 is valid and just has its negative duration
    // raised to 0.
    const Case cases[] = {
        {1, 300, 1, 0, false}, {3, 300, 3, 300, true}, {0, 300, 1, 0, false},
        {9, 50, 1, 0, false},  {7, -5, 7, 0, true},
    };
    for (const auto& c : cases) {
        DialogueEventData event;
        event.cameraSwitchType = static_cast<DialogueCameraSwitchType>(c.switchType);
        event.cameraSwitchDuration = c.duration;
        // The query runs on a copy of the unrepaired event. So types 0 and 9 have to be reported
        // as not editable without a prior repair, and the query can't alter the fields that the
        // repair is tested on.
        DialogueEventData probe = event;
        EXPECT_EQ(probe.IsCameraSwitchDurationEditable(), c.editable) << c.switchType;
        event.NormalizeCameraSwitch();
        EXPECT_EQ(static_cast<int>(event.cameraSwitchType), c.expectedType) << c.switchType;
        EXPECT_EQ(event.cameraSwitchDuration, c.expectedDuration) << c.switchType;
    }
    DialogueEventData event;
    event.lookAtDuration = -1;
    event.soundId = -7;
    event.blackScreenEndTimeMs = -1;
    event.blackScreenTyIntervalMs = -2;
    // The one black screen field with a valid value: it has to come through the repair unchanged
    // while its neighbours are reset.
    event.blackScreenFadeTimeMs = 10;
    event.blackScreenFadeInTimeMs = -3;
    event.blackScreenFadeOutTimeMs = -4;
    event.effectMountType = static_cast<DialogueEffectMountType>(0);
    event.effectDurationMs = -9;
    event.effectScale = Vector3(1e-6f, 0.0f, 0.0f);
    event.effectScreenDistance = 0.0f;
    event.NormalizeLookAt();
    event.NormalizeSound();
    event.NormalizeBlackScreen();
    event.NormalizeEffect();
    EXPECT_EQ(event.lookAtDuration, 0);
    EXPECT_EQ(event.soundId, 0);
    EXPECT_EQ(event.blackScreenEndTimeMs + event.blackScreenTyIntervalMs + event.blackScreenFadeInTimeMs +
                  event.blackScreenFadeOutTimeMs,
              0);
    EXPECT_EQ(event.blackScreenFadeTimeMs, 10);
    EXPECT_EQ(event.effectMountType, DialogueEffectMountType::Actor);
    EXPECT_EQ(event.effectDurationMs, 0);
    EXPECT_EQ(event.effectScale, Vector3(1.0f)) << "squared length 1e-12 counts as zero";
    EXPECT_FLOAT_EQ(event.effectScreenDistance, 5.0f);
    // The scale is judged by its length as a whole and not per axis: with one axis at 0.001 the
    // vector stays, and its two zero axes aren't filled in. The limit lies between this length and
    // the one above.
    event.effectScale = Vector3(0.001f, 0.0f, 0.0f);  // squared length 1e-6: kept
    event.effectMountType = DialogueEffectMountType::Scene;
    event.NormalizeEffect();
    EXPECT_EQ(event.effectScale, Vector3(0.001f, 0.0f, 0.0f));
    EXPECT_EQ(event.effectMountType, DialogueEffectMountType::Scene);
}

TEST(DialogueRefTest, EnsureDataMakesWhatIsMissingAndNumbersTheLines) {
    DialogueRef empty;
    empty.lines.reset();
    empty.roleIdBySlot.reset();
    empty.fadeInBlackMs = -5;
    empty.EnsureData();
    // A dialogue is never left without a line: an empty or missing list gets one, numbered "1" and
    // spoken by slot 1.
    ASSERT_EQ(empty.lines->size(), 1u);
    EXPECT_EQ((*empty.lines)[0]->lineId, "1");
    EXPECT_EQ((*empty.lines)[0]->speakerSlotIndex, 1);
    EXPECT_EQ((*empty.lines)[0]->content, "");
    EXPECT_TRUE(empty.roleIdBySlot && empty.defaultActionBySlot);
    EXPECT_EQ(empty.fadeInBlackMs, 0);

    DialogueRef dialogue;
    // Ids out of order, empty and, below, a null line: numbering goes by position alone, so "7",
    // "", "3" become "1", "2", "3" and the line made for the null entry becomes "4". Existing ids
    // aren't kept.
    for (const char* id : {"7", "", "3"}) {
        auto line = std::make_shared<DialogueLineData>();
        line->lineId = id;
        dialogue.lines->push_back(line);
    }
    dialogue.lines->push_back(nullptr);
    auto event = std::make_shared<DialogueEventData>();
    event->cameraSwitchDuration = 300;  // a cut
    (*dialogue.lines)[0]->events->push_back(event);
    (*dialogue.lines)[0]->events->push_back(nullptr);
    (*dialogue.lines)[2]->events.reset();
    dialogue.EnsureData();
    std::vector<std::string> ids;
    for (const auto& line : *dialogue.lines) ids.push_back(line->lineId);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4"}));
    // The test and the line share this event object, so the change is visible here. It shows that
    // the repair goes down into each line's events: the default switch type takes no duration, and
    // 300 became 0.
    EXPECT_EQ(event->cameraSwitchDuration, 0);
    // A null event is replaced in place by a new record and not removed, so the positions of the
    // other events don't shift.
    ASSERT_TRUE((*dialogue.lines)[0]->events->at(1));
    EXPECT_TRUE((*dialogue.lines)[2]->events);

    DialogueCameraTemplate camera;
    camera.binding.reset();
    camera.EnsureData();
    EXPECT_TRUE(camera.binding);
    DialogueRoleDatabase roles;
    roles.roles.reset();
    roles.EnsureData();
    EXPECT_TRUE(roles.roles);
}

TEST(DialogueRefTest, SlotListsAreReadAndWrittenByOneBasedSlot) {
    DialogueRef dialogue;
    // Writing slot 3 of an empty list grows it to three entries and fills the gap with 0. The
    // action list grows along with it, although its own highest written slot is 2.
    dialogue.SetRoleIdBySlot(3, 42);
    dialogue.SetDefaultActionBySlot(2, std::string("wave"));
    dialogue.SetDefaultActionBySlot(1, std::nullopt);
    // Slots below 1 don't exist: this write and the next one are ignored and leave the lists as
    // they are.
    dialogue.SetRoleIdBySlot(0, 9);
    dialogue.SetDefaultActionBySlot(-1, std::string("no"));
    EXPECT_EQ(*dialogue.roleIdBySlot, (std::vector<int>{0, 0, 42}));
    EXPECT_EQ(*dialogue.defaultActionBySlot, (std::vector<std::string>{"", "wave", ""}));
    struct Case {
        int slot, role;
        const char* action;
    };
    // Reading is lenient where writing grows: slots 0 and 4 lie outside the three entries and give
    // 0 and an empty action. Slot 1, written with nullopt, reads as empty too.
    for (const Case& c : {Case{0, 0, ""}, Case{1, 0, ""}, Case{2, 0, "wave"}, Case{3, 42, ""}, Case{4, 0, ""}}) {
        EXPECT_EQ(dialogue.GetRoleIdBySlot(c.slot), c.role) << c.slot;
        EXPECT_EQ(dialogue.GetDefaultActionBySlot(c.slot), c.action) << c.slot;
    }
    dialogue.SetRoleIdBySlot(1, 5);  // within the lists: never shortens
    EXPECT_EQ(dialogue.roleIdBySlot->size(), 3u);
    dialogue.EnsureRoleSlotCount(5);
    EXPECT_EQ(dialogue.roleIdBySlot->size(), 5u);
    EXPECT_EQ(dialogue.defaultActionBySlot->size(), 5u);
    // Unlike the setters, this call sets the exact length and so can lose data: cutting to 2 drops
    // the 42 in slot 3 and leaves 5 and 0. A negative count is taken as 0.
    dialogue.EnsureRoleSlotCount(2);
    EXPECT_EQ(*dialogue.roleIdBySlot, (std::vector<int>{5, 0}));
    dialogue.EnsureRoleSlotCount(-2);
    EXPECT_TRUE(dialogue.roleIdBySlot->empty());
    EXPECT_TRUE(dialogue.defaultActionBySlot->empty());
    dialogue.roleIdBySlot.reset();
    EXPECT_EQ(dialogue.GetRoleIdBySlot(1), 0);
}

// The clips cover 0.5 to 1.5 and, since the second has no duration and gets the default of 0.5,
// 2.0 to 2.5. The gap between them and the end at 2.5 are what the steps in the tests below are
// chosen for.
constexpr const char* kStory = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
    {"name": "Talk", "type": "DialogueTrack", "clips": [
      {"start": 0.5, "duration": 1.0, "asset": {"dialogueID": "1001"}},
      {"start": 2.0, "asset": {"dialogueID": "intro_b"}}]}]})";

// Plays the story above on a real director and records the dialogue calls in the order they
// arrive.
class DialogueTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The agent's members are static, so whatever an earlier test left there is dropped before
        // this test sets its own.
        SkillEditorAgent::Reset();
        client = std::make_unique<ClientContext>();
        seq = engine::Node::Create("Story");
        director = seq->AddComponent<engine::PlayableDirector>();
        director->setPlayableAsset(engine::ReadTimeline(kStory, "story.playable"));
        SkillEditorAgent::IsStoryEditor = true;
        // The hook holds the fixture's address and must not outlive it, which is why TearDown
        // resets the agent.
        SkillEditorAgent::CallDialogueInterface = [this](int op, const std::string& id) {
            calls.push_back(std::to_string(op) + " " + id);
        };
    }
    void TearDown() override {
        // Reset before the director is released, so that the hook set by this fixture is gone
        // first. The client was made before the nodes and is released after them.
        SkillEditorAgent::Reset();
        director.reset();
        seq.reset();
        client.reset();
        EngineTest::TearDown();
    }
    // The values are steps and not positions: 0.6 followed by 0.4 brings playback to 1.0.
    void Run(std::initializer_list<double> steps) {
        for (const double step : steps) director->Tick(step, step);
    }
    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq;
    std::shared_ptr<engine::PlayableDirector> director;
    std::vector<std::string> calls;
};

TEST_F(DialogueTrackTest, ClipsTakeHalfASecondAndTheirIdsFromTheFile) {
    const auto& clips = director->playableAsset()->tracks()[0]->clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_DOUBLE_EQ(clips[1].duration, 0.5);
    auto* clip = dynamic_cast<DialogueClip*>(clips[0].asset.get());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->dialogueID, "1001");
    // The id has to be under the key dialogueID; any other key makes the read throw, so a misspelt
    // field doesn't turn into a clip without an id.
    EXPECT_THROW(engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"type": "DialogueTrack", "clips": [{"asset": {"id": "x"}}]}]})", "bad.playable"),
                 std::runtime_error);
    EXPECT_THROW(engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
        {"type": "DialogueTrack", "clips": [{"speed": 2, "asset": {}}]}]})", "bad.playable"),
                 std::runtime_error)
        << "a dialogue clip takes no speed";
}

TEST_F(DialogueTrackTest, AClipStartsOnceAndEndsWhenPlaybackPassesItsEnd) {
    director->Play();
    // Playback stands at 0.6 and then 1.0, both inside 0.5 to 1.5. The second step sends nothing,
    // because a clip that is already running isn't started again.
    Run({0.6, 0.4});  // inside the first clip
    EXPECT_EQ(calls, (std::vector<std::string>{"1 1001"}));
    director->Pause();  // paused in the middle: no end
    EXPECT_EQ(calls, (std::vector<std::string>{"1 1001"}));
    director->Play();
    Run({0.3});
    EXPECT_EQ(calls, (std::vector<std::string>{"1 1001", "1 1001"})) << "each play of the clip starts it";
    // From 1.3 to 1.6, past the first clip's end at 1.5, and on to 2.2, inside the second clip.
    Run({0.3, 0.6});  // past 1.5, then into the second clip
    EXPECT_EQ(calls, (std::vector<std::string>{"1 1001", "1 1001", "0 1001", "1 intro_b"}));
    Run({1.0});  // the sequence finishes inside the second clip's end
    EXPECT_EQ(calls.back(), "0 intro_b");
    // The last step goes to 3.2, where the clip's end and the end of the sequence at 2.5 coincide.
    // Both could report the end, so it is checked that just one does.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "0 intro_b"), 1);
}

TEST_F(DialogueTrackTest, NothingIsSentOutsideTheStoryEditorOrWithoutTheHook) {
    SkillEditorAgent::IsStoryEditor = false;
    director->Play();
    // Three steps of 1.0 pass both clips completely, so each start and end would have had its
    // chance to be sent. The flag and the hook are switched off one at a time, to show that either
    // is enough to keep it quiet.
    Run({1.0, 1.0, 1.0});
    SkillEditorAgent::IsStoryEditor = true;
    SkillEditorAgent::CallDialogueInterface = nullptr;
    director->Play();
    Run({1.0, 1.0, 1.0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(DialogueTrackTest, TheStopOfTheWholeSequenceEndsAClipThatReachesPastIt) {
    // The sequence is fixed at 1.0 but the clip runs from 0.5 to 2.5. Playback reaches 1.2 at most
    // and never the clip's own end, so the "0 7" can only come from the sequence stopping.
    auto timeline = engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength",
        "duration": 1.0, "tracks": [{"type": "DialogueTrack", "clips": [{"start": 0.5, "duration": 2, "asset": {"dialogueID": "7"}}]}]})",
                                         "cut.playable");
    director->setPlayableAsset(timeline);
    director->Play();
    Run({0.6, 0.6});
    EXPECT_EQ(calls, (std::vector<std::string>{"1 7", "0 7"}));
}

TEST(DialogueClipTest, TheFragmentNamesTheDialogueAsTheConfigurationReadsIt) {
    struct Case {
        const char* id;
        const char* fragment;
    };
    // Numbers and plain names go out bare, anything else as a quoted string. An empty id written
    // bare would leave the field without a value, and "a, os = nil" would add a second field to
    // the table. "1.2.3" has one point too many for a number, so it is quoted.
    const Case cases[] = {
        {"1001", "dialogueID = 1001"},
        {"12.5", "dialogueID = 12.5"},
        {"intro_b", "dialogueID = intro_b"},
        {"", "dialogueID = \"\""},
        {"1.2.3", "dialogueID = \"1.2.3\""},
        {"a, os = nil", "dialogueID = \"a, os = nil\""},
        {"x\"y", "dialogueID = \"x\\\"y\""},
    };
    for (const auto& c : cases) {
        DialogueClip clip;
        clip.dialogueID = c.id;
        EXPECT_EQ(clip.ExportLua(), c.fragment);
    }
}

}  // namespace
}  // namespace stalwyn::test
