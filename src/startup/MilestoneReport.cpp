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

void MilestoneReport::Report(TrackingType step, FirebaseEventEnum funnelEvent,
                             AdjustEventTokenType attributionEvent,
                             const std::string& analyticsName) {
    if (!Gate() || Gate()(step)) NetManager::Tracking(step);
    FireBaseSdk::Instance()->LogCustomEvent(funnelEvent, std::nullopt);
    AdjustSdk::Instance()->TrackEvent(attributionEvent);
    SolarEngineSdk::Instance()->TrackCustomEvent(analyticsName, SolarEngineSdk::Properties{});
}

}  // namespace stalwyn
