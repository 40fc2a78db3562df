#pragma once
// The audio component of the game, on the persistent sound node. It plays looping background
// music, one-shot effects, environment sounds on the actor channel, and skill sounds, each skill
// sound on a node and source of its own so it can be faded and cleaned up by id. Every clip loads
// asynchronously through the asset facade from the audio folder; a channel's volume is the
// product of the global volume, the channel volume and the clip's loudness factor.
//
// Handle accounting: every load's handle has exactly one owner (an AudioLease) from the moment
// the load completes: the routine waiting for the clip's data, then either the clip's record in
// audioInfos (music, effects, environment sounds, preloads: one per clip, a later load of the
// same clip gives the earlier handle back) or the skill sound's entry, which is the only owner of
// its handle. Whatever comes first (stop, fade, clean-up, destruction of the component or of a
// skill sound's node, a stale load) gives a handle back once; destroying the component gives back
// everything it holds.
//
// Clip names are compared without regard to case (package locations are lower case).
// Main thread only; fades and waits are routines of this component.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua/libs/audio/AudioLease.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/media/AudioSource.h"

namespace stalwyn {

namespace pkg {
class AssetHandle;
}

struct AudioAdapterItem {
    using ContentRecord = void;
    std::string audioPath;  // a folder prefix of asset locations
    int adapterDB = 0;      // the loudness target of that folder
};
struct RMSItem {
    using ContentRecord = void;
    std::string audioKey;  // a clip name
    float realDb = 0.0f;   // its measured loudness
};
/// The loudness table given to the component with its scene set-up: a data asset.
class AudioManagerConfig : public engine::ScriptableObject {
public:
    AudioManagerConfig() : ScriptableObject("AudioManagerConfig") {}
    std::vector<AudioAdapterItem> AudioAdapter;
    std::vector<RMSItem> AudioRMSRecord;
};

class AudioManager : public engine::Component {
public:
    static constexpr const char* kTag = "AudioManager";
    static constexpr const char* AudioAssetsPath = "Assets/Arts/Sound/AudioClip/";
    static constexpr float kDefaultFadeDuration = 0.2f;

    AudioManager() : Component("AudioManager") {}

    /// The instance in charge, or null.
    static AudioManager* Instance();

    /// The location of the loudness table (an AudioManagerConfig data asset), as content names
    /// it; loaded when the component wakes unless a table was given first.
    std::string audioConfig;

    /// The loudness table; null means every factor is 1. Rebuilds the factor cache.
    void SetConfig(std::shared_ptr<const AudioManagerConfig> config);

    /// `volume` is not used (the channel volumes decide).
    void PlayBGM(const std::optional<std::string>& clipName, std::optional<float> volume = {});
    void PauseBGM();
    void ResumeBGM();
    bool HasBGM() const;
    void PlaySound(const std::optional<std::string>& clipName);
    /// Only warns on the engine console.
    void PauseSound(const std::optional<std::string>& clipName, float volume);
    /// The new skill sound's id (1, 2, ...), or 0 when the name is null.
    int PlaySkillSound(const std::optional<std::string>& clipName);
    void FadeOut(int instanceId, float fadeDuration);
    void CleanupSkillSound(int id);
    void ClearSkillEvents();
    void PlayEnv(const std::optional<std::string>& clipName);
    /// A path releases the environment clips it names; the empty text (or nil) releases all.
    void ReleaseEnv(const std::optional<std::string>& envPath);
    bool IsPlayingEnv(const std::optional<std::string>& envPath);
    float GetLengthEnv(const std::optional<std::string>& envPath);
    void PauseALLSound(bool paused);
    void PreLoadAudio(const std::optional<std::string>& envPath);
    /// The loudness factor of `clip` at `location` (cached per location).
    float GetDBInfo(const std::string& location, const std::shared_ptr<media::AudioClip>& clip);

    /// Clip names and paths as the operations take them (see the class comment).
    static std::optional<std::string> TransferEvent(const std::optional<std::string>& input);

