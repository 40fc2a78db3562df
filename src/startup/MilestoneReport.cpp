#include "startup/MilestoneReport.h"

#include "net/NetManager.h"
#include "startup/AdjustSdk.h"
#include "startup/FireBaseSdk.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {

void MilestoneReport::Report(TrackingType step, FunnelEvent funnelEvent,
                             const std::string& analyticsName) {
    NetManager::Tracking(step);
    FireBaseSdk::Instance()->LogCustomEvent(ToFirebase(funnelEvent), std::nullopt);
    if (const auto attribution = ToAdjust(funnelEvent))
        AdjustSdk::Instance()->TrackEvent(*attribution);
    SolarEngineSdk::Instance()->TrackCustomEvent(analyticsName, SolarEngineSdk::Properties{});
}

}  // namespace stalwyn
