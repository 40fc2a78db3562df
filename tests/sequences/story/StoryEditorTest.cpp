// The story editor's data, bone paths, actor proxies and the subtitle preview over a real talk
// panel and subtitle table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/timeline/TimelineJson.h"
#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "sequences/story/StoryActorProxies.h"
#include "sequences/story/StoryEditorConst.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryToolsUtils.h"
#include "sequences/story/StoryUIRoot.h"
#include "sequences/story/TimelineEditorUtility.h"
#include "sequences/skill/SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

using StoryEditorTest = SkillTrackTest;

// Two separate rules are held here. The next free id depends on how many actors there are as well
// as on their names, and a key, once built, no longer follows the actor's display name.
TEST_F(StoryEditorTest, NextActorIdsSkipTakenOnesAndKeysKeepTheirFirstValue) {
    struct Case {
        std::vector<std::string> ids;
        const char* next;
    };
    // The expected ids fit a search that starts at the actor count plus one and steps up while
    // that id is taken. With Actor1 and Hero the count is two, so Actor3 comes back although
    // Actor2 is free; with Actor3, Actor4 and Actor5 the search starts at Actor4, finds it and
    // Actor5 taken and ends at Actor6.
    const Case cases[] = {{{}, "Actor1"}, {{"Actor2", "Actor3"}, "Actor4"}, {{"Actor1", "Hero"}, "Actor3"},
                          {{"Actor3", "Actor4", "Actor5"}, "Actor6"}, {{"Hero", "Actor3"}, "Actor4"}};
    for (const auto& c : cases) {
        StoryRef story;
        for (const auto& id : c.ids) story.actors.emplace_back().actorId = id;
        EXPECT_EQ(story.GetNextActorId(), c.next) << c.ids.size();
    }
    StoryActor actor;
    actor.actorId = "Actor1";
    actor.displayName = "Hero";
    EXPECT_EQ(actor.Key(), "Actor1 - Hero");
    // The first Key() call fixed the text, so this rename leaves it alone. Code that needs the new
    // name in the key must set the name before anything asks for the key.
    actor.displayName = "Villain";
    EXPECT_EQ(actor.Key(), "Actor1 - Hero");
}

