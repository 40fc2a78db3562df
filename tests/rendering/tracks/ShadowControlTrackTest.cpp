// The shadow-control track of skills: a clip's shadow settings go into the pipeline asset (or
// through the render-settings controller) while it plays; the settings from before the first
// clip are kept once for all clips and put back at a clip's end when it says so, and always when
// the sequence goes; the clip's Lua fragment and the editor's load of the current settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/quality/RenderingSettingCtrl.h"
#include "rendering/tracks/ShadowControlTrack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::GraphicsSettings;
using rendering::ShadowControlBehaviour;
using rendering::ShadowControlClip;

/// The asset's shadow settings: distance, count, border, the 2-, 3- and 4-cascade splits.
struct Shadows {
    float distance;
    int count;
    float border;
    float split2;
    std::array<float, 2> split3;
    std::array<float, 3> split4;
    // Equality is exact, with no tolerance for the floats. That works because the tests expect
    // values to travel without arithmetic: a 0.4 in a clip's JSON has to arrive in the asset as
    // 0.4f.
    bool operator==(const Shadows&) const = default;
};

// gtest finds this operator through the argument's namespace and prints both sides of a failed
// EXPECT_EQ with it, so a mismatch shows numbers and not raw bytes.
std::ostream& operator<<(std::ostream& out, const Shadows& s) {
    return out << "{" << s.distance << ", " << s.count << ", " << s.border << ", " << s.split2 << ", [" << s.split3[0]
               << " " << s.split3[1] << "], [" << s.split4[0] << " " << s.split4[1] << " " << s.split4[2] << "]}";
}

// The start state of the tests. The distances, borders and ratios that the clips write all differ
// from the value they replace here, so a missed write or a missed restore shows up in Read().
constexpr Shadows kOriginal{50.0f, 4, 0.2f, 0.25f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}};

class ShadowControlTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // The lambda holds its own shared pointer to the log, so the vector it appends to lives as
        // long as the subscription does, whatever happens to the fixture.
        consoleId_ = engine::Console::Subscribe([log = log](const std::string& line, const std::string&, engine::LogType) {
            log->push_back(line);
        });
        // Registration has to come before a test body calls ReadTimeline, because the timelines
        // name the track by its type string.
        ShadowControlClip::RegisterTrack();
        // The snapshot is a static of the behaviour, so one left valid by an earlier test would
        // stop this one from capturing its own start values.
        ShadowControlBehaviour::ResetSnapshot();
        previous_ = GraphicsSettings::defaultRenderPipeline();
        asset = std::make_shared<render::PipelineAsset>();
        Write(kOriginal);
        GraphicsSettings::setDefaultRenderPipeline(asset);
        seq = engine::Node::Create("Skill");
        director = seq->AddComponent<engine::PlayableDirector>();
    }
    // The order matters. The sequence goes first, while the asset is still current and the track
    // still registered, because its going may write settings back. Only then are the snapshot, the
    // previous pipeline asset and the registration dealt with.
    void TearDown() override {
        if (seq->IsAlive()) engine::Object::DestroyImmediate(seq);
        // ctrlNode is null in tests that never call AddController, and already destroyed in the
        // one that does, so both states are checked.
        if (ctrlNode && ctrlNode->IsAlive()) engine::Object::DestroyImmediate(ctrlNode);
        director.reset();
        ShadowControlBehaviour::ResetSnapshot();
        GraphicsSettings::setDefaultRenderPipeline(previous_);
        ShadowControlClip::UnregisterTrack();
        engine::Console::Unsubscribe(consoleId_);
        EngineTest::TearDown();
    }

    // Sets the fields directly, past clip and controller, so a test can fix the start state or
    // plant a marker in the middle of a sequence.
    void Write(const Shadows& s) {
        asset->shadowDistance = s.distance;
        asset->shadowCascadeCount = s.count;
        asset->cascadeBorder = s.border;
        asset->cascade2Split = s.split2;
        asset->cascade3Split[0] = s.split3[0];
        asset->cascade3Split[1] = s.split3[1];
        for (int i = 0; i < 3; ++i) asset->cascade4Split[i] = s.split4[i];
    }
    // The mirror of Write. It goes through the fixture's own pointer, so it still reads this asset
    // when another one, or none, is the current pipeline.
    Shadows Read() const {
        return {asset->shadowDistance,
                asset->shadowCascadeCount,
                asset->cascadeBorder,
                asset->cascade2Split,
                {asset->cascade3Split[0], asset->cascade3Split[1]},
                {asset->cascade4Split[0], asset->cascade4Split[1], asset->cascade4Split[2]}};
    }
    /// A render-settings controller in the scene (it remembers the asset's values when made).
    void AddController() {
        // Call this after Write. A controller made earlier would remember the settings of the
        // previous case.
        ctrlNode = engine::Node::Create("Settings");
        ctrlNode->AddComponent<rendering::RenderingSettingCtrl>();
    }
    // Takes the clips as the text of a JSON array and splices it into a one-track timeline. The
    // sequence lasts a fixed 5 s and the latest clip ends at 3 s, so a clip's end is seen apart
    // from the end of the sequence.
    void Play(const std::string& clips) {
        director->setPlayableAsset(engine::ReadTimeline(
            R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength", "duration": 5,
                "tracks": [{"name": "Shadow", "type": "ShadowControlTrack", "clips": )" +
                clips + "}]}",
            "shadow.playable"));
        director->Play();
    }
    // Steps add up: Tick(0.25) followed by Tick(0.5) puts the playhead at 0.75 s.
    void Tick(double dt) { director->Tick(dt, dt); }
    // Returns a reference to the live static, so each call sees the state of that moment and not a
    // copy from an earlier one.
    static const ShadowControlBehaviour::ShadowSnapshot& Snapshot() { return ShadowControlBehaviour::s_snapshot; }

    std::shared_ptr<render::PipelineAsset> asset;
    std::shared_ptr<engine::Node> seq, ctrlNode;
    std::shared_ptr<engine::PlayableDirector> director;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

private:
    // The default pipeline is global state, so the asset found at SetUp is kept here and put back
    // for the tests that follow.
    std::shared_ptr<render::PipelineAsset> previous_;
    uint64_t consoleId_ = 0;
};

TEST_F(ShadowControlTrackTest, WithoutAControllerTheClipWritesTheAssetAndPutsItBackAtItsEnd) {
    struct Case {
        int count;
        // Each row changes distance, count and border, but only the split that belongs to its
        // count. With a count of 1 there is no split to fill, so the three ratios go nowhere and
        // all splits stay as in kOriginal.
        Shadows during;
    };
    // Distance 30, border 0.1 and the ratios 0.4, 0.5, 0.6 land in the split of the clip's count.
    const Case cases[] = {
        {4, {30.0f, 4, 0.1f, 0.25f, {0.1f, 0.3f}, {0.4f, 0.5f, 0.6f}}},
        {3, {30.0f, 3, 0.1f, 0.25f, {0.4f, 0.5f}, {0.067f, 0.2f, 0.467f}}},
        {2, {30.0f, 2, 0.1f, 0.4f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},
        {1, {30.0f, 1, 0.1f, 0.25f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Write(kOriginal);
        Play(R"([{"start": 0.5, "duration": 1, "asset": {"shadowDistance": 30, "cascadeCount": )" +
             std::to_string(c.count) + R"(, "ratio1": 0.4, "ratio2": 0.5, "ratio3": 0.6, "border": 0.1, "restoreOnExit": true}}])");
        // The clip covers 0.5 s to 1.5 s. The three ticks land at 0.25 s, 0.75 s and 1.75 s:
        // before it, inside it and past its end.
        Tick(0.25);
        EXPECT_EQ(Read(), kOriginal) << "before the clip";
        Tick(0.5);
        EXPECT_EQ(Read(), c.during);
        EXPECT_TRUE(Snapshot().valid);
        Tick(1.0);
        EXPECT_EQ(Read(), kOriginal) << "after the clip";
        EXPECT_FALSE(Snapshot().valid) << "the restore lets the snapshot go";
        // With the snapshot already released, stopping has nothing left to restore and must leave
        // the asset alone.
        director->Stop();
        EXPECT_EQ(Read(), kOriginal);
    }
}

TEST_F(ShadowControlTrackTest, AClipThatKeepsItsSettingsPutsThemBackWhenTheSequenceGoes) {
    const Shadows kept{30.0f, 2, 0.1f, 0.4f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}};
    // Stopping the director and destroying its node are two separate ways for a sequence to go,
    // and both have to lead to the restore.
    for (const bool destroyNode : {false, true}) {
        SCOPED_TRACE(destroyNode ? "node destroyed" : "stopped");
        Write(kOriginal);
        Play(R"([{"start": 0, "duration": 1, "asset": {"shadowDistance": 30, "cascadeCount": 2, "ratio1": 0.4,
                   "border": 0.1, "restoreOnExit": false}}])");
        Tick(0.5);
        Tick(1.0);  // past the clip's end
        EXPECT_EQ(Read(), kept) << "the settings stay once the clip has ended";
        if (destroyNode) {
            // The director goes with its node, so the fixture gets a new pair instead of holding
            // on to dead objects.
            engine::Object::DestroyImmediate(seq);
            seq = engine::Node::Create("Skill");
            director = seq->AddComponent<engine::PlayableDirector>();
        } else {
            director->Stop();
        }
        EXPECT_EQ(Read(), kOriginal);
        EXPECT_FALSE(Snapshot().valid);
    }
}

