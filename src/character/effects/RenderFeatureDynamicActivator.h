#pragma once
// Switches the character highlight feature after every scene load: a scene brings its own
// renderers and cameras, so the feature is set again by the number of enabled character
// effects. The first character effect that is enabled registers the hook; later registrations
// do nothing.
#include <cstdint>

namespace stalwyn {

class RenderFeatureDynamicActivator {
public:
    /// Subscribes to the engine's scene-loaded event once (again after an engine reset, which
    /// drops the subscription).
    static void RegisterSceneOperatorCallback();
    /// Drops the subscription (the character effects' shutdown).
    static void Shutdown();

    static inline bool _inited = false;

private:
    static inline uint64_t subscription_ = 0;
};

}  // namespace stalwyn