    static float TotalVolume() { return totalVolume; }
    static void SetTotalVolume(float volume);
    static float BgmVolume() { return bgmVolume; }
    static void SetBgmVolume(float volume);
    static float EffVolume() { return effVolume; }
    static void SetEffVolume(float volume);
    static float ActorVolume() { return actorVolume; }
    static void SetActorVolume(float volume);
    /// Back to 1.0 (tests).
    static void ResetVolumes();

    const std::shared_ptr<media::AudioSource>& bgmAudioSource() const { return bgmAudioSource_; }
    const std::shared_ptr<media::AudioSource>& effectAudioSource() const {
        return effectAudioSource_;
    }
    const std::shared_ptr<media::AudioSource>& actorAudioSource() const {
        return actorAudioSource_;
    }
    /// The source of a live skill sound, or null.
    std::shared_ptr<media::AudioSource> SkillSoundSource(int id) const;
    bool HasSkillSound(int id) const { return skillSounds_.count(id) != 0; }
    /// Handles this component holds now (records and skill sounds).
    size_t heldHandleCount() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct SkillSoundEntry {
        int Id = 0;
        std::shared_ptr<media::AudioSource> Source;
        std::weak_ptr<engine::Node> Node;
        AudioLease AssetHandle;
        std::shared_ptr<media::AudioClip> Clip;
        engine::RoutineHandle FadeRoutine;
        bool Fading = false;
        bool PendingFade = false;
        float FadeDuration = kDefaultFadeDuration;
    };
    struct Record {
        std::shared_ptr<media::AudioClip> clip;
        AudioLease handle;
    };
    using Loaded = std::function<void(std::shared_ptr<media::AudioClip>, AudioLease)>;

    /// Loads `location`; `then` gets the clip (null when the asset is not a clip) and its lease,
    /// unless this component is gone by then, when the handle goes back at once.
    void Load(const std::string& location, Loaded then);
    /// Runs `then` once the clip's data is loaded; gives the handle back when it fails.
    engine::Routine WhenReady(std::shared_ptr<media::AudioClip> clip, AudioLease lease,
                              Loaded then);
    void StartWhenReady(std::shared_ptr<media::AudioClip> clip, AudioLease lease, Loaded then);
    void RecordClip(const std::shared_ptr<media::AudioClip>& clip, AudioLease lease);
    void ForgetClip(const media::AudioClip* clip);
    engine::Routine EndWatch(int id, float seconds);
    engine::Routine Fade(int id, float duration);
    void ApplyEffectVolumeToSkillSounds();
    bool EnvRequestCurrent(const std::string& path, int request, int clearId) const;
    std::shared_ptr<media::AudioSource> AddSource();

    static float totalVolume, bgmVolume, effVolume, actorVolume;
    static std::weak_ptr<AudioManager> s_instance;

    bool inCharge_ = false;
    std::shared_ptr<const AudioManagerConfig> audioConfig_;
    std::shared_ptr<pkg::AssetHandle> audioConfigHandle_;
    std::shared_ptr<media::AudioSource> bgmAudioSource_, effectAudioSource_, actorAudioSource_;
    float bgmAudioSource_VolAdapter_ = 1.0f;
    float effectAudioSource_VolAdapter_ = 1.0f;
    float actorAudioSource_VolAdapter_ = 1.0f;
    std::vector<std::shared_ptr<media::AudioSource>> allAudioSources_;
    std::map<const media::AudioClip*, Record> audioInfos_;
    std::shared_ptr<engine::Node> skillSoundRoot_;
    std::map<int, std::unique_ptr<SkillSoundEntry>> skillSounds_;
    int nextSkillSoundId_ = 1;
    std::unordered_map<std::string, float> audioRMSDbMap_;
    std::vector<AudioAdapterItem> sortedAudioAdapters_;
    std::unordered_map<std::string, float> audioAdapterVolumeMap_;
    std::set<const media::AudioClip*> envAudioClips_;
    std::unordered_map<std::string, int> envRequestIds_;
    int envClearId_ = 0;
};

/// Registers the loudness table (a data class and its two records) and AudioManager, whose
/// `audioConfig` names the table's location.
void RegisterAudioManagerTypes();

}  // namespace stalwyn
