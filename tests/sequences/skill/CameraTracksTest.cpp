// The camera tracks: the battle camera's offsets while a clip plays, one impulse per clip
// sustained to the clip's end with the clip's waves, the hidden layers of the main camera, the
// impulse presets and the Lua fragments of these clips.
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/vcam/Impulse.h"
#include "sequences/skill/HideLayerTrack.h"
#include "sequences/skill/ImpulseSourceTrack.h"
#include "SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

class CameraTracksTest : public SkillTrackTest {
protected:
    std::shared_ptr<engine::Camera> MainCamera() {
        auto node = Make("Main Camera");
        node->setTag("MainCamera");
        return node->AddComponent<engine::Camera>();
    }
};

TEST_F(CameraTracksTest, TheBattleCameraTakesTheClipsOffsetsAndGetsItsOwnBack) {
    auto scene = Make("BattleScene");
    auto vcam = Make("vcam_battle", Make("Cameras", scene));
    auto offset = vcam->AddComponent<PyrrinCameraRigCameraOffset>();
    offset->m_PosOffset = {1, 0, 0};
    Load("CameraRigOffsetTrackAsset",
         R"([{"start": 1, "duration": 1, "asset": {"PosOffset": [0, 2, 0], "RotOffset": [0, 0, 15]}}])");
    At(0.5);
    ExpectNear(offset->m_PosOffset, {1, 0, 0});
    At(1.5);
    ExpectNear(offset->m_PosOffset, {0, 2, 0});
    ExpectNear(offset->m_RotOffset, {0, 0, 15});
    offset->m_PosOffset = {5, 5, 5};  // a change while the clip plays is overwritten
    At(1.7);
    ExpectNear(offset->m_PosOffset, {0, 2, 0});
    At(2.5);
    ExpectNear(offset->m_PosOffset, {1, 0, 0});
    ExpectNear(offset->m_RotOffset, {0, 0, 0});
    // A second play restores what the very first frame saved.
    offset->m_PosOffset = {7, 0, 0};
    At(1.5);
    At(2.5);
    ExpectNear(offset->m_PosOffset, {1, 0, 0});
    EXPECT_EQ(Count("Error 查找不到相机"), 0u);
}

TEST_F(CameraTracksTest, ACameraIsAddedItsOffsetComponentAndAMissingOneIsReportedOncePerBuild) {
    auto vcam = Make("vcam_battle", Make("Cameras", Make("Scene")));
    Load("CameraRigOffsetTrackAsset", R"([{"start": 0, "duration": 1, "asset": {"PosOffset": [0, 0, 3]}}])");
    At(0.5);
    auto added = vcam->GetComponent<PyrrinCameraRigCameraOffset>();
    ASSERT_TRUE(added);
    ExpectNear(added->m_PosOffset, {0, 0, 3});
    At(1.5);
    ExpectNear(added->m_PosOffset, {0, 0, 0});

    engine::Object::DestroyImmediate(vcam);
    Load("CameraRigOffsetTrackAsset",
         R"([{"start": 0, "duration": 1, "asset": {}}, {"start": 1, "duration": 1, "asset": {}}])");
    At(0.5);
    At(1.5);
    EXPECT_EQ(Count("Error 查找不到相机"), 2u);  // one per clip of the one build
    director->RebuildGraph();
    EXPECT_EQ(Count("Error 查找不到相机"), 4u);
}

