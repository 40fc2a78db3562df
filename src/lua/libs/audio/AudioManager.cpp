/*
 * Plays music, one-shot effects, environment sounds and skill sounds by name through audio source
 * components. A play request turns the name into a location with TransferEvent, loads the clip
 * with Load, waits for its sample data in WhenReady and only then starts a source. The load handle
 * travels through these callbacks as an AudioLease and ends up in audioInfos_ or in a skill-sound
 * entry; a step that gives up simply drops it, which returns the handle. Awake puts one instance
 * in charge, and late loads are discarded once OnDestroy has cleared that flag. The volumes are
 * static, and a source's level is the total volume times its channel's volume times the loudness
 * factor from GetDBInfo.
 */
#include "lua/libs/audio/AudioManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {
namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter is needed because std::tolower is undefined for negative values,
    // which the bytes of a non-ASCII name can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// `path` names `clip` (its name is contained in the path, without regard to case).
bool Names(const std::string& lowerPath, const media::AudioClip& clip) {
    // The caller passes the path already lowered; only the clip name is lowered here.
    // "env/rain_loop" matches a clip named "Rain_Loop" and also one named "Rain".
    return lowerPath.find(Lower(clip.name())) != std::string::npos;
}

}  // namespace

// These hold without an instance: a setter may run before any AudioManager exists, and the values
// are read when a clip starts.
float AudioManager::totalVolume = 1.0f;
float AudioManager::bgmVolume = 1.0f;
float AudioManager::effVolume = 1.0f;
float AudioManager::actorVolume = 1.0f;
// Weak, so this pointer does not keep a removed component in memory.
std::weak_ptr<AudioManager> AudioManager::s_instance;

// The result does not own the component, so use it at once and do not store it. A component that
// is still in memory but no longer alive counts as absent.
AudioManager* AudioManager::Instance() {
    auto instance = s_instance.lock();
    return engine::IsAlive(instance) ? instance.get() : nullptr;
}

// --- set-up -------------------------------------------------------------------------------------

std::shared_ptr<media::AudioSource> AudioManager::AddSource() {
    return node()->AddComponent<media::AudioSource>();
}

void AudioManager::Awake() {
    // A second component returns before taking charge, so it gets no sources and OnDestroy leaves
    // the first one's registration alone.
    if (Instance() != nullptr) {
        Log::LogError(kTag, "There is already an instance of AudioManager!");
        return;
    }
    inCharge_ = true;
    s_instance = sharedAs<AudioManager>();
    bgmAudioSource_ = AddSource();
    effectAudioSource_ = AddSource();
    actorAudioSource_ = AddSource();
    // PauseALLSound walks this list; skill-sound sources join it in PlaySkillSound and leave it in
    // CleanupSkillSound.
    allAudioSources_ = {bgmAudioSource_, effectAudioSource_, actorAudioSource_};
    skillSoundRoot_ = engine::Node::Create("SkillSounds", nodeShared());
    // A config handed to SetConfig before this point wins over the one named by the path.
    if (!audioConfig_ && !audioConfig.empty()) {
        audioConfigHandle_ = ResourceLoader::LoadAssetSync(audioConfig);
        audioConfig_ = audioConfigHandle_ ? audioConfigHandle_->GetAssetObject<AudioManagerConfig>() : nullptr;
        if (!audioConfig_) Log::LogWarning(kTag, "no AudioManagerConfig at \"" + audioConfig + "\"");
    }
    // This also runs when no config was found, which leaves the lookup tables empty and every
    // factor at 1. Moving the member out is fine because the by-value parameter owns the config
    // while SetConfig assigns it back.
    SetConfig(std::move(audioConfig_));
}

