// The audio component over the asset facade and the audio stand-in: names, loudness factors,
// the channels, skill sounds with their fades and end watch, environment sounds with stale loads,
// volumes, and the accounting of every load's handle.
#include <gtest/gtest.h>

#include <cmath>

#include "client/ScriptSurface.h"
#include "lua/libs/AudioTestSupport.h"
#include "platform/lua/LuaState.h"
#include "platform/reflect/ContentLoader.h"

namespace stalwyn::test {
namespace {

using media::AudioClip;

// Drives AudioManager through its public calls while stepping frames, because clips load
// asynchronously and sounds, fades and end checks advance with frame time. Tests usually start a
// sound, wait for its source to play or for pending loads to reach zero, and then step a known
// time to see what is left. Sources show what is heard, while heldHandleCount and the clip checks
// show whether loads gave their handles back. The volumes and the instance are static, so they are
// reached through the class and not through the component.
class AudioManagerTest : public AudioTest {
protected:
    // Needed after each start whose source is looked at next: right after the call the clip may
    // still be loading. Gives false if the source has not started within the limit of 300.
    bool PlaysSoon(const std::shared_ptr<media::AudioSource>& source) {
        return StepUntil([&] { return source->isPlaying(); }, 300);
    }
};

// Everything up to and including "event:/" goes, as do the clip folder and the file extension. A
// dot in a folder name is no extension, so "UI.v2/Click" stays whole. A null name stays null.
TEST_F(AudioManagerTest, NamesAreTransformedToLocations) {
    struct Case {
        std::optional<std::string> in, out;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", ""},
        {"event:/UI/Click", "UI/Click"},
        {"prefix event:/UI/Click", "UI/Click"},
        {"Assets/Arts/Sound/AudioClip/UI/Click.wav", "UI/Click"},
        {"Assets/Arts/Sound/AudioClip/UI.v2/Click", "UI.v2/Click"},
        {"UI/Click", "UI/Click"},
    };
    for (const auto& c : cases) EXPECT_EQ(AudioManager::TransferEvent(c.in), c.out) << c.in.value_or("<null>");
}

// The factor is 10 to the power of (folder value - measured clip value) / 20. For UI/Click that is
// (-20 + 14) / 20 = -0.3, or about 0.5; a missing part of the sum gives 1.
TEST_F(AudioManagerTest, LoudnessFactors) {
    auto click = AudioClip::FromBytes("Click", MakeSoundFile(SoundFormat::Wav, 0.1));
    auto other = AudioClip::FromBytes("Other", MakeSoundFile(SoundFormat::Wav, 0.1));
    // The same location is asked again after SetConfig and must then give about 0.5, so this 1 may
    // not outlast the new config.
    EXPECT_EQ(audio->GetDBInfo("Assets/Arts/Sound/AudioClip/UI/Click", click), 1.0f);  // no config
    auto config = std::make_shared<AudioManagerConfig>();
    config->AudioAdapter = {{"Assets/Arts/Sound/AudioClip", -10}, {"Assets/Arts/Sound/AudioClip/UI", -20}, {"", -99}};
    config->AudioRMSRecord = {{"Click", -14.0f}, {"", 0.0f}};
    audio->SetConfig(config);
    EXPECT_NEAR(audio->GetDBInfo("Assets/Arts/Sound/AudioClip/UI/Click", click), std::pow(10.0, -0.3),
                1e-6);  // the longest folder wins: (-20 - -14) / 20
    // Skill has no entry of its own, so the parent folder's -10 applies: (-10 + 14) / 20 = 0.2, a
    // factor of about 1.58.
    EXPECT_NEAR(audio->GetDBInfo("Assets/Arts/Sound/AudioClip/Skill/Click", click), std::pow(10.0, 0.2),
                1e-6);
    EXPECT_EQ(audio->GetDBInfo("Assets/Arts/Sound/AudioClip/UI/Other", other), 1.0f);  // unmeasured
    EXPECT_EQ(audio->GetDBInfo("Click", click), 1.0f);                                  // no folder
    // The text does start with a configured folder, but the match has to end at a folder border.
    EXPECT_EQ(audio->GetDBInfo("Assets/Arts/Sound/AudioClipX/Click", click), 1.0f);     // not a folder prefix
    // This location is already cached at about 0.5, yet a null clip still gives 1. It must not
    // overwrite the cached value either, which the next check relies on.
    EXPECT_EQ(audio->GetDBInfo("Assets/Arts/Sound/AudioClip/UI/Click", nullptr), 1.0f);
    // Cached by location: the clip given later does not matter.
    EXPECT_NEAR(audio->GetDBInfo("Assets/Arts/Sound/AudioClip/UI/Click", other), std::pow(10.0, -0.3),
                1e-6);
}

TEST_F(AudioManagerTest, ContentNamesTheLoudnessTableByLocation) {
    auto click = AudioClip::FromBytes("Click", MakeSoundFile(SoundFormat::Wav, 0.1));
    const std::string location = "Assets/Arts/Sound/AudioClip/UI/Click";
    struct Case {
        const char* config;
        double factor;
    } cases[] = {
        {"assets/arts/sound/loudness", std::pow(10.0, -0.3)},  // (-20 - -14) / 20
        {"assets/arts/sound/missing", 1.0},                     // logged; every factor stays 1
    };
    for (const Case& c : cases) {
        // The old component has to be gone at once: while it lives it stays the instance, and the
        // one created below would only be logged as a second.
        engine::Object::DestroyImmediate(soundNode);
        ASSERT_EQ(AudioManager::Instance(), nullptr);
        const std::string file = std::string(R"({"nodes": [{"name": "Sound", "components": [{"type": "AudioManager",
            "fields": {"audioConfig": {"asset": ")") + c.config + R"("}}}]}]})";
        // Both fixture members are set anew, because the old ones belong to the destroyed node.
        // at(0) throws if the text yields no root.
        soundNode = reflect::ContentLoader::InstantiateText(file, "sound.json").at(0);
        audio = soundNode->GetComponent<AudioManager>();
        ASSERT_EQ(AudioManager::Instance(), audio.get()) << c.config;
        EXPECT_NEAR(audio->GetDBInfo(location, click), c.factor, 1e-6) << c.config;
    }
    // Exactly one warning over both rounds: the table that exists must not log it.
    EXPECT_EQ(log->Count("Warn AudioManager: no AudioManagerConfig at \"assets/arts/sound/missing\""), 1u);
}

