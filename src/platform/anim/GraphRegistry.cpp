#include "platform/anim/GraphRegistry.h"

#include <algorithm>

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Time.h"

namespace stalwyn::engine {

namespace {

struct Registry {
    std::vector<PlayableGraph*> graphs;
    int iterating = 0;
    bool holes = false;
};

// Holds only pointers to graphs that their owners keep; it is empty once they are gone.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void GraphRegistry::Add(PlayableGraph* graph) { State().graphs.push_back(graph); }

void GraphRegistry::Remove(PlayableGraph* graph) {
    Registry& r = State();
    auto it = std::find(r.graphs.begin(), r.graphs.end(), graph);
    if (it == r.graphs.end()) return;
    if (r.iterating > 0) {
        *it = nullptr;
        r.holes = true;
    } else {
        r.graphs.erase(it);
    }
}

size_t GraphRegistry::size() {
    const auto& g = State().graphs;
    return static_cast<size_t>(std::count_if(g.begin(), g.end(), [](auto* p) { return p != nullptr; }));
}

void GraphRegistry::EvaluatePlaying() {
    Registry& r = State();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    ++r.iterating;
    const size_t count = r.graphs.size();  // graphs made meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
        PlayableGraph* g = r.graphs[i];
        if (!g || !g->IsPlaying()) continue;
        // Event handlers may drop the graph's owner; a shared graph stays alive until it returns.
        const auto keep = g->weak_from_this().lock();
        switch (g->GetTimeUpdateMode()) {
            case DirectorUpdateMode::GameTime: g->Evaluate(scaled); break;
            case DirectorUpdateMode::UnscaledGameTime: g->Evaluate(unscaled); break;
            case DirectorUpdateMode::Manual: break;
        }
    }
    if (--r.iterating == 0 && r.holes) {
        std::erase(r.graphs, nullptr);
        r.holes = false;
    }
}

}  // namespace stalwyn::engine