void AudioManager::SetConfig(std::shared_ptr<const AudioManagerConfig> config) {
    audioConfig_ = std::move(config);
    audioRMSDbMap_.clear();
    sortedAudioAdapters_.clear();
    // The cached factors were computed from the old tables, so they have to go together with them.
    audioAdapterVolumeMap_.clear();
    if (!audioConfig_) return;
    // Keys are lowered to match the lowered clip name looked up in GetDBInfo; when a key occurs
    // twice, the later record wins.
    for (const auto& item : audioConfig_->AudioRMSRecord)
        if (!item.audioKey.empty()) audioRMSDbMap_[Lower(item.audioKey)] = item.realDb;
    for (const auto& item : audioConfig_->AudioAdapter)
        if (!item.audioPath.empty()) sortedAudioAdapters_.push_back(item);
    // Longest path first, so the first hit in GetDBInfo is the most specific folder: "bgm/battle"
    // is tried before "bgm". Paths of equal length keep the config's order.
    std::stable_sort(sortedAudioAdapters_.begin(), sortedAudioAdapters_.end(),
                     [](const AudioAdapterItem& a, const AudioAdapterItem& b) {
                         return a.audioPath.size() > b.audioPath.size();
                     });
}

void AudioManager::OnDestroy() {
    if (!inCharge_) return;
    // Cleared before the clean-up, so a load that finishes later is dropped in Load instead of
    // reaching the emptied tables.
    inCharge_ = false;
    // Every handle still held goes back now; skill-sound nodes go with their entries.
    std::vector<int> ids;
    // The ids are copied first because CleanupSkillSound erases from the map, which would
    // invalidate the iterator of a loop over it.
    for (const auto& [id, entry] : skillSounds_) ids.push_back(id);
    for (int id : ids) CleanupSkillSound(id);
    // Destroying the records destroys their leases, and that is what gives the handles back.
    audioInfos_.clear();
    envAudioClips_.clear();
    if (s_instance.lock().get() == this) s_instance.reset();
    if (audioConfigHandle_) audioConfigHandle_->Release();
    audioConfigHandle_.reset();
}

// --- names and loudness -------------------------------------------------------------------------

std::optional<std::string> AudioManager::TransferEvent(const std::optional<std::string>& input) {
    // Null and empty input come back unchanged, so callers test the result. "event:/bgm/main"
    // becomes "bgm/main", and so does "bgm/main.ogg" below the audio assets folder; other text is
    // returned as it stands.
    if (!input || input->empty()) return input;
    const std::string& text = *input;
    constexpr std::string_view kEvent = "event:/";
    if (const size_t at = text.find(kEvent); at != std::string::npos)
        return text.substr(at + kEvent.size());
    const std::string_view root = AudioAssetsPath;
    if (text.starts_with(root)) {
        std::string rest = text.substr(root.size());
        const size_t dot = rest.rfind('.');
        const size_t slash = rest.rfind('/');
        // Only a dot after the last slash starts an extension, so the folder in "v1.2/rain" keeps
        // its name.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            rest.erase(dot);
        return rest;
    }
    return text;
}

float AudioManager::GetDBInfo(const std::string& location,
                              const std::shared_ptr<media::AudioClip>& clip) {
    // This early answer is not cached, so a later call with a config and a clip still computes the
    // real factor.
    if (!audioConfig_ || clip == nullptr) return 1.0f;
    // The cache is keyed by location alone; the first factor found for a location stays until
    // SetConfig clears the map.
    if (auto cached = audioAdapterVolumeMap_.find(location); cached != audioAdapterVolumeMap_.end())
        return cached->second;
    const size_t slash = location.rfind('/');
    const AudioAdapterItem* adapter = nullptr;
    if (slash != std::string::npos && slash > 0) {
        for (const auto& item : sortedAudioAdapters_) {
            const size_t n = item.audioPath.size();
            // The slash test makes the match end at a folder boundary: "bgm/battle" covers
            // "bgm/battle/boss" but not "bgm/battle2/boss". The length test comes first and keeps
            // location[n] in range. An adapter path is therefore written without a trailing slash,
            // and its case must match.
            if (n <= slash && location.compare(0, n, item.audioPath) == 0 && location[n] == '/') {
                adapter = &item;
                break;
            }
        }
    }
    float factor = 1.0f;
    if (adapter != nullptr) {
        // The factor converts a decibel difference into an amplitude ratio. With a target of -20
        // and a recorded level of -14 it is 10^(-6/20), about 0.5. A clip without a record keeps
        // 1.
        if (auto db = audioRMSDbMap_.find(Lower(clip->name())); db != audioRMSDbMap_.end())
            factor = static_cast<float>(std::pow(10.0, (adapter->adapterDB - db->second) / 20.0));
    }
    // A factor of 1 for "no adapter" or "no record" is cached too, which saves repeating the
    // search.
    audioAdapterVolumeMap_[location] = factor;
    return factor;
}

