#pragma once
// Where the UI layer's deferred work runs: routines hosted on the entry component when the host
// program installed it, otherwise on a node of the UI layer's own that survives scene loads.
#include <functional>

#include "platform/engine/Routine.h"

namespace stalwyn::engine {
class Component;
}

namespace stalwyn {

class UiRoutines {
public:
    /// The component routines should run on (the entry component), or null when there is none.
    using HostProvider = std::function<engine::Component*()>;
    static void SetHost(HostProvider provider);
    /// Starts the routine on the host; it runs at once up to its first wait.
    static engine::RoutineHandle Start(engine::Routine routine);
    /// Stops every routine of the UI layer's own host and destroys it (the UI module's shutdown).
    static void Shutdown();
};

}  // namespace stalwyn