// The source's volume is total times channel: 0.8 * 0.5 = 0.4. If the argument 0.2 counted as
// well, it would be 0.08.
TEST_F(AudioManagerTest, MusicLoopsAtTheChannelVolumeAndIgnoresItsVolumeArgument) {
    AudioManager::SetTotalVolume(0.8f);
    AudioManager::SetBgmVolume(0.5f);
    audio->PlayBGM("event:/BGM/Theme", 0.2f);
    ASSERT_TRUE(PlaysSoon(audio->bgmAudioSource()));
    EXPECT_TRUE(audio->HasBGM());
    EXPECT_TRUE(audio->bgmAudioSource()->loop);
    EXPECT_FLOAT_EQ(audio->bgmAudioSource()->volume(), 0.4f);
    EXPECT_NEAR(audio->bgmAudioSource()->clip()->length(), 1.0f, 1e-3);
    Step(90, 1.0f / 60);  // 1.5 s: still playing, wrapped
    EXPECT_TRUE(audio->HasBGM());
    audio->PauseBGM();
    // HasBGM tells whether music is playing, not whether a clip is set: a paused track counts as
    // none.
    EXPECT_FALSE(audio->HasBGM());
    audio->ResumeBGM();
    EXPECT_TRUE(audio->HasBGM());
    AudioManager::SetTotalVolume(1.0f);
    // The new total reaches the source that is already playing, with no new PlayBGM: 1.0 * 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(audio->bgmAudioSource()->volume(), 0.5f);
}

