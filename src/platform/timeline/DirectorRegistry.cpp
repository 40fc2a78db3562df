/*
 * Keeps the directors that may need a frame in one shared list and ticks them in list order. The
 * pointers own nothing, so a director has to be removed before it is destroyed.
 */
#include "platform/timeline/DirectorRegistry.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"

namespace stalwyn::engine {

namespace {

struct Registry {
    std::vector<PlayableDirector*> directors;
    int iterating = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void DirectorRegistry::Add(PlayableDirector* director) {
    auto& list = State().directors;
    if (std::find(list.begin(), list.end(), director) == list.end()) list.push_back(director);
}

void DirectorRegistry::Remove(PlayableDirector* director) {
    Registry& r = State();
    auto it = std::find(r.directors.begin(), r.directors.end(), director);
    if (it == r.directors.end()) return;
    if (r.iterating > 0) *it = nullptr;  // compacted once the walk is over
    else r.directors.erase(it);
}

void DirectorRegistry::TickAll() {
    Registry& r = State();
    if (r.directors.empty()) return;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    ++r.iterating;
    const size_t count = r.directors.size();  // directors that start meanwhile play next frame
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index, as a director that starts during the walk may make the vector
        // reallocate.
        PlayableDirector* director = r.directors[i];
        if (director == nullptr) continue;
        if (director->isStopped() || !director->isActiveAndEnabled()) {
            // Stopping does not unlist a director; the walk clears its slot here. One that is
            // merely inactive or paused keeps its place.
            if (director->isStopped()) r.directors[i] = nullptr;
            continue;
        }
        director->Tick(scaled, unscaled);
    }
    // Erasing waits for the outermost walk, since it shifts the indices in use.
    if (--r.iterating == 0) std::erase(r.directors, nullptr);
}

size_t DirectorRegistry::size() { return State().directors.size(); }

void DirectorRegistry::Clear() { State().directors.clear(); }

}  // namespace stalwyn::engine
