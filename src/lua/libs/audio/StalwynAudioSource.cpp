/*
 * Wraps the media source on its own node and holds at most one loaded asset through assetId_,
 * where 0 means none. Setters and playback calls go through Source(), which finds or adds the
 * source on demand, while getters read source_ directly and never create one. Load, SetClip,
 * Update and OnDestroy give the asset back through Release.
 */
#include "lua/libs/audio/StalwynAudioSource.h"

#include "assets/package/ResourceLoader.h"
#include "platform/engine/Node.h"

namespace stalwyn {

void StalwynAudioSource::Awake() {
    Source();
}

media::AudioSource* StalwynAudioSource::Source() {
    // A cached source that has been destroyed is not replaced: source_ stays set, so callers get
    // null and their calls do nothing.
    if (!source_ && node() != nullptr) {
        source_ = node()->GetComponent<media::AudioSource>();
        if (!source_) source_ = node()->AddComponent<media::AudioSource>();
    }
    return engine::IsAlive(source_) ? source_.get() : nullptr;
}

int StalwynAudioSource::priority() const {
    return source_ ? source_->priority() : 128;
}
void StalwynAudioSource::setPriority(int priority) {
    if (auto* s = Source()) s->setPriority(priority);
}
bool StalwynAudioSource::loop() const {
    return source_ && source_->loop;
}
void StalwynAudioSource::setLoop(bool loop) {
    if (auto* s = Source()) s->loop = loop;
}
float StalwynAudioSource::pitch() const {
    return source_ ? source_->pitch() : 1.0f;
}
void StalwynAudioSource::setPitch(float pitch) {
    if (auto* s = Source()) s->setPitch(pitch);
}
float StalwynAudioSource::volume() const {
    return source_ ? source_->volume() : 1.0f;
}
void StalwynAudioSource::setVolume(float volume) {
    if (auto* s = Source()) s->setVolume(volume);
}

void StalwynAudioSource::Load(const std::string& assetPackName, const std::string& assetName) {
    Release();
    std::shared_ptr<media::AudioClip> clip;
    assetId_ = ResourceLoader::LoadAssetSync<media::AudioClip>(assetPackName, assetName, clip);
    if (auto* s = Source()) s->setClip(std::move(clip));
}

void StalwynAudioSource::Release() {
    if (assetId_ == 0) return;
    // The id is zeroed as it is handed over, so a repeated Release stops at the check above.
    ResourceLoader::ReleaseAsset(std::exchange(assetId_, 0));
}

void StalwynAudioSource::SetClip(std::shared_ptr<media::AudioClip> clip) {
    // The caller's clip has no id here, so Update leaves it alone.
    Release();
    if (auto* s = Source()) s->setClip(std::move(clip));
}

void StalwynAudioSource::Play() {
    if (auto* s = Source()) s->Play();
}
void StalwynAudioSource::Stop() {
    if (auto* s = Source()) s->Stop();
}
void StalwynAudioSource::Pause() {
    if (auto* s = Source()) s->Pause();
}
void StalwynAudioSource::Resume() {
    if (auto* s = Source()) s->UnPause();
}

void StalwynAudioSource::Update() {
    if (assetId_ == 0) return;
    auto* s = Source();
    // With loop set, the asset is kept even while nothing plays.
    if (s == nullptr || (!s->isPlaying() && !s->loop)) Release();
}

void StalwynAudioSource::OnDestroy() {
    Release();
}

}  // namespace stalwyn