// --- loading ------------------------------------------------------------------------------------

void AudioManager::Load(const std::string& location, Loaded then) {
    // The load can outlast the component, so only a weak reference waits for it. The callbacks
    // passed in capture a plain `this`; that works because `self` is locked and tested before
    // `then` runs and is held during the call.
    std::weak_ptr<AudioManager> weak = sharedAs<AudioManager>();
    // Only the loader sees the lowered path. The callbacks keep the original spelling, which
    // GetDBInfo needs for its case-sensitive comparison.
    ResourceLoader::LoadAssetAsync<media::AudioClip>(
        ResourceLoader::PathNormalizeToLower(location),
        [weak, then = std::move(then)](std::shared_ptr<media::AudioClip> clip,
                                       ResourceLoader::AssetHandlePtr handle) {
            // The lease takes the handle before the first test, so an early return cannot leave it
            // held.
            AudioLease lease(std::move(handle));
            auto self = weak.lock();
            if (!engine::IsAlive(self) || !self->inCharge_) return;  // the lease gives it back
            // The clip may be null here; StartWhenReady and PreLoadAudio test for that themselves.
            then(std::move(clip), std::move(lease));
        });
}

engine::Routine AudioManager::WhenReady(std::shared_ptr<media::AudioClip> clip, AudioLease lease,
                                        Loaded then) {
    // The clip, lease and callback are taken by value so that they live in the coroutine across
    // its suspensions; the lease keeps the handle held while the sample data loads.
    if (clip->loadState() != media::AudioDataLoadState::Loaded) {
        clip->LoadAudioData();
        while (clip->loadState() == media::AudioDataLoadState::Loading)
            co_await engine::NextFrame{};
        // On a failed data load `then` is not called, and the lease gives the handle back as the
        // coroutine ends.
        if (clip->loadState() != media::AudioDataLoadState::Loaded) co_return;
    }
    then(std::move(clip), std::move(lease));
}

void AudioManager::StartWhenReady(std::shared_ptr<media::AudioClip> clip, AudioLease lease,
                                  Loaded then) {
    // With a null clip nothing starts, and the lease returns any handle on the way out.
    if (!clip) return;
    StartCoroutine(WhenReady(std::move(clip), std::move(lease), std::move(then)));
}

// The map is keyed by the clip's address. The record holds the clip as well, so that address
// cannot pass to another clip while the entry exists.
void AudioManager::RecordClip(const std::shared_ptr<media::AudioClip>& clip, AudioLease lease) {
    // One handle per clip: a later load of a recorded clip gives the earlier handle back (the new
    // one keeps the clip loaded).
    audioInfos_[clip.get()] = Record{clip, std::move(lease)};
}

void AudioManager::ForgetClip(const media::AudioClip* clip) {
    // Erasing the record destroys its lease and so returns the handle; a clip without a record is
    // ignored.
    audioInfos_.erase(clip);
}

size_t AudioManager::heldHandleCount() const {
    size_t count = 0;
    // holds() adds 0 or 1. Loads still under way are not counted, because their leases are not in
    // either table yet.
    for (const auto& [clip, record] : audioInfos_) count += record.handle.holds();
    for (const auto& [id, entry] : skillSounds_) count += entry->AssetHandle.holds();
    return count;
}

