#pragma once
// One start-up or login milestone, reported the same way from every place that reaches one: the
// tracking step, the funnel event to the app-analytics and the attribution wrappers (both switched
// off, still addressed), then the custom event to the analytics SDK with an empty map.
#include <functional>
#include <string>

#include "net/tracking/TrackingType.h"
#include "startup/FunnelEvent.h"

namespace stalwyn {

class MilestoneReport {
public:
    /// The funnel event goes to each wrapper in its own service's number (not to the attribution
    /// wrapper when that service does not count it).
    static void Report(TrackingType step, FunnelEvent funnelEvent,
                       const std::string& analyticsName);

    /// Asked before each tracking post: false skips the post, and only the post (the events to
    /// the wrappers still go out). The start-up patch installs one while it runs (through the
    /// asset layer's hooks, which the client installs), to slow down the posts of retries it
    /// answers at once; no gate posts every step.
    using TrackingGate = std::function<bool(TrackingType step)>;
    static void SetTrackingGate(TrackingGate gate);
};

}  // namespace stalwyn
