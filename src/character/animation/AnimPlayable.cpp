/*
 * Builds and drives one graph of clip nodes under per-layer mixers under a root. Adding a clip
 * only creates its node; the first Play on a layer creates the mixer and its root input, and a
 * mixer that has detached is connected again by a later Play. Mixers hold raw pointers to the
 * clips owned here, so a clip leaves its mixer before it is destroyed.
 */
#include "character/animation/AnimPlayable.h"

#include <algorithm>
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
    // A known name counts as success, but the node keeps its first clip, path and layer; the new
    // arguments are dropped.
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
    // The port is looked up afresh, because AddRootInput renumbers only connected mixers and a
    // detached one may hold an old port.
    if (!mixer->IsConnect()) mixer->Connect(_mixerRoot, RootPort(mixer->Layer()));
    mixer->Play(node, fadeLength);
    // Set after the mixer's Play, since connecting a node resets its time to 0 and would lose
    // fixedTime.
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
    // A connected clip sits in the mixer of its own Layer; SetClipLayer keeps this true by
    // detaching the clip before it changes Layer.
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
    // The old mixer is found through Layer, so the clip leaves it before Layer changes. It does
    // not start on the new layer until the next Play.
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

// The state points back to its clip node, so the result must not be used after that clip is
// removed.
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
    AddRootInput(layer);
    _animMixers.push_back(std::make_unique<AnimMixer>(_graph.get(), layer));
    return _animMixers.back().get();
}

// With layers 40 and 100 in use, 40 gives 32, 100 gives 33 and 50 gives -1.
int AnimPlayable::RootPort(int layer) const {
    if (layer < kDenseLayers) return layer;
    const auto it = std::lower_bound(_highLayers.begin(), _highLayers.end(), layer);
    if (it == _highLayers.end() || *it != layer) return -1;
    return kDenseLayers + static_cast<int>(it - _highLayers.begin());
}

// Layers below kDenseLayers sit at the input of their own number and the root grows up to the
// highest of them. A higher layer takes the next input after them in layer order, so the root
// holds one input per such layer in use however large its number: the layers above it move up
// one input, keeping their mixers connected and weighted.
void AnimPlayable::AddRootInput(int layer) {
    const int n = _graph->GetInputCount(_mixerRoot);
    if (layer < kDenseLayers) {
        // Inputs below the new one are created too: layer 3 on an empty root makes four inputs.
        // Once a high layer is in use the count is above 32, so this branch changes no count.
        if (n == 0 && layer == 0)
            _graph->SetInputCount(_mixerRoot, 1);
        else if (n - 1 < layer)
            _graph->SetInputCount(_mixerRoot, layer + 1);
        if (layer >= 1) _graph->SetLayerAdditive(_mixerRoot, layer, true);
        return;
    }
    const auto it = std::lower_bound(_highLayers.begin(), _highLayers.end(), layer);
    if (it != _highLayers.end() && *it == layer) return;
    // Computed before the insert, which invalidates the iterator.
    const int port = kDenseLayers + static_cast<int>(it - _highLayers.begin());
    _highLayers.insert(it, layer);
    const int count = kDenseLayers + static_cast<int>(_highLayers.size());
    _graph->SetInputCount(_mixerRoot, count);
    std::vector<AnimMixer*> above;
    for (const auto& mixer : _animMixers)
        if (mixer->IsConnect() && mixer->InputPort() >= port) above.push_back(mixer.get());
    // Highest port first, so each move lands on a free input: with 40 and 100 at ports 32 and 33,
    // adding 35 moves 33 to 34, then 32 to 33, and 35 gets 32.
    std::sort(above.begin(), above.end(),
              [](const AnimMixer* a, const AnimMixer* b) { return a->InputPort() > b->InputPort(); });
    for (AnimMixer* mixer : above) {
        const int from = mixer->InputPort();
        const float weight = _graph->GetInputWeight(_mixerRoot, from);
        // Goes to the graph directly, because AnimNode::Connect would reset time, speed, weight
        // and any running fade.
        _graph->Disconnect(_mixerRoot, from);
        _graph->Connect(mixer->source(), _mixerRoot, from + 1);
        _graph->SetInputWeight(_mixerRoot, from + 1, weight);
        mixer->setInputPort(from + 1);
    }
    // The additive flag belongs to the input, not the mixer, so the new last input needs it too.
    for (int p = port; p < count; ++p) _graph->SetLayerAdditive(_mixerRoot, p, true);
}

void AnimPlayable::SetSpeed(float speed) {
    if (_graph) _graph->SetSpeed(_mixerRoot, speed);
}

float AnimPlayable::GetSpeed() const { return _graph ? static_cast<float>(_graph->GetSpeed(_mixerRoot)) : 1.0f; }

// Clips go first, while the graph that their nodes call into still exists.
void AnimPlayable::Destroy() {
    RemoveAllClips();
    if (_graph) _graph->Destroy();
}

}  // namespace stalwyn::TavroAnim