TEST_F(ShadowControlTrackTest, OverlappingClipsShareOneSnapshotAndTheSecondTakesItAfreshAfterTheFirstRestores) {
    Play(R"([{"start": 0, "duration": 2, "asset": {"shadowDistance": 30, "cascadeCount": 2, "ratio1": 0.4, "border": 0.1, "restoreOnExit": true}},
             {"start": 1, "duration": 2, "asset": {"shadowDistance": 40, "cascadeCount": 3, "ratio1": 0.5, "ratio2": 0.6, "border": 0.15, "restoreOnExit": true}}])");
    Tick(0.5);
    EXPECT_EQ(Read().distance, 30.0f);
    // The marker 0.9 sits in the 3-split, which the first clip with its two cascades does not
    // write. If the second clip captured again at its start, the snapshot would hold 0.9, distance
    // 30 and count 2 in place of 0.1, 50 and 4.
    Write({30.0f, 2, 0.1f, 0.4f, {0.9f, 0.9f}, {0.067f, 0.2f, 0.467f}});  // seen only by a second capture
    Tick(1.0);  // 1.5 s: both play, the second writes last
    EXPECT_EQ(Read().distance, 40.0f);
    EXPECT_EQ(Read().count, 3);
    ASSERT_TRUE(Snapshot().valid);
    EXPECT_EQ(Snapshot().shadowDistance, 50.0f) << "the second clip did not capture again";
    EXPECT_EQ(Snapshot().cascadeCount, 4);
    EXPECT_EQ(Snapshot().cascade3Split.x, 0.1f);

    Tick(1.0);  // 2.5 s: the first ends and restores; the second captures anew and writes again
    // The 2-split is back at 0.25, not the first clip's 0.4, which shows that the first clip's
    // restore ran before the second clip wrote its own values.
    EXPECT_EQ(Read(), (Shadows{40.0f, 3, 0.15f, 0.25f, {0.5f, 0.6f}, {0.067f, 0.2f, 0.467f}}));
    ASSERT_TRUE(Snapshot().valid) << "taken again after the restore";
    // A capture made before the restore would hold 30 or 40 here. Getting 50 is what lets the last
    // restore reach the true original values.
    EXPECT_EQ(Snapshot().shadowDistance, 50.0f);
    EXPECT_EQ(Snapshot().cascadeCount, 4);

    Tick(1.0);  // 3.5 s: the second ends
    EXPECT_EQ(Read(), kOriginal);
    EXPECT_FALSE(Snapshot().valid);
}

