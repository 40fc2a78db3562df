/*
 * Blends the clips of one layer through a mixer playable and fades the layer out once they have
 * finished. Play connects a clip and starts the crossfade, then Update has to run regularly to
 * pause faded clips and detach the mixer at the end. Index i in `_animClips` is input port i of
 * the mixer, and a null entry is a free port. Clips are held as plain pointers and are not
 * destroyed here.
 */
#include "character/animation/AnimMixer.h"

#include <algorithm>

namespace stalwyn::TavroAnim {

AnimMixer::AnimMixer(engine::PlayableGraph* graph, int layer) : AnimNode(graph), layer_(layer) {
    _animClips.reserve(10);
    _mixer = graph_->CreateMixer(0);
    source_ = _mixer;
}

void AnimMixer::Play(AnimClip* clip, float fadeLength) {
    // Cancels a layer fade-out in progress, so that Update does not detach the clip about to play.
    _isQuiting = false;
    setWeight(1.0f);
    isFading_ = false;
    _currentAnimClip = clip;

    if (!IsContains(clip)) {
        auto empty = std::find(_animClips.begin(), _animClips.end(), nullptr);
        if (empty != _animClips.end()) {
            // A free port is reused first: with slots A, null, C the new clip goes to port 1.
            clip->Connect(_mixer, static_cast<int>(empty - _animClips.begin()));
            *empty = clip;
        } else {
            const int port = graph_->GetInputCount(_mixer);
            // The port must exist before the clip connects to it: with 3 inputs in use, the count
            // becomes 4 and the clip takes port 3.
            graph_->SetInputCount(_mixer, port + 1);
            clip->Connect(_mixer, port);
            _animClips.push_back(clip);
        }
    }

    for (AnimClip* slot : _animClips) {
        if (!slot) continue;
        if (slot != clip) {
            if (fadeLength > 0.0f) {
                // Fading clips keep playing, and Update pauses them when their weight reaches
                // zero. Without a fade they are paused right here.
                slot->StartWeightFade(0.0f, fadeLength);
            } else {
                slot->StartWeightFade(0.0f, 0.0f);
                slot->PauseNode();
            }
        } else {
            slot->StartWeightFade(1.0f, fadeLength);
            slot->PlayNode();
        }
    }
}

void AnimMixer::Update(float deltaTime) {
    AnimNode::Update(deltaTime);
    bool allDone = true;
    const size_t count = _animClips.size();
    for (size_t i = 0; i < count; ++i) {
        // Clip nodes live apart from one another: ask for the next ones while this one runs.
        if (i + 2 < count && _animClips[i + 2]) __builtin_prefetch(_animClips[i + 2]);
        AnimClip* clip = _animClips[i];
        if (!clip) continue;
        clip->Update(deltaTime);
        bool done = clip->IsDone();
        // The current clip is exempt because its weight may still be zero at the start of its
        // fade-in.
        if (clip != _currentAnimClip && !done && Approximately(clip->Weight(), 0.0f)) {
            clip->PauseNode();
            done = true;
        }
        if (!done) allDone = false;
    }
    // `_isQuiting` keeps the fade from restarting on each update. A mixer without clips also
    // counts as done.
    if (allDone && !_isQuiting) {
        _isQuiting = true;
        StartWeightFade(0.0f, HIDE_DURATION);
    }
    if (_isQuiting && Approximately(Weight(), 0.0f)) {
        DisconnectClips();
        Disconnect();
    }
}

// The clip keeps its port, so playing it again needs no new connection. An unknown name does
// nothing.
void AnimMixer::Stop(const std::string& name) {
    AnimClip* clip = FindClip(name);
    if (!clip) return;
    if (clip == _currentAnimClip) _currentAnimClip = nullptr;
    clip->PauseNode();
    clip->ResetNode();
}

void AnimMixer::PauseAll() {
    for (AnimClip* clip : _animClips)
        if (clip) clip->PauseNode();
}

// The slot is emptied, not erased, because erasing would shift later clips away from their port
// numbers.
void AnimMixer::RemoveClip(const std::string& name) {
    AnimClip* clip = FindClip(name);
    if (!clip) return;
    if (clip == _currentAnimClip) _currentAnimClip = nullptr;
    clip->PauseNode();
    clip->Disconnect();
    _animClips[static_cast<size_t>(clip->InputPort())] = nullptr;
}

void AnimMixer::DisconnectClips() {
    for (AnimClip* clip : _animClips)
        if (clip) clip->Disconnect();
    _animClips.clear();
    graph_->SetInputCount(_mixer, 0);
    _currentAnimClip = nullptr;
}

void AnimMixer::DisconnectMixer() {
    DisconnectClips();
    Disconnect();
}

AnimClip* AnimMixer::FindClip(const std::string& name) const {
    for (AnimClip* clip : _animClips)
        if (clip && clip->Name == name) return clip;
    return nullptr;
}

// Compares pointers, not names, so two clips with the same name can both be connected; FindClip
// then returns the one on the lower port.
bool AnimMixer::IsContains(const AnimClip* clip) const {
    return std::find(_animClips.begin(), _animClips.end(), clip) != _animClips.end();
}

}  // namespace stalwyn::TavroAnim
