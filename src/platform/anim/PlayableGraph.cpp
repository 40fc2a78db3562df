/*
 * Keeps a graph of playables in parallel arrays that share one slot index, and moves their times
 * forward from the output source down. Callers hold handles, which are matched against the slot's
 * generation before the slot is used. Links are stored on both sides, the source's output and the
 * destination's input, so the methods that connect, disconnect or release change both together. An
 * evaluation needs a valid output source to advance anything and a bound animator to raise clip
 * events. Handlers of those events may change or destroy the graph while it is being walked.
 */
#include "platform/anim/PlayableGraph.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/GraphRegistry.h"

namespace stalwyn::engine {

// The handle holds a plain pointer, so the graph object must still exist when this is asked. After
// Destroy the object remains with no slots, and its old handles answer false.
bool Playable::IsValid() const {
    return graph != nullptr && graph->Get(*this) != nullptr;
}

PlayableGraph::PlayableGraph(std::string name) : name_(std::move(name)) { GraphRegistry::Add(this); }

PlayableGraph::~PlayableGraph() { GraphRegistry::Remove(this); }

// Shared ownership lets the registry's tick lock the graph through weak_from_this, so a handler
// that drops the last owner cannot delete it in the middle of Evaluate.
std::shared_ptr<PlayableGraph> PlayableGraph::Create(std::string name) {
    return std::make_shared<PlayableGraph>(std::move(name));
}

// Dropping all slots makes every old handle fail the index check in Get, and with valid_ false
// Make hands out no new ones. A running Advance sees valid_ and stops, and RaiseEvents sees the
// null animator.
void PlayableGraph::Destroy() {
    nodes_.clear();
    links_.clear();
    clips_.clear();
    inputs_.clear();
    layers_.clear();
    unusedInputs_ = 0;
    free_.clear();
    live_ = 0;
    valid_ = false;
    playing_ = false;
    outputSource_ = Playable::Null();
    outputAnimator_ = nullptr;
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
        links_.emplace_back();
        clips_.emplace_back();
    }
    Node& n = nodes_[index];
    // The generation outlives the reset of a reused slot. Starting again at 1 would let handles of
    // the slot's first playable match the new one.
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
    if (Get(p)) clips_[p.index] = std::move(clip);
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
    // A source feeds one destination at most, which gives every playable a single chain of outputs
    // to follow. The input's weight is left as it was, 0 on a fresh input, so a newly connected
    // clip raises no events until a weight is set.
    if (!s || !d || L(*s).output != kNone || port < 0 || static_cast<uint32_t>(port) >= L(*d).inputCount ||
        InputsOf(*d)[port].source != kNone)
        return false;
    // The destination must not already be fed by the source.
    for (uint32_t at = destination.index; at != kNone; at = L(nodes_[at]).output)
        if (at == source.index) return false;
    // The walk above starts at the destination itself, so linking a playable to itself is refused
    // too. With A feeding B, connecting B into A goes from A to B, meets the source and returns
    // false.
    InputsOf(*d)[port].source = source.index;
    L(*s).output = destination.index;
    L(*s).outputPort = port;
    return true;
}

void PlayableGraph::Disconnect(Playable destination, int port) {
    Input* at = InputAt(destination, port);
    if (!at) return;
    Input& in = *at;
    if (in.source != kNone) {
        L(nodes_[in.source]).output = kNone;
        L(nodes_[in.source]).outputPort = -1;
    }
    // Only the source is cleared; the weight stays on the port for whatever is connected next.
    in.source = kNone;
}

