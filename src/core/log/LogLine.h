#pragma once
// The text of a log line, which every logger shares: a level prefix with the call's time, the
// tag, two spaces, the message and the line break.
#include <string>
#include <string_view>

#include "platform/text/DateTime.h"

namespace stalwyn {

class LogLine {
public:
    static constexpr std::string_view InfoPrefix = "[Info]{0:MM/dd/yyy HH:mm:ss.fff}  ";
    static constexpr std::string_view WarningPrefix = "[Warn]{0:MM/dd/yyy HH:mm:ss.fff}  ";
    static constexpr std::string_view ErrorPrefix = "[Erro]{0:MM/dd/yyy HH:mm:ss.fff}  ";
    /// The console form has no level: the console call carries it.
    static constexpr std::string_view ConsolePrefix = "{0:MM/dd/yyy HH:mm:ss.fff}  ";
    /// The platform's line separator.
    static constexpr std::string_view LineBreak = "\n";

    /// prefix (formatted with time) + tag + two spaces + message + line break; a tag or message
    /// longer than the log line bound keeps its head and a marker (engine/LogLineBound.h).
    static std::string Build(std::string_view prefix, const text::DateTime& time,
                             std::string_view tag, std::string_view message);
    /// Appends prefix formatted with time as its one argument. Lines logged in a burst share
    /// their millisecond, so each thread keeps the last few prefixes it formatted and reuses the
    /// text for the same prefix and time.
    static void AppendPrefix(std::string& out, std::string_view prefix,
                             const text::DateTime& time);
};

}  // namespace stalwyn
