/*
 * Keeps the first failure message of a machine and logs it; repeated calls only set kFailed again.
 */
#include "patching/flow/UpdateFlow.h"

#include "core/log/Log.h"
#include "patching/flow/FlowJobs.h"

namespace stalwyn {

void UpdateFlow::Fail(const std::string& message) {
    if (error_.empty()) {
        error_ = message;
        Log::LogErrorFormat(flow::kFlowTag, "{0} stops: {1}", FullName(), message);
    }
    SetParmBool(kFailed, true);
}

}  // namespace stalwyn
