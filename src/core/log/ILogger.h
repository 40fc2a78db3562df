#pragma once
// The base of every logger that Log fans out to. Every operation does nothing by default.
//
// A concrete logger's Format forms format `format` with `args` and then call its own plain
// operation of the same level, through the virtual slot, so that an override of the plain form
// applies. The operations may be called from any thread at once.
#include <span>
#include <string_view>

#include "platform/text/DateTime.h"
#include "platform/text/FormatArg.h"

namespace stalwyn {

class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void Open() {}
    virtual void Close() {}
    virtual void LogInfo(const text::DateTime& time, std::string_view tag,
                         std::string_view message) {
        (void)time, (void)tag, (void)message;
    }
    virtual void LogInfoFormat(const text::DateTime& time, std::string_view tag,
                               std::string_view format, std::span<const text::FormatArg> args) {
        (void)time, (void)tag, (void)format, (void)args;
    }
    virtual void LogWarning(const text::DateTime& time, std::string_view tag,
                            std::string_view message) {
        (void)time, (void)tag, (void)message;
    }
    virtual void LogWarningFormat(const text::DateTime& time, std::string_view tag,
                                  std::string_view format, std::span<const text::FormatArg> args) {
        (void)time, (void)tag, (void)format, (void)args;
    }
    virtual void LogError(const text::DateTime& time, std::string_view tag,
                          std::string_view message) {
        (void)time, (void)tag, (void)message;
    }
    virtual void LogErrorFormat(const text::DateTime& time, std::string_view tag,
                                std::string_view format, std::span<const text::FormatArg> args) {
        (void)time, (void)tag, (void)format, (void)args;
    }
};

}  // namespace stalwyn