// --- music and effects --------------------------------------------------------------------------

void AudioManager::PlayBGM(const std::optional<std::string>& clipName,
                           std::optional<float> /*volume*/) {
    if (!inCharge_) return;
    const auto name = TransferEvent(clipName);
    if (!name || name->empty()) return;
    if (const auto& current = bgmAudioSource_->clip(); current && audioInfos_.count(current.get()))
        ForgetClip(current.get());  // the old clip plays on until it is replaced
    const std::string location = AudioAssetsPath + *name;
    Load(location, [this, location](std::shared_ptr<media::AudioClip> clip, AudioLease lease) {
        StartWhenReady(std::move(clip), std::move(lease),
                       [this, location](std::shared_ptr<media::AudioClip> clip, AudioLease lease) {
                           // The factor is kept in a member so that the volume setters can
                           // recompute the level later without knowing the location.
                           bgmAudioSource_VolAdapter_ = GetDBInfo(location, clip);
                           RecordClip(clip, std::move(lease));
                           bgmAudioSource_->Stop();
                           bgmAudioSource_->setClip(clip);
                           bgmAudioSource_->loop = true;
                           bgmAudioSource_->setVolume(totalVolume * bgmVolume *
                                                      bgmAudioSource_VolAdapter_);
                           bgmAudioSource_->Play();
                       });
    });
}

void AudioManager::PauseBGM() {
    if (inCharge_ && bgmAudioSource_->isPlaying()) bgmAudioSource_->Pause();
}

void AudioManager::ResumeBGM() {
    // This relies on isPlaying being false for a paused source. HasBGM uses the same test, so it
    // reports paused music as absent.
    if (inCharge_ && !bgmAudioSource_->isPlaying()) bgmAudioSource_->UnPause();
}

bool AudioManager::HasBGM() const {
    return inCharge_ && bgmAudioSource_->isPlaying();
}

void AudioManager::PlaySound(const std::optional<std::string>& clipName) {
    if (!inCharge_) return;
    const auto name = TransferEvent(clipName);
    if (!name || name->empty()) return;
    const std::string location = AudioAssetsPath + *name;
    Load(location, [this, location](std::shared_ptr<media::AudioClip> clip, AudioLease lease) {
        StartWhenReady(std::move(clip), std::move(lease),
                       [this, location](std::shared_ptr<media::AudioClip> clip, AudioLease lease) {
                           // The factor belongs to the source, not to a single shot: each new
                           // effect or skill sound replaces it, and the volume setters use the
                           // latest one.
                           effectAudioSource_VolAdapter_ = GetDBInfo(location, clip);
                           RecordClip(clip, std::move(lease));
                           effectAudioSource_->PlayOneShot(clip);
                           effectAudioSource_->setVolume(totalVolume * effVolume *
                                                         effectAudioSource_VolAdapter_);
                       });
    });
}

void AudioManager::PauseSound(const std::optional<std::string>& clipName, float) {
    engine::Console::LogWarning("AudioManager Pause=================> " + clipName.value_or(""));
}

void AudioManager::PauseALLSound(bool paused) {
    for (const auto& source : allAudioSources_) {
        // A skill sound's node can be destroyed from outside while its source is still listed
        // here.
        if (!engine::IsAlive(source)) continue;
        if (paused)
            source->Pause();
        else
            source->UnPause();
    }
}

void AudioManager::PreLoadAudio(const std::optional<std::string>& envPath) {
    if (!inCharge_) return;
    const auto name = TransferEvent(envPath);
    if (!name) return;
    const std::string location = AudioAssetsPath + *name;
    Load(location, [this, location](std::shared_ptr<media::AudioClip> clip, AudioLease lease) {
        // This path does not go through StartWhenReady, so it needs its own null test.
        if (!clip) {
            Log::LogWarning(kTag, "PreLoadAudio got null clip: " + location);
            return;  // the lease gives the handle back
        }
        // Keeps the clip and its handle without starting playback or requesting its sample data; a
        // play method does that later.
        RecordClip(clip, std::move(lease));
    });
}

