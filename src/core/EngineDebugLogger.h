#pragma once
// A logger that writes to the engine console only, in the console form (no level prefix: the
// console call carries the level). Nothing opens it by default; Log::OpenLogger can.
#include "core/ILogger.h"

namespace stalwyn {

class EngineDebugLogger : public ILogger {
public:
    void LogInfo(const text::DateTime& time, std::string_view tag,
                 std::string_view message) override;
    void LogInfoFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                       std::span<const text::FormatArg> args) override;
    void LogWarning(const text::DateTime& time, std::string_view tag,
                    std::string_view message) override;
    void LogWarningFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                          std::span<const text::FormatArg> args) override;
    void LogError(const text::DateTime& time, std::string_view tag,
                  std::string_view message) override;
    void LogErrorFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                        std::span<const text::FormatArg> args) override;
};

}  // namespace stalwyn