void PlayableGraph::Release(uint32_t index) {
    Node& n = nodes_[index];
    if (L(n).output != kNone) {
        Input& in = InputsOf(nodes_[L(n).output])[L(n).outputPort];
        if (in.source == index) in.source = kNone;
    }
    // The playables feeding this one stay alive and become roots. Their outputPort may go stale,
    // as it is read only while output is set.
    for (uint32_t i = 0; i < L(n).inputCount; ++i) {
        const Input& in = inputs_[L(n).inputsAt + i];
        if (in.source != kNone) L(nodes_[in.source]).output = kNone;
    }
    if (outputSource_.index == index && outputSource_.generation == n.generation)
        outputSource_ = Playable::Null();
    for (uint32_t i = 0; i < L(n).inputCapacity; ++i) {
        inputs_[L(n).inputsAt + i] = Input();
        layers_[L(n).inputsAt + i] = LayerInput();
    }
    unusedInputs_ += L(n).inputCapacity;
    // Raising the generation invalidates all handles to this slot: one made with generation 1 no
    // longer matches once the slot holds 2, even after Make reuses it.
    const uint32_t generation = n.generation + 1;
    n = Node();
    n.generation = generation;
    links_[index] = Links();
    clips_[index].reset();
    free_.push_back(index);
    --live_;
}

void PlayableGraph::ReserveInputs(uint32_t index, uint32_t count) {
    Node& n = nodes_[index];
    if (count <= L(n).inputCapacity) return;
    // Room at least doubles, with a minimum of 4, so adding inputs one at a time moves the run
    // rarely: asking for 5 with room for 4 gives 8.
    const uint32_t capacity = std::max({count, L(n).inputCapacity * 2, 4u});
    if (L(n).inputCapacity > 0 && L(n).inputsAt + L(n).inputCapacity == inputs_.size()) {
        // The last run grows in place.
        inputs_.resize(L(n).inputsAt + capacity);
        layers_.resize(L(n).inputsAt + capacity);
        L(n).inputCapacity = capacity;
        return;
    }
    const auto at = static_cast<uint32_t>(inputs_.size());
    inputs_.resize(at + capacity);
    layers_.resize(at + capacity);
    for (uint32_t i = 0; i < L(n).inputCount; ++i) {
        inputs_[at + i] = inputs_[L(n).inputsAt + i];
        layers_[at + i] = std::move(layers_[L(n).inputsAt + i]);
    }
    // The abandoned run is blanked and counted as unused; its entries stay in the arrays until
    // CompactInputs drops them.
    for (uint32_t i = 0; i < L(n).inputCapacity; ++i) {
        inputs_[L(n).inputsAt + i] = Input();
        layers_[L(n).inputsAt + i] = LayerInput();
    }
    unusedInputs_ += L(n).inputCapacity;
    L(n).inputsAt = at;
    L(n).inputCapacity = capacity;
    // The node's links must already point at the new run, since CompactInputs finds the live runs
    // through them. Compaction waits for 64 unused entries that make up at least half the array,
    // which keeps its cost rare.
    if (unusedInputs_ >= 64 && unusedInputs_ * 2 >= inputs_.size()) CompactInputs();
}

// Runs are copied with their spare capacity, in slot order. Each inputsAt changes, so no pointer
// into inputs_ or layers_ may be held across this call.
void PlayableGraph::CompactInputs() {
    std::vector<Input> inputs;
    std::vector<LayerInput> layers;
    inputs.reserve(inputs_.size() - unusedInputs_);
    layers.reserve(inputs_.size() - unusedInputs_);
    for (Node& n : nodes_) {
        if (L(n).inputCapacity == 0) continue;
        const auto at = static_cast<uint32_t>(inputs.size());
        for (uint32_t i = 0; i < L(n).inputCapacity; ++i) {
            inputs.push_back(inputs_[L(n).inputsAt + i]);
            layers.push_back(std::move(layers_[L(n).inputsAt + i]));
        }
        L(n).inputsAt = at;
    }
    inputs_ = std::move(inputs);
    layers_ = std::move(layers);
    unusedInputs_ = 0;
}

void PlayableGraph::DestroyPlayable(Playable playable) {
    if (Get(playable)) Release(playable.index);
}