TEST_F(CameraTracksTest, EachImpulseClipShakesOnChannelOneToTheClipsEnd) {
    auto camera = MainCamera();
    Load("ImpulseSourceTrack", R"([{"start": 0, "asset": {"amplitude": [2, 0, 0], "frequency": [1, 0, 0],
                                     "xConstant": true}}])");
    EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 0.2);
    struct Case {
        double enter;
        float sustain;
    } cases[] = {{0.0, 0.2f}, {0.15, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enter);
        vcam::ImpulseManager::Instance().Clear();
        director->RebuildGraph();
        At(c.enter);
        auto source = camera->node()->GetComponent<vcam::CameraRigImpulseSource>();
        ASSERT_TRUE(source);
        const auto& def = source->m_ImpulseDefinition;
        EXPECT_NEAR(def.m_SustainTime, c.sustain, 1e-6f);
        EXPECT_EQ(def.m_ImpulseChannel, 1);
        EXPECT_FALSE(def.m_Randomize);
        EXPECT_EQ(source->m_DefaultVelocity, Vector3(0, -1, 0));
        EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), 1u);
        // The clip's raw signal: a constant wave of frequency 1 and amplitude 2 is 1 at time 0.
        Vector3 p;
        Quaternion q;
        def.m_RawSignal->GetSignal(0.0f, p, q);
        ExpectNear(p, {1, 0, 0});
        def.m_RawSignal->GetSignal(0.5f, p, q);
        ExpectNear(p, {-1, 0, 0});
        At(0.19);  // still the same play: no second impulse
        EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), 1u);
        At(0.5);
    }
    // Without a main camera the clip has no source and sends nothing.
    engine::Object::DestroyImmediate(camera->node()->shared());
    vcam::ImpulseManager::Instance().Clear();
    director->RebuildGraph();
    At(0.1);
    EXPECT_EQ(vcam::ImpulseManager::Instance().activeCount(), 0u);
}

TEST_F(CameraTracksTest, AnAmplitudeCurveCountsOnlyWhereItsAxisSaysSo) {
    auto camera = MainCamera();
    // x has a curve but its flag is off; y has a curve and its flag on; z has the flag without one.
    Load("ImpulseSourceTrack", R"([{"start": 0, "duration": 1, "asset": {"amplitude": [2, 2, 2], "frequency": [0, 0, 0],
        "xConstant": true, "yConstant": true, "zConstant": true,
        "xCurve": [[0, 0.25], [1, 0.25]], "yIsCurve": true, "yCurve": [[0, 0.25], [1, 0.25]], "zIsCurve": true}}])");
    At(0);
    const auto& signal = camera->node()->GetComponent<vcam::CameraRigImpulseSource>()->m_ImpulseDefinition.m_RawSignal;
    Vector3 p;
    Quaternion q;
    signal->GetSignal(0.5f, p, q);
    ExpectNear(p, {1, 0.25f, 1});  // cos 0 * 2 * 0.5, times the curve on y only
    EXPECT_EQ(Count("Log noise: 1 === 2"), 1u);
    EXPECT_EQ(Count("Log noise: 2 === 0.5"), 1u);
}

TEST_F(CameraTracksTest, NoiseWithoutAConstantWaveStaysWithinHalfItsAmplitude) {
    CustomNoiseSettings::NoiseParams wave{3.0f, 2.0f, false, std::nullopt};
    for (float t = 0.0f; t < 4.0f; t += 0.05f) {
        const float v = wave.GetValueAt(t, 0.0f);
        EXPECT_LE(std::abs(v), 1.0f) << t;
        EXPECT_EQ(v, wave.GetValueAt(t, 0.0f));  // the same at the same time
    }
    EXPECT_EQ(wave.GetValueAt(1.0f, 0.0f), 0.0f);  // the lattice: noise 0.5
    EXPECT_EQ(CustomNoiseSettings::GetCombinedFilterResults(nullptr, 1.0f, Vector3(0.0f)), Vector3(0.0f));
}

TEST_F(CameraTracksTest, HiddenLayersComeBackAsSavedAtTheClipsPlay) {
    auto camera = MainCamera();
    camera->cullingMask = 0xFF;
    Load("HideLayerTrack", R"([{"start": 0, "duration": 1, "asset": {"layersToHide": 40}}])");  // layers 3 and 5
    At(0.5);
    EXPECT_EQ(camera->cullingMask, 0xFF & ~40);
    camera->cullingMask |= 1 << 10;  // changed in between: the saved mask wins
    At(1.5);
    EXPECT_EQ(camera->cullingMask, 0xFF);
}

