#pragma once
// The remembered switches of the rendering LOD settings that components of every layer read:
// the effect LOD level and the planar-reflection switch with their change events, and the
// post-processing switch of the main camera. The rendering layer's switchboard writes them;
// effect-LOD components, planar reflections and UI model cameras read them when they start and
// follow the events while they live. Main thread only.
#include <cstdint>
#include <functional>

namespace stalwyn::render {

class RenderingLodState {
public:
    using SubscriptionId = uint64_t;

    /// 1 at start; effects know the levels 1, 2 and 3.
    static int effectLodLevel();
    /// Stores the level and raises the change event; the caller decides whether it changed.
    static void setEffectLodLevel(int level);
    static SubscriptionId AddEffectLodLevelChanged(std::function<void(int)> handler);
    static void RemoveEffectLodLevelChanged(SubscriptionId id);
    static bool hasEffectLodLevelSubscribers();

    static bool planarReflectionEnabled();
    static void setPlanarReflectionEnabled(bool enabled);
    static SubscriptionId AddPlanarReflectionChanged(std::function<void(bool)> handler);
    static void RemovePlanarReflectionChanged(SubscriptionId id);

    static bool postProcessingEnabled();
    static void setPostProcessingEnabled(bool enabled);

    /// Back to the start values, without subscribers.
    static void Reset();
};

}  // namespace stalwyn::render
