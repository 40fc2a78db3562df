#include "character/animation/AnimPlayable.h"

#include <stdexcept>

#include "character/animation/TavroAnimHelper.h"
#include "platform/engine/Node.h"

namespace stalwyn::TavroAnim {

AnimPlayable::AnimPlayable() {
    _animClips.reserve(10);
    _animMixers.reserve(10);
}

AnimPlayable::~AnimPlayable() {
    if (_graph && _graph->IsValid()) Destroy();
}

void AnimPlayable::Create(engine::Animator* animator) {
    const std::string name = (animator && animator->node() ? animator->node()->name() : std::string()) + "_TavroAnim";
    _graph = engine::PlayableGraph::Create(name);
    _graph->SetTimeUpdateMode(engine::DirectorUpdateMode::GameTime);
    _mixerRoot = _graph->CreateLayerMixer(0);
    _graph->CreateAnimationOutput(name, animator);
    _graph->SetOutputSource(_mixerRoot);
}

void AnimPlayable::PlayGraph() {
    if (_graph) _graph->Play();
}

void AnimPlayable::StopGraph() {
    if (_graph) _graph->Stop();
}

void AnimPlayable::Update(float deltaTime) {
    // By index: a mixer's update never adds mixers, but stays safe if one did.
    for (size_t i = 0; i < _animMixers.size(); ++i)
        if (_animMixers[i]->IsConnect()) _animMixers[i]->Update(deltaTime);
}

bool AnimPlayable::AddClip(const std::string& name, std::shared_ptr<engine::AnimationClip> clip,
                           const std::string& clipPath, int layer, bool holdsReference) {
    if (name.empty()) throw std::invalid_argument("Name is null or empty.");
    if (!clip) throw std::invalid_argument("clip");
    if (layer < 0) throw std::out_of_range("Layer must be greater than zero.");
    if (!_graph || !_graph->IsValid()) return false;
    if (IsContains(name)) return true;
    _animClips.push_back(
        std::make_unique<AnimClip>(_graph.get(), std::move(clip), name, clipPath, layer, holdsReference));
    return true;
}

void AnimPlayable::Play(const std::string& name, float fadeLength, float fixedTime) {
    AnimClip* node = GetAnimClip(name);
    if (!node) {
        TavroAnimHelper::Error("Not found animation " + name);
        return;
    }
    AnimMixer* mixer = GetAnimMixer(node->Layer);
    if (!mixer) mixer = CreateAnimMixer(node->Layer);
    if (!mixer->IsConnect()) mixer->Connect(_mixerRoot, mixer->Layer());
    mixer->Play(node, fadeLength);
    node->setTime(fixedTime);
    _graph->Evaluate(0.0f);
    _lastPlayClipName = name;
}

void AnimPlayable::Stop(const std::string& name) {
    AnimClip* node = GetAnimClip(name);
    if (!node) {
        TavroAnimHelper::Error("Not found animation " + name);
        return;
    }
    if (!node->IsConnect()) return;
    AnimMixer* mixer = GetAnimMixer(node->Layer);
    if (!mixer) throw std::logic_error("Should never get here.");
    mixer->Stop(node->Name);
}

bool AnimPlayable::RemoveClip(const std::string& name) {
    for (auto it = _animClips.begin(); it != _animClips.end(); ++it) {
        AnimClip* node = it->get();
        if (node->Name != name) continue;
        if (AnimMixer* mixer = GetAnimMixer(node->Layer)) mixer->RemoveClip(node->Name);
        node->Destroy();
        _animClips.erase(it);
        return true;
    }
    TavroAnimHelper::Error("Not found Animation : " + name);
    return false;
}

bool AnimPlayable::SetClipLayer(const std::string& name, int layer) {
    if (layer < 0) throw std::out_of_range("Layer must be greater than zero.");
    AnimClip* node = GetAnimClip(name);
    if (!node) {
        TavroAnimHelper::Error("Not found Animation : " + name);
        return false;
    }
    if (node->Layer == layer) return true;
    if (AnimMixer* mixer = GetAnimMixer(node->Layer)) mixer->RemoveClip(node->Name);
    node->Layer = layer;
    return true;
}

void AnimPlayable::RemoveAllClips() {
    for (auto& mixer : _animMixers) {
        mixer->PauseAll();
        mixer->DisconnectClips();
    }
    for (auto& clip : _animClips) clip->Destroy();
    _animClips.clear();
}

AnimClip* AnimPlayable::GetAnimClip(const std::string& name) const {
    for (const auto& clip : _animClips)
        if (clip->Name == name) return clip.get();
    return nullptr;
}

AnimState* AnimPlayable::GetAnimState(const std::string& name) const {
    AnimClip* clip = GetAnimClip(name);
    return clip ? &clip->State() : nullptr;
}

bool AnimPlayable::IsPlaying(const std::string& name) const {
    AnimClip* clip = GetAnimClip(name);
    return clip && clip->IsConnect() && clip->IsPlaying();
}

AnimMixer* AnimPlayable::GetAnimMixer(int layer) const {
    for (const auto& mixer : _animMixers)
        if (mixer->Layer() == layer) return mixer.get();
    return nullptr;
}

AnimMixer* AnimPlayable::CreateAnimMixer(int layer) {
    const int n = _graph->GetInputCount(_mixerRoot);
    if (n == 0 && layer == 0)
        _graph->SetInputCount(_mixerRoot, 1);
    else if (n - 1 < layer)
        _graph->SetInputCount(_mixerRoot, layer + 1);
    if (layer >= 1) _graph->SetLayerAdditive(_mixerRoot, layer, true);
    _animMixers.push_back(std::make_unique<AnimMixer>(_graph.get(), layer));
    return _animMixers.back().get();
}

void AnimPlayable::SetSpeed(float speed) {
    if (_graph) _graph->SetSpeed(_mixerRoot, speed);
}

float AnimPlayable::GetSpeed() const { return _graph ? static_cast<float>(_graph->GetSpeed(_mixerRoot)) : 1.0f; }

void AnimPlayable::Destroy() {
    RemoveAllClips();
    if (_graph) _graph->Destroy();
}

}  // namespace stalwyn::TavroAnim