void PlayableGraph::DestroySubgraph(Playable root) {
    if (!Get(root)) return;
    scratch_.clear();
    scratch_.push_back(root.index);
    // The list grows while it is read, hence the index. Everything is gathered before the first
    // Release, which wipes the links the walk follows; as each playable feeds only one other, none
    // is listed twice.
    for (size_t i = 0; i < scratch_.size(); ++i)
        for (uint32_t k = 0; k < links_[scratch_[i]].inputCount; ++k) {
            const Input& in = inputs_[links_[scratch_[i]].inputsAt + k];
            if (in.source != kNone) scratch_.push_back(in.source);
        }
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
    return n ? static_cast<int>(L(*n).inputCount) : 0;
}

// Clips never take inputs, and a negative count becomes 0. Dropped inputs lose their weight and
// layer data, so they come back blank if the count grows again.
void PlayableGraph::SetInputCount(Playable p, int count) {
    Node* n = Get(p);
    if (!n || n->kind == PlayableKind::Clip) return;
    const auto size = static_cast<uint32_t>(std::max(count, 0));
    for (uint32_t i = size; i < L(*n).inputCount; ++i) {
        // Disconnect checks the port against the present count, so the count may be lowered only
        // after this loop.
        if (InputsOf(*n)[i].source != kNone) Disconnect(p, static_cast<int>(i));
        inputs_[L(*n).inputsAt + i] = Input();
        layers_[L(*n).inputsAt + i] = LayerInput();
    }
    ReserveInputs(p.index, size);
    L(nodes_[p.index]).inputCount = size;
}

Playable PlayableGraph::GetInput(Playable p, int port) const {
    const Input* in = InputAt(p, port);
    if (!in) return Playable::Null();
    const uint32_t source = in->source;
    return source == kNone ? Playable::Null() : HandleOf(source);
}

int PlayableGraph::GetRootPlayableCount() const {
    int count = 0;
    for (const Node& n : nodes_) count += n.alive && L(n).output == kNone ? 1 : 0;
    return count;
}

Playable PlayableGraph::GetRootPlayable(int index) const {
    if (index < 0) return Playable::Null();
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // The index counts down only at live roots: for 1 the first root brings it to 0 and the
        // second is returned.
        if (n.alive && L(n).output == kNone && index-- == 0) return HandleOf(i);
    }
    return Playable::Null();
}

// The reference points into clips_ and must not be kept while playables are created or destroyed.
const std::shared_ptr<AnimationClip>& PlayableGraph::GetClip(Playable p) const {
    static const std::shared_ptr<AnimationClip> kNoClip;
    return Get(p) ? clips_[p.index] : kNoClip;
}

void PlayableGraph::SetApplyFootIK(Playable p, bool on) {
    if (Node* n = Get(p)) L(*n).footIK = on;
}

void PlayableGraph::SetApplyPlayableIK(Playable p, bool on) {
    if (Node* n = Get(p)) L(*n).playableIK = on;
}

bool PlayableGraph::IsLayerAdditive(Playable p, int layer) const {
    const Node* n = Get(p);
    if (!n || n->kind != PlayableKind::LayerMixer || layer < 0 || static_cast<uint32_t>(layer) >= L(*n).inputCount)
        return false;
    return layers_[L(*n).inputsAt + static_cast<uint32_t>(layer)].additive;
}

void PlayableGraph::SetLayerAdditive(Playable p, int layer, bool additive) {
    Node* n = Get(p);
    if (!n || n->kind != PlayableKind::LayerMixer || layer < 0 || static_cast<uint32_t>(layer) >= L(*n).inputCount)
        return;
    layers_[L(*n).inputsAt + static_cast<uint32_t>(layer)].additive = additive;
}

void PlayableGraph::SetLayerMaskFromNames(Playable p, int layer, std::vector<std::string> names) {
    Node* n = Get(p);
    if (!n || n->kind != PlayableKind::LayerMixer || layer < 0 || static_cast<uint32_t>(layer) >= L(*n).inputCount)
        return;
    layers_[L(*n).inputsAt + static_cast<uint32_t>(layer)].mask = std::move(names);
}

