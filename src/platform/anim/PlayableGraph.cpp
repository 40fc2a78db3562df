#include "platform/anim/PlayableGraph.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/GraphRegistry.h"

namespace stalwyn::engine {

bool Playable::IsValid() const {
    return graph != nullptr && graph->Get(*this) != nullptr;
}

PlayableGraph::PlayableGraph(std::string name) : name_(std::move(name)) { GraphRegistry::Add(this); }

PlayableGraph::~PlayableGraph() { GraphRegistry::Remove(this); }

std::shared_ptr<PlayableGraph> PlayableGraph::Create(std::string name) {
    return std::make_shared<PlayableGraph>(std::move(name));
}

void PlayableGraph::Destroy() {
    for (auto& node : nodes_) {
        if (!node.alive) continue;
        const uint32_t generation = node.generation + 1;
        node = Node();
        node.generation = generation;
    }
    nodes_.clear();
    free_.clear();
    live_ = 0;
    valid_ = false;
    playing_ = false;
    outputSource_ = Playable::Null();
    outputAnimator_ = nullptr;
}

PlayableGraph::Node* PlayableGraph::Get(Playable p) {
    if (p.graph != this || p.index >= nodes_.size()) return nullptr;
    Node& n = nodes_[p.index];
    return n.alive && n.generation == p.generation ? &n : nullptr;
}

const PlayableGraph::Node* PlayableGraph::Get(Playable p) const {
    return const_cast<PlayableGraph*>(this)->Get(p);
}

Playable PlayableGraph::Make(PlayableKind kind) {
    if (!valid_) return Playable::Null();
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& n = nodes_[index];
    const uint32_t generation = n.generation;
    n = Node();
    n.generation = generation;
    n.alive = true;
    n.kind = kind;
    ++live_;
    return HandleOf(index);
}

Playable PlayableGraph::CreateClipPlayable(std::shared_ptr<AnimationClip> clip) {
    Playable p = Make(PlayableKind::Clip);
    if (Node* n = Get(p)) n->clip = std::move(clip);
    return p;
}

Playable PlayableGraph::CreateScriptPlayable(int inputCount) {
    Playable p = Make(PlayableKind::Script);
    SetInputCount(p, inputCount);
    return p;
}

Playable PlayableGraph::CreateMixer(int inputCount) {
    Playable p = Make(PlayableKind::Mixer);
    SetInputCount(p, inputCount);
    return p;
}

Playable PlayableGraph::CreateLayerMixer(int inputCount) {
    Playable p = Make(PlayableKind::LayerMixer);
    SetInputCount(p, inputCount);
    return p;
}

bool PlayableGraph::Connect(Playable source, Playable destination, int port) {
    Node* s = Get(source);
    Node* d = Get(destination);
    if (!s || !d || s->output != kNone || port < 0 || port >= static_cast<int>(d->inputs.size()) ||
        d->inputs[static_cast<size_t>(port)].source != kNone)
        return false;
    // The destination must not already be fed by the source.
    for (uint32_t at = destination.index; at != kNone; at = nodes_[at].output)
        if (at == source.index) return false;
    d->inputs[static_cast<size_t>(port)].source = source.index;
    s->output = destination.index;
    s->outputPort = port;
    return true;
}

void PlayableGraph::Disconnect(Playable destination, int port) {
    Node* d = Get(destination);
    if (!d || port < 0 || port >= static_cast<int>(d->inputs.size())) return;
    Input& in = d->inputs[static_cast<size_t>(port)];
    if (in.source != kNone) {
        nodes_[in.source].output = kNone;
        nodes_[in.source].outputPort = -1;
    }
    in.source = kNone;
}

void PlayableGraph::Release(uint32_t index) {
    Node& n = nodes_[index];
    if (n.output != kNone) {
        Input& in = nodes_[n.output].inputs[static_cast<size_t>(n.outputPort)];
        if (in.source == index) in.source = kNone;
    }
    for (const Input& in : n.inputs)
        if (in.source != kNone) nodes_[in.source].output = kNone;
    if (outputSource_.index == index && outputSource_.generation == n.generation)
        outputSource_ = Playable::Null();
    const uint32_t generation = n.generation + 1;
    n = Node();
    n.generation = generation;
    free_.push_back(index);
    --live_;
}

void PlayableGraph::DestroyPlayable(Playable playable) {
    if (Get(playable)) Release(playable.index);
}

void PlayableGraph::DestroySubgraph(Playable root) {
    if (!Get(root)) return;
    scratch_.clear();
    scratch_.push_back(root.index);
    for (size_t i = 0; i < scratch_.size(); ++i)
        for (const Input& in : nodes_[scratch_[i]].inputs)
            if (in.source != kNone) scratch_.push_back(in.source);
    for (uint32_t index : scratch_) Release(index);
    scratch_.clear();
}

void PlayableGraph::CreateAnimationOutput(std::string outputName, Animator* animator) {
    outputName_ = std::move(outputName);
    outputAnimator_ = animator;
}

void PlayableGraph::SetOutputSource(Playable source) { outputSource_ = Get(source) ? source : Playable::Null(); }

PlayableKind PlayableGraph::GetKind(Playable p) const {
    const Node* n = Get(p);
    return n ? n->kind : PlayableKind::Clip;
}

int PlayableGraph::GetInputCount(Playable p) const {
    const Node* n = Get(p);
    return n ? static_cast<int>(n->inputs.size()) : 0;
}

void PlayableGraph::SetInputCount(Playable p, int count) {
    Node* n = Get(p);
    if (!n || n->kind == PlayableKind::Clip) return;
    const size_t size = static_cast<size_t>(std::max(count, 0));
    for (size_t i = size; i < n->inputs.size(); ++i)
        if (n->inputs[i].source != kNone) Disconnect(p, static_cast<int>(i));
    n->inputs.resize(size);
}

Playable PlayableGraph::GetInput(Playable p, int port) const {
    const Node* n = Get(p);
    if (!n || port < 0 || port >= static_cast<int>(n->inputs.size())) return Playable::Null();
    const uint32_t source = n->inputs[static_cast<size_t>(port)].source;
    return source == kNone ? Playable::Null() : HandleOf(source);
}

float PlayableGraph::GetInputWeight(Playable p, int port) const {
    const Node* n = Get(p);
    if (!n || port < 0 || port >= static_cast<int>(n->inputs.size())) return 0.0f;
    return n->inputs[static_cast<size_t>(port)].weight;
}

void PlayableGraph::SetInputWeight(Playable p, int port, float weight) {
    Node* n = Get(p);
    if (!n || port < 0 || port >= static_cast<int>(n->inputs.size())) return;
    n->inputs[static_cast<size_t>(port)].weight = weight;
}

double PlayableGraph::GetTime(Playable p) const {
    const Node* n = Get(p);
    return n ? n->time : 0.0;
}

void PlayableGraph::SetTime(Playable p, double time) {
    if (Node* n = Get(p)) n->time = time;
}

double PlayableGraph::GetSpeed(Playable p) const {
    const Node* n = Get(p);
    return n ? n->speed : 1.0;
}

void PlayableGraph::SetSpeed(Playable p, double speed) {
    if (Node* n = Get(p)) n->speed = speed;
}

PlayState PlayableGraph::GetPlayState(Playable p) const {
    const Node* n = Get(p);
    return n && n->playing ? PlayState::Playing : PlayState::Paused;
}

void PlayableGraph::PlayPlayable(Playable p) {
    if (Node* n = Get(p)) n->playing = true;
}

void PlayableGraph::PausePlayable(Playable p) {
    if (Node* n = Get(p)) n->playing = false;
}

bool PlayableGraph::IsDone(Playable p) const {
    const Node* n = Get(p);
    return n && n->done;
}

void PlayableGraph::SetDone(Playable p, bool done) {
    if (Node* n = Get(p)) n->done = done;
}

double PlayableGraph::GetDuration(Playable p) const {
    const Node* n = Get(p);
    return n ? n->duration : std::numeric_limits<double>::infinity();
}

void PlayableGraph::SetDuration(Playable p, double duration) {
    if (Node* n = Get(p)) n->duration = duration;
}

int PlayableGraph::GetRootPlayableCount() const {
    int count = 0;
    for (const Node& n : nodes_) count += n.alive && n.output == kNone ? 1 : 0;
    return count;
}

Playable PlayableGraph::GetRootPlayable(int index) const {
    if (index < 0) return Playable::Null();
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.alive && n.output == kNone && index-- == 0) return HandleOf(i);
    }
    return Playable::Null();
}

