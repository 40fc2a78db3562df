#include "startup/MilestoneReport.h"

#include "net/NetManager.h"
#include "startup/AdjustSdk.h"
#include "startup/FireBaseSdk.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {

void MilestoneReport::Report(TrackingType step, FirebaseEventEnum funnelEvent,
                             AdjustEventTokenType attributionEvent,
                             const std::string& analyticsName) {
    NetManager::Tracking(step);
    FireBaseSdk::Instance()->LogCustomEvent(funnelEvent, std::nullopt);
    AdjustSdk::Instance()->TrackEvent(attributionEvent);
    SolarEngineSdk::Instance()->TrackCustomEvent(analyticsName, SolarEngineSdk::Properties{});
}

}  // namespace stalwyn
