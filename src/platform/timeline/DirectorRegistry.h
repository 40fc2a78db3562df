#pragma once
// The directors that are playing or paused, which the timeline library's tick walks once per
// frame in the order they started. A director joins when it plays and leaves when it is
// disabled or destroyed, also while the tick runs.
#include <cstddef>

namespace stalwyn::engine {

class PlayableDirector;

class DirectorRegistry {
public:
    static void Add(PlayableDirector* director);
    static void Remove(PlayableDirector* director);
    /// Plays one frame of every running director on this frame's clocks.
    static void TickAll();
    static size_t size();
    /// Forgets every director (the client's shutdown).
    static void Clear();
};

}  // namespace stalwyn::engine