TEST_F(AudioManagerTest, EffectsPlayOnceAndMissingOrForeignAssetsPlayNothing) {
    audio->PlaySound("event:/UI/Click");
    ASSERT_TRUE(PlaysSoon(audio->effectAudioSource()));
    Step(20, 0.02f);  // 0.4 s > 0.3 s
    EXPECT_FALSE(audio->effectAudioSource()->isPlaying());
    audio->PlaySound("event:/UI/Notes");   // a text file
    audio->PlaySound("event:/UI/Missing");  // no such asset
    audio->PlaySound("");
    // Waiting for the loads to finish makes the check below mean something; otherwise silence
    // could just be a load still under way.
    ASSERT_TRUE(StepUntil([] { return FrameTask::pendingCount() == 0; }));
    Step(5);
    EXPECT_FALSE(audio->effectAudioSource()->isPlaying());
    EXPECT_EQ(audio->heldHandleCount(), 1u);  // the click's record only
}

TEST_F(AudioManagerTest, SkillSoundsGetIdsAndEndAfterTheirClip) {
    // A missing name gives 0 and uses up no id, since the next sound gets 1.
    EXPECT_EQ(audio->PlaySkillSound(std::nullopt), 0);
    const int a = audio->PlaySkillSound("event:/Skill/Slash");
    const int b = audio->PlaySkillSound("event:/Skill/Slash");
    const int c = audio->PlaySkillSound("event:/Skill/Missing");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    auto root = soundNode->Find("SkillSounds");
    ASSERT_NE(root, nullptr);
    // The node is made at the call and not when the clip arrives, so the sound with the missing
    // asset has one too.
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_NE(root->Find("SkillSound_2"), nullptr);
    ASSERT_TRUE(PlaysSoon(audio->SkillSoundSource(a)));
    // 0.4 s of clip plus the 0.1 s grace: gone by 0.6 s.
    Step(30, 0.02f);
    EXPECT_FALSE(audio->HasSkillSound(a));
    EXPECT_FALSE(audio->HasSkillSound(b));
    EXPECT_TRUE(audio->HasSkillSound(c));  // a failed load keeps its entry until cleaned up
    audio->ClearSkillEvents();
    // The nodes are counted only after a frame has passed, while the entries and handles are
    // released by the clear.
    Step();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(audio->heldHandleCount(), 0u);
}

TEST_F(AudioManagerTest, FadesBeforeTheClipArrivesStartWithIt) {
    const int id = audio->PlaySkillSound("event:/Skill/Slash");
    audio->FadeOut(id, 0.1f);
    // Taken while the entry exists: SkillSoundSource is asked by id, and the checks at the end
    // need the source after its entry is gone.
    auto source = audio->SkillSoundSource(id);
    ASSERT_TRUE(PlaysSoon(source));
    // Half of the 0.1 s fade, so the volume has dropped but the sound is still there. Three more
    // steps make 0.2 s, past the fade but short of the 0.4 s clip, so it is the fade that removes
    // the sound and its node.
    Step(1, 0.05f);
    EXPECT_LT(source->volume(), 1.0f);
    Step(3, 0.05f);
    EXPECT_FALSE(audio->HasSkillSound(id));
    EXPECT_FALSE(engine::IsAlive(source->nodeShared()));
}

TEST_F(AudioManagerTest, AZeroFadeRemovesTheSoundAtOnce) {
    const int id = audio->PlaySkillSound("event:/Skill/Slash");
    ASSERT_TRUE(PlaysSoon(audio->SkillSoundSource(id)));
    audio->FadeOut(id, 0.0f);
    // No frame is stepped in between: the entry has to go within the FadeOut call itself.
    EXPECT_FALSE(audio->HasSkillSound(id));
    audio->FadeOut(99, 1.0f);  // no such sound: nothing
}

TEST_F(AudioManagerTest, EffectVolumeSkipsFadingSkillSounds) {
    const int steady = audio->PlaySkillSound("event:/Skill/Slash");
    const int fading = audio->PlaySkillSound("event:/Skill/Slash");
    ASSERT_TRUE(PlaysSoon(audio->SkillSoundSource(fading)));
    // Ten seconds keep this sound fading for the whole test; one short step gets the fade going.
    audio->FadeOut(fading, 10.0f);
    Step(1, 0.01f);
    // Read just before the volume changes, with no step until the comparison, so the fade cannot
    // move the value in the meantime.
    const float fadingVolume = audio->SkillSoundSource(fading)->volume();
    AudioManager::SetEffVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->SkillSoundSource(steady)->volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->SkillSoundSource(fading)->volume(), fadingVolume);
}

