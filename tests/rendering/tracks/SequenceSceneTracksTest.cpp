// The small sequence pieces beside the post effects: the scene-light hide track, the graphics-set
// track's shadow-distance blend and the letterbox camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "platform/ui/display/UIContentScaler.h"
#include "rendering/quality/GraphicsSettingsManager.h"
#include "rendering/tracks/FixOherMainCamera.h"
#include "rendering/tracks/GraphicsSetTrack.h"
#include "rendering/tracks/SceneLightHideTrack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;

// Plays short JSON sequences through a real director and checks what they do to a scene light and
// to a shadow distance, then checks the letterbox camera and the float comparison on their own.
// Sequence wraps one track in a 4 s timeline, which the tests hand to the director after the
// fixture has registered the track types. The light tests advance time with Tick after Play, since
// entering and leaving the clip matters there; the shadow test sets times and evaluates by hand.
// TearDown resets the shared scaler and graphics settings so that one test's values do not reach
// the next.
std::string Sequence(const std::string& track) {
    return R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength", "duration": 4,
               "tracks": [)" + track + "]}";
}

class SequenceSceneTracksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rendering::RegisterSceneLightHideTrack();
        rendering::RegisterGraphicsSetTrack();
        seq = engine::Node::Create("Seq");
        director = seq->AddComponent<PlayableDirector>();
    }
    void TearDown() override {
        ui::UIContentScaler::ResetStatics();
        rendering::GraphicsSettingsManager::Instance().Reset();
        // The sequence and the director are released before the base fixture takes the engine
        // down.
        seq.reset();
        director.reset();
        EngineTest::TearDown();
    }
    /// An active scene "Town" whose root holds "Light".
    std::shared_ptr<engine::Node> SceneWithLight() {
        engine::Scene* scene = engine::SceneManager::CreateScene("Town");
        auto root = engine::Node::Create("Root");
        engine::SceneManager::MoveNodeToScene(root, scene);
        // The track has no binding, so the light is found through the active scene; without this
        // call the clip would not reach this one.
        engine::SceneManager::SetActiveScene(scene);
        return engine::Node::Create("Light", root);
    }
    void PlayLightClip() {
        // The clip covers 0.5 s to 1.5 s, so a test's ticks have to add up to a time in that span
        // to hide the light.
        director->setPlayableAsset(engine::ReadTimeline(
            Sequence(R"({"type": "SceneLightHideTrack", "clips": [{"start": 0.5, "duration": 1}]})"), "light.playable"));
        director->Play();
    }
    // A tick of 0 evaluates the current time without advancing, which lets a test apply a setTime.
    void Tick(double dt) { director->Tick(dt, dt); }

    std::shared_ptr<engine::Node> seq;
    std::shared_ptr<PlayableDirector> director;
};

TEST_F(SequenceSceneTracksTest, TheSceneLightIsHiddenWhileTheClipPlaysAndShownAtItsEnd) {
    auto light = SceneWithLight();
    PlayLightClip();
    Tick(0.25);
    EXPECT_TRUE(light->activeSelf()) << "before the clip";
    Tick(0.5);
    EXPECT_FALSE(light->activeSelf()) << "inside the clip";
    // The ticks add up to exactly 1.5 s, the clip's end, which already counts as outside it.
    Tick(0.75);
    EXPECT_TRUE(light->activeSelf()) << "the clip ended";
}

TEST_F(SequenceSceneTracksTest, StoppingMidClipShowsTheLightButJumpingOutOfTheClipDoesNot) {
    auto light = SceneWithLight();
    PlayLightClip();
    Tick(0.75);
    ASSERT_FALSE(light->activeSelf());
    director->setTime(0.1);  // leaves the clip half-way: not its end
    // Applies the jump. The light stays hidden because it returns when the clip reaches its end or
    // the graph stops, and a jump out of the clip is neither.
    Tick(0.0);
    EXPECT_FALSE(light->activeSelf());
    // 0.1 + 0.65 = 0.75 s, inside the clip again, so the stop below happens in mid-clip.
    Tick(0.65);
    ASSERT_FALSE(light->activeSelf());
    director->Stop();
    EXPECT_TRUE(light->activeSelf()) << "the graph stop shows it";
}

TEST_F(SequenceSceneTracksTest, WithoutASceneLightTheClipDoesNothing) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Bare");
    engine::SceneManager::MoveNodeToScene(engine::Node::Create("Root"), scene);
    engine::SceneManager::SetActiveScene(scene);
    auto elsewhere = engine::Node::Create("Light");  // not below the root
    PlayLightClip();
    Tick(0.75);
    EXPECT_TRUE(elsewhere->activeSelf());
    // Stopping must also cope with having found no light to show.
    director->Stop();
}