TEST_F(CameraTracksTest, OverlappingHideClipsGiveEveryLayerBackOnceTheLastEnds) {
    // Clip A hides layer 8 from 0 s, clip B another mask from 1 s; the camera starts showing
    // everything. Between the ends, the layers of the clip still playing stay hidden.
    auto camera = MainCamera();
    struct Case {
        const char* clips;
        int32_t both, between;  // masks while both play and after the first end
    };
    constexpr int32_t kAll = -1;
    const Case cases[] = {
        {R"([{"start": 0, "duration": 2, "asset": {"layersToHide": 256}},
             {"start": 1, "duration": 2, "asset": {"layersToHide": 512}}])",
         kAll & ~768, kAll & ~512},  // A ends first
        {R"([{"start": 0, "duration": 3, "asset": {"layersToHide": 256}},
             {"start": 1, "duration": 1, "asset": {"layersToHide": 512}}])",
         kAll & ~768, kAll & ~256},  // B ends inside A
        {R"([{"start": 0, "duration": 2, "asset": {"layersToHide": 256}},
             {"start": 1, "duration": 2, "asset": {"layersToHide": 256}}])",
         kAll & ~256, kAll & ~256},  // the same layer twice
    };
    for (const Case& c : cases) {
        camera->cullingMask = kAll;
        Load("HideLayerTrack", c.clips);
        At(0.5);
        EXPECT_EQ(camera->cullingMask, kAll & ~256) << c.clips;
        At(1.5);
        EXPECT_EQ(camera->cullingMask, c.both) << c.clips;
        At(2.5);
        EXPECT_EQ(camera->cullingMask, c.between) << c.clips;
        At(3.5);
        EXPECT_EQ(camera->cullingMask, kAll) << c.clips;
    }
}

TEST_F(CameraTracksTest, ClipsExportTheirFragments) {
    ImpulseSourceClip impulse;
    impulse.amplitude = {1, 0.5f, -2};
    impulse.frequency = {0.0625f, 0.1875f, 2.0005f};
    impulse.yConstant = true;
    EXPECT_EQ(impulse.ExportLua(),
              "amplitude = {x = 1, y = 0.5, z = -2}, frequency = {x = 0.062, y = 0.188, z = 2}, "
              "constant = {x = false, y = true, z = false}");
    HideLayerClip hide;
    hide.layersToHide = 40;
    EXPECT_EQ(hide.ExportLua(), "mask = 40");
    hide.layersToHide = -1;
    EXPECT_EQ(hide.ExportLua(), "mask = -1");
}

TEST_F(CameraTracksTest, PresetsAreFoundByNameAndAnUnknownNameIsRefused) {
    ImpulseSourceSetting setting;
    EXPECT_TRUE(setting.GetNameArray().empty());
    setting.ImpulseSourceList = {{"Light", {1, 1, 1}, {2, 2, 2}}, {"Heavy", {3, 3, 3}, {1, 1, 1}, false}, {"Light"}};
    setting.UnitImpulseSourceList = {{"Knock"}};
    EXPECT_EQ(setting.GetNameArray(), (std::vector<std::string>{"Light", "Heavy", "Light"}));
    EXPECT_EQ(setting.GetUnitNameArray(), (std::vector<std::string>{"Knock"}));
    EXPECT_EQ(setting.GetDataByName("Light").Amplitude, Vector3(1, 1, 1));  // the first of that name
    EXPECT_FALSE(setting.GetDataByName("Heavy").x);
    EXPECT_TRUE(setting.GetDataByName("Heavy").y);
    EXPECT_EQ(setting.GetUnitDataByName("Knock").Name, "Knock");
    EXPECT_THROW(setting.GetDataByName("Knock"), std::logic_error);
    EXPECT_THROW(setting.GetUnitDataByName("Light"), std::logic_error);
}

TEST_F(CameraTracksTest, BadClipFieldsAreRefusedWithTheirPath) {
    struct Case {
        const char* type;
        const char* asset;
        const char* fault;
    } cases[] = {
        {"CameraRigOffsetTrackAsset", R"({"PosOffset": [0, 1]})", "PosOffset"},
        {"CameraRigOffsetTrackAsset", R"({"RotOffset": [0, "a", 1]})", "RotOffset[1]"},
        {"ImpulseSourceTrack", R"({"amplitude": [1e7, 0, 0]})", "amplitude[0]"},
        {"ImpulseSourceTrack", R"({"xCurve": [[1, 0], [0, 1]]})", "time order"},
        {"ImpulseSourceTrack", R"({"xCurve": [[1]]})", "xCurve[0]"},
        {"ImpulseSourceTrack", R"({"shake": 1})", "unknown key"},
        {"HideLayerTrack", R"({"layersToHide": 1.5})", "layersToHide"},
        {"HideLayerTrack", R"({"layersToHide": 99999999999})", "layersToHide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        try {
            Load(c.type, std::string(R"([{"start": 0, "duration": 1, "asset": )") + c.asset + "}]");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