TEST_F(AudioManagerTest, ReleasingAnEnvironmentSoundBeforeItsLoadCancelsIt) {
    const auto rain = ClipAt("env/rain");
    audio->PlayEnv("event:/Env/Rain");
    // No frame passes between the two calls, so the load is still in flight when it is released.
    // When it finishes, it must neither start the sound nor keep its handle.
    audio->ReleaseEnv("event:/Env/Rain");
    ASSERT_TRUE(StepUntil([] { return FrameTask::pendingCount() == 0; }));
    Step(5);
    EXPECT_FALSE(audio->actorAudioSource()->isPlaying());
    EXPECT_FALSE(audio->IsPlayingEnv("event:/Env/Rain"));
    EXPECT_TRUE(Unloaded(rain));  // the stale load gave its handle back

    audio->PlayEnv("event:/Env/Rain");
    audio->ReleaseEnv("");  // clears everything, loads in flight included
    ASSERT_TRUE(StepUntil([] { return FrameTask::pendingCount() == 0; }));
    Step(5);
    EXPECT_FALSE(audio->actorAudioSource()->isPlaying());
    EXPECT_EQ(audio->heldHandleCount(), 0u);
}

TEST_F(AudioManagerTest, EnvironmentSoundsPlayAndReleaseByPath) {
    audio->PlayEnv("event:/Env/Rain");
    ASSERT_TRUE(PlaysSoon(audio->actorAudioSource()));
    EXPECT_TRUE(audio->IsPlayingEnv("event:/Env/Rain"));
    EXPECT_NEAR(audio->GetLengthEnv("event:/Env/Rain"), 0.5f, 1e-3);
    // A sound that is not playing has length 0, which is also the answer after the release below.
    EXPECT_EQ(audio->GetLengthEnv("event:/Env/Snow"), 0.0f);
    const auto rain = ClipAt("env/rain");
    // Started by event name and released by full asset path: both are cut down to Env/Rain, so
    // they mean the same sound.
    audio->ReleaseEnv("Assets/Arts/Sound/AudioClip/Env/Rain.wav");
    EXPECT_FALSE(audio->actorAudioSource()->isPlaying());
    EXPECT_EQ(audio->GetLengthEnv("event:/Env/Rain"), 0.0f);
    EXPECT_TRUE(Unloaded(rain));
}

