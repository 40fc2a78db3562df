/*
 * Holds the rendering switches in one function-local static and calls the subscribers when the LOD
 * level or the reflection switch is set. Both of those setters store first and raise second, so a
 * handler that calls the getter sees the new value. The post-processing switch raises nothing and
 * has to be read.
 */
#include "platform/render/RenderingLodState.h"

#include <map>

namespace stalwyn::render {

namespace {

struct State {
    int effectLodLevel = 1;
    bool planarReflection = true;
    bool postProcessing = true;
    // One counter numbers both kinds of subscription, so an id in one map is not also a key of the
    // other.
    RenderingLodState::SubscriptionId nextId = 1;
    std::map<RenderingLodState::SubscriptionId, std::function<void(int)>> lodHandlers;
    std::map<RenderingLodState::SubscriptionId, std::function<void(bool)>> reflectionHandlers;
};

State& S() {
    static State state;
    return state;
}

/// Raises over a copy: a handler may subscribe or unsubscribe while it runs.
template <class Map, class Arg>
void Raise(const Map& handlers, Arg value) {
    // A handler removed during the round is still called if its turn has not come, and one added
    // waits for the next raise. The map is ordered by id, so handlers run in the order they
    // subscribed.
    auto copy = handlers;
    for (auto& [id, handler] : copy)
        if (handler) handler(value);
}

}  // namespace

int RenderingLodState::effectLodLevel() { return S().effectLodLevel; }

void RenderingLodState::setEffectLodLevel(int level) {
    S().effectLodLevel = level;
    Raise(S().lodHandlers, level);
}

RenderingLodState::SubscriptionId RenderingLodState::AddEffectLodLevelChanged(std::function<void(int)> handler) {
    auto id = S().nextId++;
    S().lodHandlers.emplace(id, std::move(handler));
    return id;
}

void RenderingLodState::RemoveEffectLodLevelChanged(SubscriptionId id) { S().lodHandlers.erase(id); }

bool RenderingLodState::hasEffectLodLevelSubscribers() { return !S().lodHandlers.empty(); }

bool RenderingLodState::planarReflectionEnabled() { return S().planarReflection; }

void RenderingLodState::setPlanarReflectionEnabled(bool enabled) {
    S().planarReflection = enabled;
    Raise(S().reflectionHandlers, enabled);
}

RenderingLodState::SubscriptionId RenderingLodState::AddPlanarReflectionChanged(std::function<void(bool)> handler) {
    auto id = S().nextId++;
    S().reflectionHandlers.emplace(id, std::move(handler));
    return id;
}

void RenderingLodState::RemovePlanarReflectionChanged(SubscriptionId id) { S().reflectionHandlers.erase(id); }

bool RenderingLodState::postProcessingEnabled() { return S().postProcessing; }

void RenderingLodState::setPostProcessingEnabled(bool enabled) { S().postProcessing = enabled; }

// The handlers are dropped without being called, even where a value changes back.
void RenderingLodState::Reset() { S() = State{}; }

}  // namespace stalwyn::render
