/*
 * Holds playables and graphs weakly and resolves them on demand: an operation locks the graph
 * pointer, checks that the graph still reports itself valid, and only then goes on to the
 * playable. Queries turn a failed check into false, while paths that act on the graph throw.
 */
#include "platform/anim/PlayableRef.h"

#include <stdexcept>
#include <string>

namespace stalwyn::engine {

namespace {

std::weak_ptr<PlayableGraph> WeakOf(PlayableGraph* graph) {
    // For a graph that no shared_ptr owns, weak_from_this gives an empty pointer, so a reference
    // built on it locks to null from the start.
    return graph ? graph->weak_from_this() : std::weak_ptr<PlayableGraph>();
}

}  // namespace

PlayableRef::PlayableRef(Playable playable) : graph_(WeakOf(playable.graph)), playable_(playable) {}

std::shared_ptr<PlayableGraph> PlayableRef::Lock() const {
    auto graph = graph_.lock();
    // Shared ownership can outlast the graph's destruction, so a successful lock alone does not
    // make the reference valid.
    return graph && graph->IsValid() && playable_.IsValid() ? graph : nullptr;
}

std::shared_ptr<PlayableGraph> PlayableRef::Require() const {
    auto graph = graph_.lock();
    if (!graph || !graph->IsValid()) throw std::logic_error("the playable's graph is destroyed");
    if (!playable_.IsValid()) throw std::logic_error("the playable is destroyed");
    return graph;
}

bool PlayableRef::IsValid() const { return Lock() != nullptr; }

void PlayableRef::SetSpeed(double speed) const { Require()->SetSpeed(playable_, speed); }

PlayableGraphRef::PlayableGraphRef(PlayableGraph* graph) : graph_(WeakOf(graph)) {}

bool PlayableGraphRef::IsValid() const {
    auto graph = graph_.lock();
    return graph && graph->IsValid();
}

PlayableRef PlayableGraphRef::GetRootPlayable(int index) const {
    auto graph = graph_.lock();
    if (!graph || !graph->IsValid()) throw std::logic_error("the playable graph is destroyed");
    const Playable root = graph->GetRootPlayable(index);
    if (root.IsNull())
        throw std::out_of_range("no root playable " + std::to_string(index) + " (the graph has " +
                                std::to_string(graph->GetRootPlayableCount()) + ")");
    return PlayableRef(root);
}

}  // namespace stalwyn::engine
