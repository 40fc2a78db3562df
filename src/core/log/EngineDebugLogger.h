#pragma once
// A logger that writes to the engine console only, in the console form (no level prefix: the
// console call carries the level). Nothing opens it by default; Log::OpenLogger can.
#include "core/log/FormattingLogger.h"

namespace stalwyn {

class EngineDebugLogger : public FormattingLogger {
public:
    void LogInfo(const text::DateTime& time, std::string_view tag,
                 std::string_view message) override;
    void LogWarning(const text::DateTime& time, std::string_view tag,
                    std::string_view message) override;
    void LogError(const text::DateTime& time, std::string_view tag,
                  std::string_view message) override;
};

}  // namespace stalwyn