const std::shared_ptr<AnimationClip>& PlayableGraph::GetClip(Playable p) const {
    static const std::shared_ptr<AnimationClip> kNoClip;
    const Node* n = Get(p);
    return n ? n->clip : kNoClip;
}

void PlayableGraph::SetApplyFootIK(Playable p, bool on) {
    if (Node* n = Get(p)) n->footIK = on;
}

void PlayableGraph::SetApplyPlayableIK(Playable p, bool on) {
    if (Node* n = Get(p)) n->playableIK = on;
}

bool PlayableGraph::IsLayerAdditive(Playable p, int layer) const {
    const Node* n = Get(p);
    if (!n || n->kind != PlayableKind::LayerMixer || layer < 0 || layer >= static_cast<int>(n->inputs.size()))
        return false;
    return n->inputs[static_cast<size_t>(layer)].additive;
}

void PlayableGraph::SetLayerAdditive(Playable p, int layer, bool additive) {
    Node* n = Get(p);
    if (!n || n->kind != PlayableKind::LayerMixer || layer < 0 || layer >= static_cast<int>(n->inputs.size()))
        return;
    n->inputs[static_cast<size_t>(layer)].additive = additive;
}

void PlayableGraph::SetLayerMaskFromNames(Playable p, int layer, std::vector<std::string> names) {
    Node* n = Get(p);
    if (!n || n->kind != PlayableKind::LayerMixer || layer < 0 || layer >= static_cast<int>(n->inputs.size()))
        return;
    n->inputs[static_cast<size_t>(layer)].mask = std::move(names);
}

