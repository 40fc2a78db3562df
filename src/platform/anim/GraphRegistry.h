#pragma once
// The playable graphs alive now, which the animation library's tick evaluates. A graph adds
// itself when made and leaves when destroyed, also while the tick runs (an event handler may
// destroy a graph).
#include <cstddef>
#include <vector>

namespace stalwyn::engine {

class PlayableGraph;

class GraphRegistry {
public:
    static void Add(PlayableGraph* graph);
    static void Remove(PlayableGraph* graph);
    /// Evaluates every playing graph that updates on a clock by this frame's step of its clock.
    static void EvaluatePlaying();
    static size_t size();
};

}  // namespace stalwyn::engine
