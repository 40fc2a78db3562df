#pragma once
// Base of the concrete loggers: the Format forms format their text and hand it to the logger's
// own plain operation of the same level, through the virtual slot, so an override of the plain
// form applies to both.
#include "core/log/ILogger.h"
#include "platform/text/Format.h"

namespace stalwyn {

class FormattingLogger : public ILogger {
public:
    void LogInfoFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                       std::span<const text::FormatArg> args) override {
        LogInfo(time, tag, text::Format(format, args));
    }
    void LogWarningFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                          std::span<const text::FormatArg> args) override {
        LogWarning(time, tag, text::Format(format, args));
    }
    void LogErrorFormat(const text::DateTime& time, std::string_view tag, std::string_view format,
                        std::span<const text::FormatArg> args) override {
        LogError(time, tag, text::Format(format, args));
    }
};

}  // namespace stalwyn
