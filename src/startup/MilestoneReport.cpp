/*
 * Sends one milestone to tracking and then to the service wrappers in a fixed order, with a
 * replaceable gate deciding on the tracking post alone.
 */
#include "startup/MilestoneReport.h"

#include "net/NetManager.h"
#include "startup/AdjustSdk.h"
#include "startup/FireBaseSdk.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {

namespace {
MilestoneReport::TrackingGate& Gate() {
    static MilestoneReport::TrackingGate gate;
    return gate;
}
}  // namespace

void MilestoneReport::SetTrackingGate(TrackingGate gate) {
    Gate() = std::move(gate);
}

void MilestoneReport::Report(TrackingType step, FunnelEvent funnelEvent,
                             const std::string& analyticsName) {
    // The empty gate is tested first, because calling an empty std::function throws.
    if (!Gate() || Gate()(step)) NetManager::Tracking(step);
    FireBaseSdk::Instance()->LogCustomEvent(ToFirebase(funnelEvent), std::nullopt);
    // CreateRole, for example, has -1 in the adjust column, so ToAdjust gives none and the call is
    // skipped.
    if (const auto attribution = ToAdjust(funnelEvent))
        AdjustSdk::Instance()->TrackEvent(*attribution);
    SolarEngineSdk::Instance()->TrackCustomEvent(analyticsName, SolarEngineSdk::Properties{});
}

}  // namespace stalwyn