const std::vector<std::string>& PlayableGraph::GetLayerMask(Playable p, int layer) const {
    static const std::vector<std::string> kAll;
    const Node* n = Get(p);
    if (!n || layer < 0 || static_cast<uint32_t>(layer) >= L(*n).inputCount) return kAll;
    return layers_[L(*n).inputsAt + static_cast<uint32_t>(layer)].mask;
}

void PlayableGraph::Evaluate(float deltaTime) {
    // The call is counted even when the graph is invalid, has no source or gets a zero step.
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
        // Speeds multiply on the way down: a step of 0.5 through a mixer at speed 2 moves the
        // mixer by 1.0, and a clip below it at speed 0.5 by 0.5.
        const double scaled = f.step * n.speed;
        const double before = n.time;
        n.time += scaled;
        if (n.time >= n.duration) n.done = true;
        if (n.kind == PlayableKind::Clip) {
            if (f.weight > 0.0f && clips_[f.index] && !clips_[f.index]->events().empty()) {
                const auto clip = clips_[f.index];  // a handler may destroy the graph or this playable
                RaiseEvents(*clip, before, n.time);
                // After Destroy the slots are gone, and the indices left on the stack would point
                // past the end of the arrays.
                if (!valid_) return;
            }
            continue;
        }
        // Inputs go last to first, each with all that feeds it before the next: the order the
        // stack pops them in. Clips with no events to raise are advanced here and then; from
        // the first input that needs more, that input and the ones before it go on the stack.
        const Input* inputs = inputs_.data() + L(n).inputsAt;
        uint32_t rest = L(n).inputCount;
        for (; rest > 0; --rest) {
            const Input& in = inputs[rest - 1];
            if (in.source == kNone) continue;
            Node& s = nodes_[in.source];
            if (s.kind != PlayableKind::Clip) break;
            if (!s.alive || !s.playing) continue;
            // Weights multiply from the output down, so one zero anywhere above a clip silences
            // it.
            if (f.weight * in.weight > 0.0f && clips_[in.source] && !clips_[in.source]->events().empty()) break;
            // This must match what a clip popped from the stack gets above, or its time would
            // depend on whether it has events.
            s.time += scaled * s.speed;
            if (s.time >= s.duration) s.done = true;
        }
        // Pushed in ascending order, the highest input is popped first, which continues the last
        // to first order.
        for (uint32_t i = 0; i < rest; ++i)
            if (inputs[i].source != kNone) stack.push_back({inputs[i].source, scaled, f.weight * inputs[i].weight});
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
            // A copy, because a handler that adds events may move the clip's storage.
            const AnimationEvent e = clip.events()[i];
            if ((includeLo ? e.time >= lo : e.time > lo) && e.time <= hi) outputAnimator_->DispatchEvent(e);
        }
    };
    if (!loops || length <= 0.0) {
        // An event exactly at `from` was raised by the step that ended there; only a start at 0
        // has no such step, so 0 is included.
        raise(from, to, from == 0.0);
        return;
    }
    double cycleStart = std::floor(from / length) * length;
    int cycles = 0;
    // For length 2, going from 1.5 to 4.5 gives the windows 1.5 to 2, 0 to 2 and 0 to 0.5, the
    // last two including 0. A step ending exactly on a boundary leaves the next cycle's 0 to the
    // following step. Past 64 cycles the events are dropped, though the time has already moved in
    // full.
    while (cycleStart < to && cycles++ < 64) {
        const double lo = std::max(from, cycleStart) - cycleStart;
        const double hi = std::min(to, cycleStart + length) - cycleStart;
        raise(lo, hi, lo == 0.0 && (from == 0.0 || cycleStart > from - 1e-12));
        cycleStart += length;
    }
}

}  // namespace stalwyn::engine