const std::vector<std::string>& PlayableGraph::GetLayerMask(Playable p, int layer) const {
    static const std::vector<std::string> kAll;
    const Node* n = Get(p);
    if (!n || layer < 0 || layer >= static_cast<int>(n->inputs.size())) return kAll;
    return n->inputs[static_cast<size_t>(layer)].mask;
}

void PlayableGraph::Evaluate(float deltaTime) {
    ++evaluateCount_;
    if (!valid_ || deltaTime == 0.0f || !Get(outputSource_)) return;
    Advance(outputSource_.index, static_cast<double>(deltaTime));
}

// Depth-first from the output: a paused playable holds its own time and that of everything
// feeding it; weights do not gate time, only events (a clip at weight 0 raises none).
void PlayableGraph::Advance(uint32_t index, double step) {
    // An explicit stack keeps deep graphs off the call stack; it reuses its storage.
    auto& stack = stack_;
    stack.clear();
    stack.push_back({index, step, 1.0f});
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        Node& n = nodes_[f.index];
        if (!n.alive || !n.playing) continue;
        const double scaled = f.step * n.speed;
        const double before = n.time;
        n.time += scaled;
        if (n.time >= n.duration) n.done = true;
        if (n.kind == PlayableKind::Clip) {
            if (f.weight > 0.0f && n.clip && !n.clip->events().empty()) {
                const auto clip = n.clip;  // a handler may destroy the graph or this playable
                RaiseEvents(*clip, before, n.time);
                if (!valid_) return;
            }
            continue;
        }
        for (const Input& in : n.inputs)
            if (in.source != kNone) stack.push_back({in.source, scaled, f.weight * in.weight});
    }
}

// Events whose time the clip passed in (from, to], cycle by cycle for looping clips.
void PlayableGraph::RaiseEvents(const AnimationClip& clip, double from, double to) {
    if (!outputAnimator_ || to <= from) return;
    const double length = clip.length;
    const bool loops = clip.isLooping || clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong;
    auto raise = [&](double lo, double hi, bool includeLo) {
        // By index: a handler may add events to the clip.
        for (size_t i = 0; i < clip.events().size() && outputAnimator_; ++i) {
            const AnimationEvent e = clip.events()[i];
            if ((includeLo ? e.time >= lo : e.time > lo) && e.time <= hi) outputAnimator_->DispatchEvent(e);
        }
    };
    if (!loops || length <= 0.0) {
        raise(from, to, from == 0.0);
        return;
    }
    double cycleStart = std::floor(from / length) * length;
    int cycles = 0;
    while (cycleStart < to && cycles++ < 64) {
        const double lo = std::max(from, cycleStart) - cycleStart;
        const double hi = std::min(to, cycleStart + length) - cycleStart;
        raise(lo, hi, lo == 0.0 && (from == 0.0 || cycleStart > from - 1e-12));
        cycleStart += length;
    }
}

}  // namespace stalwyn::engine