// --- skill sounds -------------------------------------------------------------------------------

int AudioManager::PlaySkillSound(const std::optional<std::string>& clipName) {
    // 0 is the answer when no sound was set up.
    if (!inCharge_) return 0;
    const auto name = TransferEvent(clipName);
    if (!name) return 0;
    // The id is returned before the clip has loaded, so the entry is registered right away.
    // FadeOut and ClearSkillEvents can then address a sound that has not started yet.
    const int id = nextSkillSoundId_++;
    auto soundNode = engine::Node::Create("SkillSound_" + std::to_string(id), skillSoundRoot_);
    auto entry = std::make_unique<SkillSoundEntry>();
    entry->Id = id;
    entry->Source = soundNode->AddComponent<media::AudioSource>();
    entry->Node = soundNode;
    allAudioSources_.push_back(entry->Source);
    skillSounds_[id] = std::move(entry);

    const std::string location = AudioAssetsPath + *name;
    // The weak reference keeps a pending load from holding the node in memory, and makes dropping
    // a node that is already gone harmless.
    auto dropNode = [soundNode = std::weak_ptr<engine::Node>(soundNode)] {
        if (auto n = soundNode.lock(); engine::IsAlive(n)) engine::Object::Destroy(n);
    };
    Load(location, [this, id, location, dropNode](std::shared_ptr<media::AudioClip> clip,
                                                  AudioLease lease) {
        // The sound may have been cleaned up during the load. Returning here lets the lease give
        // the handle back.
        if (!skillSounds_.count(id)) {
            dropNode();
            return;
        }
        StartWhenReady(
            std::move(clip), std::move(lease),
            [this, id, location, dropNode](std::shared_ptr<media::AudioClip> clip,
                                           AudioLease lease) {
                // Looked up again, since waiting for the sample data can take further frames in
                // which the entry may be removed.
                auto found = skillSounds_.find(id);
                if (found == skillSounds_.end()) {
                    dropNode();
                    return;
                }
                SkillSoundEntry& entry = *found->second;
                if (!engine::IsAlive(entry.Source)) {
                    CleanupSkillSound(id);  // its node went away meanwhile
                    return;
                }
                // A set Clip marks the sound as started; FadeOut tests it to choose between fading
                // now and leaving a request.
                entry.Clip = clip;
                entry.AssetHandle = std::move(lease);
                effectAudioSource_VolAdapter_ = GetDBInfo(location, clip);
                entry.Source->setClip(clip);
                entry.Source->loop = false;
                entry.Source->setVolume(totalVolume * effVolume * effectAudioSource_VolAdapter_);
                entry.Source->Play();
                // The end is checked shortly after the clip should be over: a 2 s clip is looked
                // at after 2.1 s.
                StartCoroutine(EndWatch(id, clip->length() + 0.1f));
                // This comes last because FadeOut may remove the entry, after which `entry` no
                // longer refers to anything.
                if (entry.PendingFade) {
                    entry.PendingFade = false;
                    FadeOut(id, entry.FadeDuration);
                }
            });
    });
    return id;
}

engine::Routine AudioManager::EndWatch(int id, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The entry is looked up only after the wait because it may have been removed meanwhile. One
    // that is fading is left alone below, since Fade removes it itself.
    auto found = skillSounds_.find(id);
    if (found == skillSounds_.end()) co_return;
    const SkillSoundEntry& entry = *found->second;
    // A source whose node went away counts as ended: its handle goes back now rather than at
    // the next ClearSkillEvents.
    if (!entry.Fading && (!engine::IsAlive(entry.Source) || !entry.Source->isPlaying()))
        CleanupSkillSound(id);
}

