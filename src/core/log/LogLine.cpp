#include "core/log/LogLine.h"

#include "core/log/Log.h"
#include "platform/device/LogLineBound.h"
#include "platform/text/Format.h"

#include <array>

namespace stalwyn {

namespace {

constexpr size_t kTagBytes = 1024;

// The application and engine prefixes alternate line by line; four entries hold both and more.
struct PrefixCache {
    struct Entry {
        std::string prefix;
        text::DateTime time;
        std::string text;
        bool used = false;
    };
    std::array<Entry, 4> entries;
    size_t next = 0;
};

}  // namespace

void LogLine::AppendPrefix(std::string& out, std::string_view prefix, const text::DateTime& time) {
    thread_local PrefixCache cache;
    for (const auto& entry : cache.entries) {
        if (entry.used && entry.time == time && entry.prefix == prefix) {
            out += entry.text;
            return;
        }
    }
    const size_t start = out.size();
    const text::FormatArg args[] = {time};
    text::FormatTo(out, prefix, args);
    auto& entry = cache.entries[cache.next];
    cache.next = (cache.next + 1) % cache.entries.size();
    entry.prefix.assign(prefix);
    entry.time = time;
    entry.text.assign(out, start, std::string::npos);
    entry.used = true;
}

std::string LogLine::Build(std::string_view prefix, const text::DateTime& time,
                           std::string_view tag, std::string_view message) {
    std::string tagCut;
    std::string messageCut;
    // The whole line stays within the console's bound, so the console keeps it whole (marker
    // and all) on its way to standard error and the engine log.
    tag = engine::BoundLogText(tag, tagCut, kTagBytes);
    message = engine::BoundLogText(message, messageCut, engine::kLogLineBytes - 2 * kTagBytes);
    std::string line;
    line.reserve(prefix.size() + tag.size() + message.size() + 8);
    AppendPrefix(line, prefix, time);
    line += tag;
    line += Log::TwoSPACE;
    line += message;
    line += LineBreak;
    return line;
}

}  // namespace stalwyn