TEST_F(SequenceSceneTracksTest, TheShadowDistanceBlendsOverTheDefaultAndAdoptsOutsideChanges) {
    auto node = engine::Node::Create("Settings");
    auto component = node->AddComponent<rendering::GraphicsSetComponent>();
    // Each evaluation is then a step of the table, with no frame of the director's own in between.
    director->timeUpdateMode = engine::DirectorUpdateMode::Manual;
    director->setPlayableAsset(engine::ReadTimeline(Sequence(R"({"type": "GraphicsSetTrack", "clips": [
        {"start": 0, "duration": 2, "easeOut": 1, "asset": {"ShadowDistance": 20}},
        {"start": 1, "duration": 1, "easeIn": 1, "asset": {"ShadowDistance": 40}},
        {"start": 3, "duration": 1, "easeIn": 1, "asset": {"ShadowDistance": 40}}]})"), "shadow.playable"));
    director->SetGenericBinding(director->playableAsset()->outputs()[0].sourceObject, component);
    // Set before the first evaluated frame, which takes it as the default to blend with.
    component->shadowDistance = 20.0f;
    struct Step {
        double time;
        float outside;  // set on the component before the frame; 0 for none
        float expected;
    };
    // The weights here blend linearly, with the default filling whatever the clips leave open. The
    // order counts: the 60 set at 2.5 s is still the default at 3.5 s.
    const Step steps[] = {
        {0.5, 0, 20},    // the first frame takes the component's 20 as the default
        {1.5, 0, 30},    // 0.5 · 20 + 0.5 · 40
        {3.25, 0, 25},   // 0.25 · 40 + 0.75 · 20
        {2.5, 60, 60},   // no clip: a script's 60 is the new default
        {3.5, 0, 50},    // 0.5 · 40 + 0.5 · 60
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.time);
        // Changed between two frames, so the mixer finds a value other than the one it last wrote
        // and takes it for an outside change.
        if (s.outside != 0) component->setShadowDistance(s.outside);
        director->setTime(s.time);
        director->Evaluate();
        EXPECT_NEAR(component->ShadowDistance(), s.expected, 1e-4f);
    }
}

// At 1000 the tolerance lies between 0.0005 and 0.01, so it grows with the values. Near zero it is
// smaller than 1e-30; a fixed tolerance such as 1e-6 would treat that last pair as equal.
TEST_F(SequenceSceneTracksTest, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(rendering::Approximately(1000.0f, 1000.0005f));
    EXPECT_FALSE(rendering::Approximately(1000.0f, 1000.01f));
    EXPECT_TRUE(rendering::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(rendering::Approximately(0.0f, 1e-30f));
}

TEST_F(SequenceSceneTracksTest, TheLetterboxCameraDrawsTheDesignBand) {
    struct Case {
        float yScale;
        bool camera;
        Rect expected;
    };
    // A scale below 1 gives a centred band: 0.9 leaves 0.1 of the height, half of it below, so y =
    // 0.05 and the height is 0.9. The last row has no camera at all.
    const Case cases[] = {
        {0.9f, true, Rect{0.0f, 0.05f, 1.0f, 0.9f}},
        {1.0f, true, Rect{0.1f, 0.1f, 0.5f, 0.5f}},  // left as it was
        {0.8f, false, Rect{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yScale);
        // Set before the component is added, because the band is worked out at that moment.
        ui::UIContentScaler::yScale = c.yScale;
        auto node = engine::Node::Create("SequenceCamera");
        std::shared_ptr<engine::Camera> camera;
        if (c.camera) {
            camera = node->AddComponent<engine::Camera>();
            camera->rect = Rect{0.1f, 0.1f, 0.5f, 0.5f};
        }
        node->AddComponent<rendering::FixOherMainCamera>();
        // Without a camera the check is that adding the component does no harm; there is no rect
        // to compare.
        if (!camera) continue;
        EXPECT_NEAR(camera->rect.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(camera->rect.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(camera->rect.width, c.expected.width, 1e-6f);
        EXPECT_NEAR(camera->rect.height, c.expected.height, 1e-6f);
        ui::UIContentScaler::yScale = 0.5f;
        EXPECT_NEAR(camera->rect.height, c.expected.height, 1e-6f) << "later changes are not followed";
    }
}

}  // namespace
}  // namespace stalwyn::test
