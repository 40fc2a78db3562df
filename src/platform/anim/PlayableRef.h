#pragma once
// A playable held outside its graph, as scripts hold one: it names its graph weakly, so it never
// keeps a graph alive and never reaches a freed one. Once the graph is destroyed (a sequence that
// stops tears its graph down) or the playable itself is, the reference is inert: it reads as
// invalid and every change through it throws std::logic_error saying which of the two is gone.
//
// Only playables of graphs made with PlayableGraph::Create can be referred to; a reference made
// from any other playable starts inert.
#include <memory>

#include "platform/anim/PlayableGraph.h"

namespace stalwyn::engine {

class PlayableRef {
public:
    PlayableRef() = default;
    explicit PlayableRef(Playable playable);

    /// True while the graph and the playable are alive.
    bool IsValid() const;
    /// Sets the playable's speed; throws std::logic_error when the reference is inert.
    void SetSpeed(double speed) const;

private:
    /// The live graph, or null when the graph is gone or the playable is no longer in it.
    std::shared_ptr<PlayableGraph> Lock() const;
    /// The live graph; throws std::logic_error naming what is gone.
    std::shared_ptr<PlayableGraph> Require() const;

    std::weak_ptr<PlayableGraph> graph_;
    Playable playable_;
};

/// A graph held outside its owner (a director hands its graph out this way): weak like
/// PlayableRef, inert once the graph is destroyed.
class PlayableGraphRef {
public:
    PlayableGraphRef() = default;
    explicit PlayableGraphRef(PlayableGraph* graph);

    bool IsValid() const;
    /// The root playable `index` (see PlayableGraph::GetRootPlayable). Throws std::logic_error
    /// when the graph is gone and std::out_of_range when it has no such root.
    PlayableRef GetRootPlayable(int index) const;

private:
    std::weak_ptr<PlayableGraph> graph_;
};

}  // namespace stalwyn::engine