void AudioManager::FadeOut(int instanceId, float fadeDuration) {
    auto found = skillSounds_.find(instanceId);
    if (found == skillSounds_.end()) return;
    SkillSoundEntry& entry = *found->second;
    if (!engine::IsAlive(entry.Source)) return;
    // Without a clip there is nothing to fade yet. The request is stored, and the callback in
    // PlaySkillSound carries it out right after starting the sound.
    if (!entry.Clip) {
        entry.PendingFade = true;
        entry.FadeDuration = fadeDuration;
        return;
    }
    // A new fade replaces the running one and continues from the current level, because Fade reads
    // the source's volume when it starts.
    if (entry.Fading) StopCoroutine(entry.FadeRoutine);
    // Both fields are set before the start because Fade can run to its end inside StartCoroutine.
    // Clearing the old handle keeps the clean-up from stopping a routine that has already been
    // stopped.
    entry.Fading = true;
    entry.FadeRoutine = {};
    const engine::RoutineHandle handle = StartCoroutine(Fade(instanceId, fadeDuration));
    // A fade that finished at once has removed the entry already.
    if (auto still = skillSounds_.find(instanceId); still != skillSounds_.end() && still->second->Fading)
        still->second->FadeRoutine = handle;
}

engine::Routine AudioManager::Fade(int id, float duration) {
    // The entry must exist, or at() throws; FadeOut has just found it. The local pointer keeps the
    // source object available even if the entry goes during the fade.
    std::shared_ptr<media::AudioSource> source = skillSounds_.at(id)->Source;
    const float start = source->volume();
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, which also avoids the division by it, and goes straight to
    // the clean-up.
    while (elapsed < duration && engine::IsAlive(source)) {
        elapsed += engine::Time::deltaTime();
        // With a start of 0.8 and a duration of 2 s, 0.5 s in gives 0.8 * (1 - 0.25) = 0.6. The
        // cap at 1 keeps a long last frame from making the volume negative.
        source->setVolume(start * (1.0f - std::min(1.0f, elapsed / duration)));
        co_await engine::NextFrame{};
    }
    // This routine is the entry's fade: the clean-up must not stop it while it runs.
    if (auto found = skillSounds_.find(id); found != skillSounds_.end()) {
        found->second->Fading = false;
        found->second->FadeRoutine = {};
    }
    CleanupSkillSound(id);
}

void AudioManager::CleanupSkillSound(int id) {
    auto found = skillSounds_.find(id);
    if (found == skillSounds_.end()) return;
    // The entry leaves the map before anything is stopped or destroyed, so another call for the
    // same id finds nothing and the clean-up happens once.
    std::unique_ptr<SkillSoundEntry> entry = std::move(found->second);
    skillSounds_.erase(found);
    // Only the fade needs stopping; a pending EndWatch finds no entry when it wakes and ends by
    // itself.
    if (entry->Fading && entry->FadeRoutine.valid()) StopCoroutine(entry->FadeRoutine);
    if (entry->Source) {
        // Done before the liveness test, so a source whose node has already gone also leaves the
        // list.
        std::erase(allAudioSources_, entry->Source);
        if (engine::IsAlive(entry->Source)) entry->Source->Stop();
    }
    if (auto n = entry->Node.lock(); engine::IsAlive(n)) engine::Object::Destroy(n);
    // The handle goes back last, after the source playing the clip has been stopped.
    entry->AssetHandle.Release();
}

void AudioManager::ClearSkillEvents() {
    std::vector<int> ids;
    for (const auto& [id, entry] : skillSounds_) ids.push_back(id);
    for (int id : ids) CleanupSkillSound(id);
}

std::shared_ptr<media::AudioSource> AudioManager::SkillSoundSource(int id) const {
    auto found = skillSounds_.find(id);
    // Null means an unknown or finished id; a source that is returned may still have lost its
    // node.
    return found == skillSounds_.end() ? nullptr : found->second->Source;
}

// --- environment sounds -------------------------------------------------------------------------