// Paths are plain text built from a story id or a resource name, so the test needs no files on
// disk.
TEST_F(StoryEditorTest, EditorPathsAndNames) {
    // Folders end in a slash, so a file name can be appended directly. The overlay timeline puts
    // "tl" after the resource name, so "fx" gives fxtl.playable, which sits beside fx.template.
    // The animation export folder and the overlay folder are the same place.
    const std::pair<std::string, std::string> cases[] = {
        {StoryEditorConst::ConfigsPath(), "Assets/SkillEditor/StoryEditor/Configs/"},
        {StoryEditorConst::GetConfigPath("s1"), "Assets/SkillEditor/StoryEditor/Configs/s1.asset"},
        {StoryEditorConst::GetTimelinePath("s1"), "Assets/SkillEditor/StoryEditor/Timelines/s1.playable"},
        {StoryEditorConst::GetScenePath("Town"), "Assets/Res/Scene/Town"},
        {StoryEditorConst::GetOverlayName("s1"), "s1_overlay"},
        {StoryEditorConst::GetOverlayFolder("s1"), "Assets/Arts/Story/s1/"},
        {StoryEditorConst::GetOverlayTemplatePath("s1", "fx"), "Assets/Arts/Story/s1/fx.template"},
        {StoryEditorConst::GetOverlayTimelinePath("s1", "fx"), "Assets/Arts/Story/s1/fxtl.playable"},
        {StoryEditorConst::GetOverlayTemplateRes("fx"), "Assets/SkillEditor/Res/fx.template"},
        {StoryEditorConst::GetAnimationExportFolder("s1"), "Assets/Arts/Story/s1/"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
    const auto& points = StoryEditorConst::AttachPoints();
    // Fatal on purpose: front() and back() below are undefined on an empty list.
    ASSERT_EQ(points.size(), 15u);
    // The list opens with an empty entry and closes with the same name that the bone path
    // functions use for the main camera.
    EXPECT_EQ(points.front(), "");
    EXPECT_EQ(points.back(), "MainCameraPoint");
    EXPECT_TRUE(StoryEditorConst::GetSceneNameList().empty());
    // With no asset to save, the handler answers false instead of throwing.
    EXPECT_FALSE(TimelineEditorUtility::SaveOtherTemplateAssetHandler(nullptr, "x"));
    EXPECT_EQ(TimelineEditorUtility::GetBoundSceneNode(), nullptr);
}

// Both directions are checked, node to path and path to node, so a path that is stored can be
// turned back into the same node.
TEST_F(StoryEditorTest, BonePathsNameTheMainCameraTheRootOrAPathBelowIt) {
    auto root = Make("Actor");
    auto hips = Make("Hips", root);
    auto hand = Make("S_R_Hand", hips);
    auto other = Make("Other");
    auto cameraNode = Make("Main Camera");
    // The tag and the camera component together make this node the main camera, which the
    // assertion below confirms before any path relies on it.
    cameraNode->setTag("MainCamera");
    cameraNode->AddComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::main().get(), cameraNode->GetComponent<engine::Camera>().get());

    // The path starts below the actor: Actor/Hips/S_R_Hand becomes "Hips/S_R_Hand", without the
    // actor's own name.
    EXPECT_EQ(StoryToolsUtils::GetTransform2BonePath(hand.get(), root.get()), "Hips/S_R_Hand");
    // The actor itself has no path below itself, so it gets the fixed word "Root" instead of an
    // empty text.
    EXPECT_EQ(StoryToolsUtils::GetTransform2BonePath(root.get(), root.get()), "Root");
    // The camera is not below the actor, yet it has a name of its own, so a path can point at it
    // from any actor.
    EXPECT_EQ(StoryToolsUtils::GetTransform2BonePath(cameraNode.get(), root.get()), "MainCameraPoint");
    EXPECT_EQ(StoryToolsUtils::GetBonePath2Transform("Hips/S_R_Hand", root.get()), hand);
    EXPECT_EQ(StoryToolsUtils::GetBonePath2Transform("Root", root.get()), root);
    EXPECT_EQ(StoryToolsUtils::GetBonePath2Transform("MainCameraPoint", root.get()), cameraNode);
    // A path with a missing last step gives null; it does not stop at Hips, the last node that was
    // found.
    EXPECT_EQ(StoryToolsUtils::GetBonePath2Transform("Hips/Missing", root.get()), nullptr);
    // The camera name wins over the node passed in. Otherwise the node's own name is used, and the
    // given text is the answer when there is no node.
    EXPECT_EQ(StoryToolsUtils::GetBoneName(hand.get(), "MainCameraPoint"), "MainCameraPoint");
    EXPECT_EQ(StoryToolsUtils::GetBoneName(hand.get(), "S_Hit"), "S_R_Hand");
    EXPECT_EQ(StoryToolsUtils::GetBoneName(nullptr, "S_Hit"), "S_Hit");

    struct Case {
        engine::Node* parent;
        engine::Node* child;
        bool expected;
    };
    // The parent comes first. A node counts as its own child, the relation does not run upwards
    // from hand to root, and null on either side gives false.
    const Case cases[] = {{root.get(), root.get(), true},  {root.get(), hand.get(), true},
                          {hand.get(), root.get(), false}, {root.get(), other.get(), false},
                          {nullptr, hand.get(), false},    {root.get(), nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(StoryToolsUtils::IsChildOf(c.parent, c.child), c.expected);

    StoryToolsUtils::AddCameraBehavior(root.get());
    // The second call must find the behaviour added by the first one; a plain add would leave two
    // on the node.
    StoryToolsUtils::AddCameraBehavior(root.get());
    EXPECT_EQ(root->GetComponents<UnitCameraBehaviour>().size(), 1u);
    EXPECT_TRUE(root->GetComponent<UnitCameraBehaviour>()->enabled());
}

// The proxy is tested first without a target and then with one, because its getters and setters
// change meaning between the two.
TEST_F(StoryEditorTest, AnActorProxyDrivesItsTargetEachLateFrame) {
    auto proxyNode = Make("Proxy");
    auto target = Make("Target");
    auto proxy = proxyNode->AddComponent<SceneActorProxy>();
    proxyNode->setPosition({1, 2, 3});
    EXPECT_EQ(proxy->Position(), Vector3(1, 2, 3)) << "without a target the proxy answers for itself";
    // Without a target the setters have nothing to act on. They must not fall back to the proxy's
    // own node, so it stays at (1, 2, 3) and active.
    proxy->SetPosition({9, 9, 9});
    proxy->SetActive(false);
    EXPECT_EQ(proxyNode->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(proxyNode->activeSelf());

    proxy->targetObject = target;
    // From here Position() reads the target, which is still at the origin because no frame has run
    // since it was assigned.
    EXPECT_EQ(proxy->Position(), Vector3(0, 0, 0));
    // The frame's late part copies the proxy node's position to the target, which moves from (0,
    // 0, 0) to (1, 2, 3).
    Step();
    EXPECT_EQ(target->position(), Vector3(1, 2, 3));
    proxy->SetActive(false);
    EXPECT_FALSE(target->activeSelf());
    proxy->PlayAnimation("Idle");  // no animator: nothing to play
}

// Adds a subtitle table, a timeline without tracks and a talk panel to the skill track fixture.
// Tests send timeline events by hand, so nothing has to play. The talk package is left to each
// test, since one of them needs the panel to exist before its package does.
class StoryUIRootTest : public SkillTrackTest {
protected:
    void SetUp() override {
        // Runs first because dataRoot_ and director are used right below.
        SkillTrackTest::SetUp();
        const auto folder = dataRoot_ / "luacode" / "app" / "config" / "config";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is closed and written out at the end of the
        // statement, before a story root reads it.
        std::ofstream(folder / "cfg_text_zh.lua") << "return { lead = 'Lead' }";
        // The speaker goes through the text table above: __('lead') becomes 'Lead', while the
        // content is taken as it stands.
        std::ofstream(folder / "cfg_timeLineSubtitle.lua")
            << "return { [12] = { id = 12, speaker = __('lead'), content = 'Hello' } }";
        director->setPlayableAsset(
            engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": []})", "story.playable"));
    }
    void TearDown() override {
        // Packages are registered through static calls and would outlive the fixture; a leftover
        // StoryTalk would break the test that starts without it.
        ui::UIPackage::RemoveAllPackages();
        SkillTrackTest::TearDown();
    }
    // The package name, the component name and the two text names must match what MakeRoot and
    // Text ask for.
    static void AddTalkPackage() {
        ui::UIPackage::AddPackage(ui::PackPackageSource(R"({"id": "st1", "name": "StoryTalk", "version": 3, "items": [
          {"type": "component", "id": "m0", "name": "Main", "width": 100, "height": 50, "children": [
            {"type": "text", "name": "text_title", "text": ""},
            {"type": "text", "name": "text_dialog", "text": ""}]}]})"),
                                  "StoryTalk", nullptr);
    }
    /// A UI root with its stage camera and talk panel; the root component comes last.
    std::shared_ptr<StoryUIRoot> MakeRoot() {
        auto root = Make("UIRoot");
        Make("Stage Camera", root)->AddComponent<engine::Camera>();
        auto panelNode = Make("UIPanel_StoryTalk", root);
        panelNode->SetActive(false);
        panel = panelNode->AddComponent<ui::UIPanel>();
        panel->packageName = "StoryTalk";
        panel->componentName = "Main";
        return root->AddComponent<StoryUIRoot>();
    }
    std::string Text(const char* child) const {
        auto field = std::dynamic_pointer_cast<ui::GTextField>(panel->ui()->GetChild(child));
        return field ? field->text() : "<none>";
    }
    // Set by MakeRoot, so a test has to call that before it uses the panel or Text.
    std::shared_ptr<ui::UIPanel> panel;
};

TEST_F(StoryUIRootTest, SubtitleEventsShowAndHideTheTalkOnlyWhileThePreviewIsOn) {
    AddTalkPackage();
    auto root = MakeRoot();
    engine::Node* stageCamera = root->node()->Find("Stage Camera").get();
    ASSERT_TRUE(root->_subtitleDic.has_value());
    // The preview starts switched off, with the stage camera and the talk panel both inactive.
    EXPECT_FALSE(stageCamera->activeSelf());
    EXPECT_FALSE(panel->node()->activeSelf());

    const size_t before = log->size();
    root->OnTimelineEvent(*director, StoryUIRoot::OP_StartSubtitle, "12,camera=2");
    EXPECT_EQ(log->size(), before) << "a disabled preview neither shows nor logs";

    root->SetDialoguePreviewEnabled(true);
    EXPECT_TRUE(stageCamera->activeSelf());
    // The subtitle id is the part before the comma: "12,camera=2" looks up row 12, while the log
    // line keeps the whole argument.
    root->OnTimelineEvent(*director, StoryUIRoot::OP_StartSubtitle, "12,camera=2");
    EXPECT_EQ(Count("Log TimelineEvent op:1 argstr:12,camera=2"), 1u);
    EXPECT_EQ(Count("Log Subtitle:Lead:Hello"), 1u);
    ASSERT_TRUE(panel->contentCreated());
    EXPECT_TRUE(panel->ui()->visible());
    EXPECT_EQ(Text("text_title"), "Lead");
    EXPECT_EQ(Text("text_dialog"), "Hello");

    // Ending a subtitle hides the panel and also empties its text, so an old line cannot flash up
    // with the next one.
    root->OnTimelineEvent(*director, StoryUIRoot::OP_EndSubtitle, "");
    EXPECT_FALSE(panel->ui()->visible());
    EXPECT_EQ(Text("text_dialog"), "");

    // Row 99 is not in the table. The miss is logged and the panel stays hidden, whereas an id
    // that is not a number throws to the caller.
    root->OnTimelineEvent(*director, StoryUIRoot::OP_StartSubtitle, "99");
    EXPECT_EQ(Count("Error 未找到字幕配置：99"), 1u);
    EXPECT_FALSE(panel->ui()->visible());
    EXPECT_THROW(root->OnTimelineEvent(*director, StoryUIRoot::OP_StartSubtitle, "twelve,1"), std::invalid_argument);
    root->OnTimelineEvent(*director, 7, "12");  // other ops do nothing
    EXPECT_FALSE(panel->ui()->visible());

    root->SetDialoguePreviewEnabled(false);
    EXPECT_FALSE(stageCamera->activeSelf());
    EXPECT_FALSE(panel->node()->activeSelf());
}

// An event can arrive before the panel has content. The subtitle is then kept, and
// OnPanelUICreated shows it and clears the stored copy.
TEST_F(StoryUIRootTest, ASubtitleWaitsForThePanelsUI) {
    auto root = MakeRoot();
    root->SetDialoguePreviewEnabled(true);
    ASSERT_FALSE(panel->contentCreated()) << "the package is not there yet";
    // The spaces around the id are accepted, so " 12 " still finds row 12.
    root->OnTimelineEvent(*director, StoryUIRoot::OP_StartSubtitle, " 12 ");
    ASSERT_TRUE(root->pendingSubtitle().has_value());
    EXPECT_EQ(root->pendingSubtitle()->content, "Hello");

    AddTalkPackage();
    panel->CreateUI();
    ASSERT_TRUE(panel->contentCreated());
    root->OnPanelUICreated();
    EXPECT_FALSE(root->pendingSubtitle().has_value());
    EXPECT_EQ(Text("text_dialog"), "Hello");
}

TEST_F(StoryUIRootTest, AnUnreadableSubtitleTableIsLoggedAndShowsNothing) {
    // Replaces the table from SetUp before MakeRoot, because the root reads its subtitles as it is
    // created.
    std::ofstream(dataRoot_ / "luacode" / "app" / "config" / "config" / "cfg_timeLineSubtitle.lua")
        << "os.execute('true') return {}";
    auto root = MakeRoot();
    EXPECT_FALSE(root->_subtitleDic.has_value());
    std::optional<TimeLineSubtitleInfo> subtitle;
    // With no table loaded, the lookup tries to read it once more before it reports the id as not
    // found.
    EXPECT_FALSE(root->TryGetSubtitleInfo(12, subtitle));
    EXPECT_FALSE(subtitle.has_value());
    EXPECT_EQ(Count("Error 未找到字幕配置：12"), 1u);
    size_t refused = 0;
    // Each matching log line adds one, so the sum counts how often the table was refused.
    for (const auto& line : *log) refused += line.find("story config 'cfg_timeLineSubtitle'") != std::string::npos;
    EXPECT_EQ(refused, 2u) << "at creation and at the lookup's one reload";
}

}  // namespace
}  // namespace stalwyn::test