TEST_F(AudioManagerTest, ASecondComponentLogsAndLeavesTheFirstInCharge) {
    auto other = engine::Node::Create("Other")->AddComponent<AudioManager>();
    Step();
    EXPECT_EQ(log->Count("Erro AudioManager: There is already an instance of AudioManager!"), 1u);
    EXPECT_EQ(AudioManager::Instance(), audio.get());
    engine::Object::Destroy(other->nodeShared());
    Step();
    // Removing the second component must not clear the instance. That happens only when the first
    // one's node goes, as the last check shows.
    EXPECT_EQ(AudioManager::Instance(), audio.get());
    engine::Object::Destroy(soundNode);
    Step();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(AudioManagerTest, PreloadRecordsClipsAndWarnsForOthers) {
    audio->PreLoadAudio("event:/UI/Click");
    audio->PreLoadAudio("event:/UI/Notes");
    ASSERT_TRUE(StepUntil([&] { return log->lines.size() == 1; }));
    // Two loads but one handle: the text file is no clip, so its load is not recorded.
    ASSERT_TRUE(StepUntil([&] { return audio->heldHandleCount() == 1; }));
    EXPECT_EQ(log->Count("Warn AudioManager: PreLoadAudio got null clip: "
                         "Assets/Arts/Sound/AudioClip/UI/Notes"),
              1u);
}

// Every load's handle goes back once, whatever happens first; none goes back while its clip is
// still in use by another owner.
TEST_F(AudioManagerTest, EveryHandleGoesBackOnceWhateverTheOrder) {
    // Replaying the same effect: one handle per clip, the earlier one goes back.
    for (int i = 0; i < 5; ++i) audio->PlaySound("event:/UI/Click");
    audio->PreLoadAudio("event:/UI/Click");
    ASSERT_TRUE(PlaysSoon(audio->effectAudioSource()));
    Step(5);
    // Five plays and a preload make six loads of one clip, of which a single handle may remain.
    EXPECT_EQ(audio->heldHandleCount(), 1u);

    // Music and a skill sound of the same clip: replacing the music must not unload the clip
    // the skill sound still plays.
    audio->PlayBGM("event:/Skill/Slash");
    ASSERT_TRUE(PlaysSoon(audio->bgmAudioSource()));
    const int skill = audio->PlaySkillSound("event:/Skill/Slash");
    ASSERT_TRUE(PlaysSoon(audio->SkillSoundSource(skill)));
    // The slash clip now has two owners, the music and the skill sound. The new track gives back
    // the music's handle only.
    audio->PlayBGM("event:/BGM/Theme");
    Step(3);
    const auto slash = ClipAt("skill/slash");
    EXPECT_FALSE(SweptAway(slash));
    EXPECT_TRUE(audio->SkillSoundSource(skill)->isPlaying());
    // Once the skill sound ends, its handle goes back too.
    Step(40, 0.02f);
    // 0.8 s have passed, more than the 0.4 s clip and its 0.1 s grace.
    EXPECT_FALSE(audio->HasSkillSound(skill));
    EXPECT_TRUE(Unloaded(slash));

    // A skill sound whose node is destroyed from outside, and loads still in flight when the
    // component goes.
    const int orphan = audio->PlaySkillSound("event:/Skill/Slash");
    // Waits until the sound plays, so that it owns a loaded clip when its node is destroyed from
    // outside.
    ASSERT_TRUE(PlaysSoon(audio->SkillSoundSource(orphan)));
    engine::Object::Destroy(audio->SkillSoundSource(orphan)->nodeShared());
    audio->PlaySound("event:/UI/Click");
    audio->PlayEnv("event:/Env/Rain_Heavy");
    // The three loads above the destruction get no frame to finish in, so they complete after the
    // component is gone and have to give their handles back then.
    audio->PlaySkillSound("event:/Skill/Slash");
    const auto theme = ClipAt("bgm/theme");
    const auto click = ClipAt("ui/click");
    const auto heavy = ClipAt("env/rain_heavy");
    engine::Object::Destroy(soundNode);  // with the scene or on its own: the same
    Step();
    ASSERT_TRUE(StepUntil([] { return FrameTask::pendingCount() == 0; }));
    // The fixture's pointer keeps the component object readable although its node is destroyed.
    EXPECT_EQ(audio->heldHandleCount(), 0u);
    for (const auto& clip : {theme, click, heavy, slash}) EXPECT_TRUE(Unloaded(clip));
}

TEST_F(AudioManagerTest, ScriptsReachTheInstanceAndTheVolumes) {
    RegisterScriptSurface();
    std::unique_ptr<lua::LuaState> own;
    // Uses the current Lua state if there is one and otherwise makes its own, which becomes the
    // current one. The pointer outside the if keeps it alive to the end of the test.
    if (lua::LuaState::Current() == nullptr) own = std::make_unique<lua::LuaState>();
    lua::LuaState& state = *lua::LuaState::Current();
    // Methods are called with a colon on the instance, volumes are fields of the class table. The
    // volume is set after PlayBGM and still has to apply to that music.
    state.DoString(R"(
        local audio = AudioManager.Instance
        audio:PlaySound("event:/UI/Click")
        audio:PlayBGM("event:/BGM/Theme")
        AudioManager.BgmVolume = 0.5
        skill = audio:PlaySkillSound("event:/Skill/Slash")
        total = AudioManager.TotalVolume
    )");
    ASSERT_TRUE(PlaysSoon(audio->bgmAudioSource()));
    EXPECT_FLOAT_EQ(audio->bgmAudioSource()->volume(), 0.5f);
    EXPECT_TRUE(audio->HasSkillSound(1));
    state.DoString("playing = AudioManager.Instance:HasBGM()");
    lua_getglobal(state.L(), "playing");
    EXPECT_TRUE(lua_toboolean(state.L(), -1));
    // Takes the value pushed by lua_getglobal off again, so the shared state's stack is left
    // balanced.
    lua_pop(state.L(), 1);
}

}  // namespace
}  // namespace stalwyn::test
