#include "core/log/EngineLogCallback.h"

#include "core/log/EngineLog.h"
#include "core/log/Log.h"

namespace stalwyn {

void EngineLogCallback(const std::string& condition, const std::string& stackTrace,
                       engine::LogType type) {
    // The reference keeps the log alive through this call even if CloseAll drops it meanwhile.
    if (const auto engineLog = Log::CurrentEngineLog()) engineLog->Log(condition, stackTrace, type);
}

}  // namespace stalwyn
