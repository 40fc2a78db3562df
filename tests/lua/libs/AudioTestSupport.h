#pragma once
// A package "Main" with real sound files under the audio folder, an AudioManager on a kept node,
// and the leak check the audio tests share: once a clip's every handle is given back, sweeping
// unused assets unloads it.
#include <gtest/gtest.h>

#include "assets/AssetsTestSupport.h"
#include "lua/libs/audio/AudioManager.h"
#include "lua/libs/audio/AudioTypes.h"
#include "platform/media/SoundFiles.h"

namespace stalwyn::test {

inline constexpr const char* kAudioRoot = "assets/arts/sound/audioclip/";

class AudioTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterAudioTypes();
        AudioManager::ResetVolumes();
        InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "pack.json", R"({
  "package": "Main",
  "bundles": [
    {"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/"]},
    {"name": "atlas", "tags": ["BuildIn"], "include": ["assets/res/atlas/"]},
    {"name": "lua", "tags": ["BuildIn"], "include": ["assets/res/luacode/"]},
    {"name": "scenes", "tags": ["Remote"], "kind": "scene", "include": ["assets/arts/scenes/"]},
    {"name": "extra", "include": ["assets/res/extra/"]},
    {"name": "sound", "tags": ["BuildIn"], "include": ["assets/arts/sound/"]}
  ],
  "dependencies": {"assets/res/ui/main": ["assets/res/atlas/icons"]}
})");
            const auto root = source / kAudioRoot;
            WriteSoundFile(root / "ui/click.wav", SoundFormat::Wav, 0.3);
            WriteSoundFile(root / "bgm/theme.ogg", SoundFormat::OggVorbis, 1.0);
            WriteSoundFile(root / "env/rain.wav", SoundFormat::Wav, 0.5);
            WriteSoundFile(root / "env/rain_heavy.wav", SoundFormat::Wav, 0.6);
            WriteSoundFile(root / "skill/slash.wav", SoundFormat::Wav, 0.4);
            WriteFile(root / "ui/notes.txt", "not a sound");
            WriteFile(source / "assets/arts/sound/loudness.asset", R"({"type": "AudioManagerConfig", "fields": {
  "AudioAdapter": [{"audioPath": "Assets/Arts/Sound/AudioClip/UI", "adapterDB": -20}],
  "AudioRMSRecord": [{"audioKey": "Click", "realDb": -14}]}})");
        });
        soundNode = engine::Node::Create("Sound");
        engine::SceneManager::DontDestroyOnLoad(soundNode);
        audio = soundNode->AddComponent<AudioManager>();
        Step();
    }
    void TearDown() override {
        AudioManager::ResetVolumes();
        AssetsTest::TearDown();
    }

    /// The clip at `name` below the audio folder, loaded and released at once: the object stays
    /// the same for as long as any handle holds the asset.
    std::weak_ptr<media::AudioClip> ClipAt(const std::string& name) {
        auto handle = ResourceLoader::LoadAssetSync(kAudioRoot + name);
        EXPECT_NE(handle, nullptr);
        auto clip = handle ? handle->GetAssetObject<media::AudioClip>() : nullptr;
        EXPECT_NE(clip, nullptr) << name;
        if (handle) handle->Release();
        return clip;
    }
    /// Sweeps unused assets once; true when the clip was unloaded (nothing held it any more).
    bool SweptAway(const std::weak_ptr<media::AudioClip>& clip) {
        auto sweep = manager->UnloadUnusedAssetsAsync();
        EXPECT_TRUE(StepUntil([&] { return sweep->isDone(); }));
        auto live = clip.lock();
        return !engine::IsAlive(live);
    }
    /// Sweeps until the clip is unloaded, as owners finish with it (a routine waiting for the
    /// clip's data lets go once the data has arrived); false when it never is.
    bool Unloaded(const std::weak_ptr<media::AudioClip>& clip) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (SweptAway(clip)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::shared_ptr<engine::Node> soundNode;
    std::shared_ptr<AudioManager> audio;
};

}  // namespace stalwyn::test