bool AudioManager::EnvRequestCurrent(const std::string& path, int request, int clearId) const {
    // A request counts only while both numbers still match. PlayEnv for "rain" gets 1, ReleaseEnv
    // for "rain" raises the count to 2, and the load carrying 1 is then stale.
    if (clearId != envClearId_) return false;
    auto found = envRequestIds_.find(path);
    return found != envRequestIds_.end() && found->second == request;
}

void AudioManager::PlayEnv(const std::optional<std::string>& clipName) {
    if (!inCharge_) return;
    const auto name = TransferEvent(clipName);
    if (!name || name->empty()) return;
    const std::string path = *name;
    // A new path starts at 0 and so gets 1. A second request for the same path outdates the first,
    // so only the latest one starts the sound.
    const int request = ++envRequestIds_[path];
    const int clearId = envClearId_;
    const std::string location = AudioAssetsPath + path;
    Load(location, [this, path, request, clearId, location](std::shared_ptr<media::AudioClip> clip,
                                                            AudioLease lease) {
        // Tested here and again once the sample data is ready, because a release can come during
        // either wait.
        if (!EnvRequestCurrent(path, request, clearId)) return;  // stale: handle goes back
        StartWhenReady(
            std::move(clip), std::move(lease),
            [this, path, request, clearId, location](std::shared_ptr<media::AudioClip> clip,
                                                     AudioLease lease) {
                if (!EnvRequestCurrent(path, request, clearId)) return;
                actorAudioSource_VolAdapter_ = GetDBInfo(location, clip);
                RecordClip(clip, std::move(lease));
                // Marks the recorded clip as an environment clip, so ReleaseEnv and GetLengthEnv
                // consider only these and not music or effects.
                envAudioClips_.insert(clip.get());
                actorAudioSource_->setVolume(totalVolume * actorVolume *
                                             actorAudioSource_VolAdapter_);
                actorAudioSource_->PlayOneShot(clip);
            });
    });
}

void AudioManager::ReleaseEnv(const std::optional<std::string>& envPath) {
    if (!inCharge_) return;
    if (!envPath || envPath->empty()) {
        // Clearing the map restarts the per-path counts at 1, so an old request 1 would look
        // current again; the clear count tells the two apart.
        ++envClearId_;
        envRequestIds_.clear();
        actorAudioSource_->Stop();
        for (const media::AudioClip* clip : envAudioClips_) ForgetClip(clip);
        envAudioClips_.clear();
        return;
    }
    // The input is known to be non-empty here, so TransferEvent returns a value and the
    // dereference is valid.
    const std::string path = *TransferEvent(envPath);
    // Raised even when nothing matches below, which cancels a load for this path that is still
    // under way.
    ++envRequestIds_[path];
    const std::string lowerPath = Lower(path);
    const std::vector<const media::AudioClip*> snapshot(envAudioClips_.begin(),
                                                        envAudioClips_.end());
    for (const media::AudioClip* clip : snapshot) {
        // Pointers in the set are only looked up, not dereferenced, because a clip's record can be
        // dropped elsewhere, for example by PlayBGM.
        auto record = audioInfos_.find(clip);
        if (record == audioInfos_.end() || !Names(lowerPath, *record->second.clip)) continue;
        // Environment clips share this one source, so the stop applies to the source as a whole,
        // while only the matching clip's record is dropped.
        actorAudioSource_->Stop();
        envAudioClips_.erase(clip);
        ForgetClip(clip);
        break;
    }
}

bool AudioManager::IsPlayingEnv(const std::optional<std::string>& envPath) {
    if (!inCharge_) return false;
    const std::string path = Lower(TransferEvent(envPath).value_or(""));
    const auto& assigned = actorAudioSource_->clip();
    // PlayEnv uses PlayOneShot and does not assign a clip to the source. Without an assigned clip
    // the path is not compared, and the answer is whether the source is playing.
    const bool named = !assigned || Names(path, *assigned);
    return named && actorAudioSource_->isPlaying();
}

