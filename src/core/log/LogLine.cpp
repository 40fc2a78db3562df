#include "core/log/LogLine.h"

#include "core/log/Log.h"
#include "platform/text/Format.h"

namespace stalwyn {

std::string LogLine::Build(std::string_view prefix, const text::DateTime& time,
                           std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + tag.size() + message.size() + 8);
    const text::FormatArg args[] = {time};
    text::FormatTo(line, prefix, args);
    line += tag;
    line += Log::TwoSPACE;
    line += message;
    line += LineBreak;
    return line;
}

}  // namespace stalwyn
