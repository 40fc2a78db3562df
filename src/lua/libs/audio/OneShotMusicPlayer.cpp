/*
 * Keeps at most one built-in clip playing, tracked through the file's three weak references. Play
 * tears down the previous playback, then builds a new node and source, and stores the references
 * only once the clip has loaded. Stop and IsPlaying work from those references alone, so both cope
 * with a node that is already gone.
 */
#include "lua/libs/audio/OneShotMusicPlayer.h"

#include <memory>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/media/AudioAssets.h"
#include "platform/media/AudioSource.h"

namespace stalwyn {
namespace {

// Weak: the node owns the source and the source the clip; nothing outlives the scene graph here.
std::weak_ptr<engine::Node> s_node;
std::weak_ptr<media::AudioSource> s_source;
std::weak_ptr<media::AudioClip> s_clip;

}  // namespace

void OneShotMusicPlayer::Play(const std::string& resourceName, bool loop) {
    Stop();
    auto node = engine::Node::Create("OneShotMusic_" + resourceName);
    engine::SceneManager::DontDestroyOnLoad(node);
    auto source = node->AddComponent<media::AudioSource>();
    auto clip = media::AudioAssets::LoadBuiltIn(resourceName);
    // The node already survives scene loads, so it must be destroyed here; the references stay
    // empty from Stop.
    if (!clip) {
        engine::Console::LogError("[OneShotMusicPlayer] 没找到音频资源: " + resourceName);
        engine::Object::Destroy(node);
        return;
    }
    source->setClip(clip);
    source->loop = loop;
    source->Play();
    s_node = node;
    s_source = source;
    s_clip = clip;
}

void OneShotMusicPlayer::Stop() {
    // Playback ends before the clip's data is unloaded under it.
    if (auto source = s_source.lock(); engine::IsAlive(source)) source->Stop();
    if (auto clip = s_clip.lock()) clip->UnloadAudioData();
    if (auto node = s_node.lock(); engine::IsAlive(node)) engine::Object::Destroy(node);
    s_clip.reset();
    s_source.reset();
    s_node.reset();
}

bool OneShotMusicPlayer::IsPlaying() {
    auto source = s_source.lock();
    return engine::IsAlive(source) && source->isPlaying();
}

}  // namespace stalwyn