float AudioManager::GetLengthEnv(const std::optional<std::string>& envPath) {
    if (!inCharge_) return 0.0f;
    const std::string path = Lower(TransferEvent(envPath).value_or(""));
    // Only clips that have started and are still recorded are found, so a sound still loading
    // gives 0.
    for (const media::AudioClip* clip : envAudioClips_) {
        auto record = audioInfos_.find(clip);
        if (record != audioInfos_.end() && Names(path, *record->second.clip))
            return record->second.clip->length();
    }
    return 0.0f;
}

// --- volumes ------------------------------------------------------------------------------------

void AudioManager::ApplyEffectVolumeToSkillSounds() {
    // Fading sounds are skipped because Fade sets their volume each frame from its own starting
    // level and would overwrite this.
    for (const auto& [id, entry] : skillSounds_)
        if (!entry->Fading && engine::IsAlive(entry->Source))
            entry->Source->setVolume(totalVolume * effVolume * effectAudioSource_VolAdapter_);
}

void AudioManager::SetTotalVolume(float volume) {
    // Stored before the instance is looked up, so the value also counts for sounds started by a
    // later instance.
    totalVolume = volume;
    if (AudioManager* self = Instance(); self && self->inCharge_) {
        self->bgmAudioSource_->setVolume(self->bgmAudioSource_VolAdapter_ * bgmVolume * totalVolume);
        self->effectAudioSource_->setVolume(self->effectAudioSource_VolAdapter_ * effVolume *
                                            totalVolume);
        self->actorAudioSource_->setVolume(self->actorAudioSource_VolAdapter_ * actorVolume *
                                           totalVolume);
        self->ApplyEffectVolumeToSkillSounds();
    }
}

void AudioManager::SetBgmVolume(float volume) {
    bgmVolume = volume;
    if (AudioManager* self = Instance(); self && self->inCharge_)
        self->bgmAudioSource_->setVolume(self->bgmAudioSource_VolAdapter_ * bgmVolume * totalVolume);
}

void AudioManager::SetEffVolume(float volume) {
    effVolume = volume;
    if (AudioManager* self = Instance(); self && self->inCharge_) {
        self->effectAudioSource_->setVolume(self->effectAudioSource_VolAdapter_ * effVolume *
                                            totalVolume);
        // Skill sounds have sources of their own, so setting the effect source alone would not
        // reach them.
        self->ApplyEffectVolumeToSkillSounds();
    }
}

void AudioManager::SetActorVolume(float volume) {
    actorVolume = volume;
    if (AudioManager* self = Instance(); self && self->inCharge_)
        self->actorAudioSource_->setVolume(self->actorAudioSource_VolAdapter_ * actorVolume *
                                           totalVolume);
}

void AudioManager::ResetVolumes() {
    // Changes only the stored values; sources already playing keep their level until a setter runs
    // or a new clip starts.
    totalVolume = bgmVolume = effVolume = actorVolume = 1.0f;
}

void RegisterAudioManagerTypes() {
    reflect::Record<AudioAdapterItem>("AudioAdapterItem")
        .Field("audioPath", &AudioAdapterItem::audioPath)
        .Field("adapterDB", &AudioAdapterItem::adapterDB);
    reflect::Record<RMSItem>("RMSItem").Field("audioKey", &RMSItem::audioKey).Field("realDb", &RMSItem::realDb);
    reflect::Class<AudioManagerConfig>("AudioManagerConfig")
        .Base<engine::ScriptableObject>()
        .Field("AudioAdapter", &AudioManagerConfig::AudioAdapter)
        .Field("AudioRMSRecord", &AudioManagerConfig::AudioRMSRecord);
    // For the manager only the config path is registered as a field; Awake builds its sources and
    // tables at run time.
    reflect::Class<AudioManager>("AudioManager")
        .Base<engine::Component>()
        .Field("audioConfig", &AudioManager::audioConfig);
}

}  // namespace stalwyn