TEST_F(ShadowControlTrackTest, ThroughTheControllerTheRestoreWritesTheCapturedCountsSplit) {
    struct Case {
        int count;      // the asset's count before the clip
        // The direct route puts all splits back, but the controller route writes only the one for
        // the captured count. From 4 cascades the 4-split is restored and the clip's 0.4 remains
        // in the 2-split; from 2 cascades the 2-split itself returns to 0.25.
        Shadows after;  // after the restore: the count's split is put back; the clip's 2-split stays
    };
    const Case cases[] = {
        {4, {50.0f, 4, 0.2f, 0.4f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},
        {3, {50.0f, 3, 0.2f, 0.4f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},
        {2, {50.0f, 2, 0.2f, 0.25f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},
        {1, {50.0f, 1, 0.2f, 0.4f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},  // one cascade stays one
        {0, {50.0f, 2, 0.2f, 0.25f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}},  // a count no pipeline holds: 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Shadows start = kOriginal;
        start.count = c.count;
        Write(start);
        AddController();
        // Emptied for each case, so a line logged by the previous case cannot satisfy the searches
        // below.
        log->clear();
        Play(R"([{"start": 0, "duration": 1, "asset": {"shadowDistance": 30, "cascadeCount": 2, "ratio1": 0.4,
                   "border": 0.1, "restoreOnExit": true}}])");
        Tick(0.5);
        EXPECT_EQ(Read(), (Shadows{30.0f, 2, 0.1f, 0.4f, {0.1f, 0.3f}, {0.067f, 0.2f, 0.467f}}));
        // The asset would look the same had the clip written it directly, so the logged line is
        // checked as well. The search compares whole lines, including how the number is formatted.
        EXPECT_NE(std::find(log->begin(), log->end(), "set shadow distance 30"), log->end());
        Tick(1.0);
        EXPECT_EQ(Read(), c.after);
        EXPECT_NE(std::find(log->begin(), log->end(), "set shadow distance 50"), log->end());
        director->Stop();
        // Removed after the sequence has stopped, so the next case builds a controller from its
        // own start values.
        engine::Object::DestroyImmediate(ctrlNode);
    }
}

TEST_F(ShadowControlTrackTest, WithNeitherControllerNorAssetNothingIsWrittenAndARestoreOnlyLetsGo) {
    GraphicsSettings::setDefaultRenderPipeline(nullptr);
    Play(R"([{"start": 0, "duration": 1, "asset": {"shadowDistance": 30, "cascadeCount": 2, "restoreOnExit": true}}])");
    Tick(0.5);
    EXPECT_FALSE(Snapshot().valid) << "nothing to capture";
    Tick(1.0);
    director->Stop();
    // Playing captured nothing, so the flag is raised by hand to drive the restore into the branch
    // that has nowhere to write. It must still drop the snapshot, or a later clip would take it
    // for a valid capture.
    ShadowControlBehaviour::s_snapshot.valid = true;
    ShadowControlBehaviour::ForceRestoreShadowSettings();
    EXPECT_FALSE(Snapshot().valid);
    EXPECT_EQ(Read(), kOriginal) << "the asset that is not current is untouched";
}

TEST_F(ShadowControlTrackTest, TheClipExportsEveryFieldInOrder) {
    ShadowControlClip clip;
    EXPECT_EQ(clip.ExportLua(),
              "cfg = { shadowDistance = 0, cascadeCount = 3, ratio1 = 0, ratio2 = 0, ratio3 = 0, border = 0, "
              "restoreOnExit = false }");
    clip.shadowDistance = 30;
    clip.ratio1 = 0.1f;
    clip.ratio2 = 0.3f;
    clip.border = 0.2f;
    clip.restoreOnExit = true;
    EXPECT_EQ(clip.ExportLua(),
              "cfg = { shadowDistance = 30, cascadeCount = 3, ratio1 = 0.1, ratio2 = 0.3, ratio3 = 0, border = 0.2, "
              "restoreOnExit = true }");
    clip.shadowDistance = 12.5f;
    clip.cascadeCount = 2;
    // Covers the number format: the float 0.1f prints as 0.1 without trailing digits, and a very
    // small value takes an exponent with a capital E and two digits. Fields not set again, such as
    // ratio2, keep their earlier value.
    clip.ratio1 = 1e-6f;
    EXPECT_EQ(clip.ExportLua(),
              "cfg = { shadowDistance = 12.5, cascadeCount = 2, ratio1 = 1E-06, ratio2 = 0.3, ratio3 = 0, border = 0.2, "
              "restoreOnExit = true }");
}

TEST_F(ShadowControlTrackTest, LoadingTheCurrentSettingsTakesTheRatiosOfTheAssetsCount) {
    struct Case {
        int count;
        std::array<float, 3> ratios;  // 9 marks a ratio left as it was
    };
    const Case cases[] = {
        {4, {0.067f, 0.2f, 0.467f}},
        {3, {0.1f, 0.3f, 9.0f}},
        {2, {0.25f, 9.0f, 9.0f}},
        {1, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Shadows start = kOriginal;
        start.count = c.count;
        Write(start);
        ShadowControlClip clip;
        // 9 is a marker that none of the asset's splits contains. After loading a count of 3 it
        // must survive in ratio3, while a count of 1 has to overwrite all three ratios with 0.
        clip.ratio1 = clip.ratio2 = clip.ratio3 = 9.0f;
        clip.LoadCurrentShadowSettings();
        EXPECT_EQ(clip.shadowDistance, 50.0f);
        EXPECT_EQ(clip.cascadeCount, c.count);
        EXPECT_EQ(clip.border, 0.2f);
        EXPECT_EQ((std::array<float, 3>{clip.ratio1, clip.ratio2, clip.ratio3}), c.ratios);
    }
    // Without a current asset the load returns early and the clip keeps its defaults, distance 0
    // and count 3.
    GraphicsSettings::setDefaultRenderPipeline(nullptr);
    ShadowControlClip untouched;
    untouched.LoadCurrentShadowSettings();
    EXPECT_EQ(untouched.shadowDistance, 0.0f);
    EXPECT_EQ(untouched.cascadeCount, 3);
}

TEST_F(ShadowControlTrackTest, TheReaderTakesTheClipsFieldsAndRefusesCountsThePipelineCannotHold) {
    director->setPlayableAsset(engine::ReadTimeline(
        R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "S", "type": "ShadowControlTrack",
            "clips": [{"start": 0, "asset": {}}]}]})",
        "shadow.playable"));
    const auto& clip = director->playableAsset()->outputs()[0].sourceObject->clips[0];
    // The JSON gives no duration, so 0.5 is the length the clip gets by default.
    EXPECT_DOUBLE_EQ(clip.duration, 0.5);
    auto shadow = std::dynamic_pointer_cast<ShadowControlClip>(clip.asset);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->cascadeCount, 3);
    EXPECT_FALSE(shadow->restoreOnExit);
    // One fault per entry: a count below and one above the accepted range, a fraction for an
    // integer, a distance that is too large, a number where a boolean belongs, and a key the clip
    // does not have.
    for (const char* asset : {R"({"cascadeCount": 0})", R"({"cascadeCount": 5})", R"({"cascadeCount": 2.5})",
                              R"({"shadowDistance": 1e7})", R"({"restoreOnExit": 1})", R"({"cascade": 2})"}) {
        SCOPED_TRACE(asset);
        // The surrounding timeline has the same shape as the one read successfully above, so the
        // exception can only come from the asset object.
        EXPECT_THROW(engine::ReadTimeline(std::string(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
                         {"name": "S", "type": "ShadowControlTrack", "clips": [{"start": 0, "asset": )") +
                                              asset + "}]}]}",
                                          "shadow.playable"),
                     std::runtime_error);
    }
}

}  // namespace
}  // namespace stalwyn::test
