/*
 * Turns JSON text into an animation clip and back. Parse checks size and nesting before it builds
 * a tree, then refuses unknown keys and bad values, naming the file in the message. Events pass
 * through AddEvent, which keeps them sorted by time. Register installs Decode, so package loading
 * reaches the same Parse.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/DocumentRead.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/pkg/handles/AssetLoad.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn::engine {

namespace {

constexpr const char* kFormat = "stalwyn-animclip";

using document::Bad;
using document::CheckDepth;
using document::Number;
using document::Text;

// Accepts the mode by name, compared case-sensitively, or by its integer value. Any other type,
// name or number ends in the refusal at the bottom.
WrapMode ParseWrap(const nlohmann::json& value, const std::string& file) {
    static constexpr std::pair<const char*, WrapMode> kNames[] = {
        {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
        {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
    if (value.is_string()) {
        for (const auto& [name, mode] : kNames)
            if (value.get<std::string>() == name) return mode;
    } else if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        // The range is tested on the 64-bit value before narrowing; otherwise 4294967297 could
        // shrink to 1 and pass as a valid mode. IsWrapMode then rejects the gaps, such as 3.
        if (v >= 0 && v <= 8 && IsWrapMode(static_cast<int>(v))) return static_cast<WrapMode>(v);
    }
    Bad(file, "\"wrapMode\" is not Default, Once, Loop, PingPong or ClampForever");
}

// "ui/anim/walk" gives "walk"; a location without a slash comes back whole.
std::string LastSegment(const std::string& location) {
    const size_t slash = location.find_last_of('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

const char* WrapName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
        case WrapMode::Default: break;
    }
    return "Default";
}

// Views the bytes as text without copying them. The location serves both as the file name in
// errors and as the source of a fallback clip name.
std::shared_ptr<Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    return AnimationClip::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                location);
}

}  // namespace

// The valid values are not contiguous, so a plain range check is not enough before casting to
// WrapMode.
bool IsWrapMode(int value) { return value == 0 || value == 1 || value == 2 || value == 4 || value == 8; }

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places an event after those with an equal time, so ties keep the order in which
    // they were added. With A at 0.5 and B at 1.0, a new C at 0.5 lands between them. The search
    // relies on the list being sorted already.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, const std::string& file) {
    // The message spells out the limit, so it has to change together with kMaxBytes.
    if (json.size() > kMaxBytes) Bad(file, "larger than 1 MiB");
    // Runs on the raw text, before the parser builds a tree from deeply nested input.
    CheckDepth(json, file);
    const auto root = stalwyn::json::ParseOrDiscard(json);
    if (root.is_discarded() || !root.is_object()) Bad(file, "is no JSON object");
    static constexpr const char* kKeys[] = {"format", "version", "name", "length", "frameRate",
                                            "wrapMode", "loop", "events"};
    // Refusing unknown keys exposes a misspelling such as "lenght", which would otherwise go
    // unnoticed. A new field must be added to kKeys as well as read below.
    for (const auto& item : root.items()) {
        const std::string& key = item.key();
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
            std::end(kKeys))
            Bad(file, "unknown key \"" + key.substr(0, kMaxTextLength) + "\"");
    }
    if (Text(root, "format", file) != kFormat) Bad(file, std::string("\"format\" is not \"") + kFormat + "\"");
    if (Number(root, "version", 0, 0, 1e9, file) != 1) Bad(file, "\"version\" is not 1");

    std::string name = Text(root, "name", file);
    auto clip = std::make_shared<AnimationClip>(name.empty() ? LastSegment(file) : std::move(name));
    clip->length = static_cast<float>(Number(root, "length", 1.0, 0.0, kMaxLength, file));
    clip->frameRate = static_cast<float>(Number(root, "frameRate", 30.0, 1.0, 1000.0, file));
    // Without this key the clip keeps the wrap mode it was constructed with.
    if (auto it = root.find("wrapMode"); it != root.end()) clip->wrapMode = ParseWrap(*it, file);
    if (auto it = root.find("loop"); it != root.end()) {
        if (!it->is_boolean()) Bad(file, "\"loop\" is not true or false");
        clip->isLooping = it->get<bool>();
    }
    if (auto it = root.find("events"); it != root.end()) {
        if (!it->is_array()) Bad(file, "\"events\" is not a list");
        // Checked before any event is built. The number in the message must follow kMaxEvents.
        if (it->size() > kMaxEvents) Bad(file, "more than 4096 events");
        for (const auto& e : *it) {
            if (!e.is_object()) Bad(file, "an event is not an object");
            for (const auto& [key, value] : e.items())
                if (key != "time" && key != "function" && key != "int" && key != "float" && key != "string")
                    Bad(file, "unknown event key \"" + key.substr(0, kMaxTextLength) + "\"");
            AnimationEvent event;
            event.time = static_cast<float>(Number(e, "time", 0.0, 0.0, kMaxLength, file));
            event.functionName = Text(e, "function", file);
            if (event.functionName.empty()) Bad(file, "an event has no \"function\"");
            // The bounds are exactly those of a 32-bit int, which keeps the cast from double
            // defined.
            event.intParameter = static_cast<int>(Number(e, "int", 0, -2147483648.0, 2147483647.0, file));
            // The bounds sit just inside the range of float, about 3.4e38, so the narrowed value
            // stays finite.
            event.floatParameter = static_cast<float>(Number(e, "float", 0, -3.0e38, 3.0e38, file));
            event.stringParameter = Text(e, "string", file);
            // The file may list events in any order; insertion sorts them.
            clip->AddEvent(std::move(event));
        }
    }
    return clip;
}

// Writes the same keys that Parse accepts, so a field added here must be added there too, or the
// output is refused on reading. Events come out in time order, not in the order of the source
// file. dump throws if a string is not valid UTF-8.
std::string AnimationClip::ToJson() const {
    nlohmann::json root = {{"format", kFormat}, {"version", 1},       {"name", name()},
                           {"length", length},  {"frameRate", frameRate}, {"wrapMode", WrapName(wrapMode)},
                           {"loop", isLooping}, {"events", nlohmann::json::array()}};
    for (const auto& e : events_)
        root["events"].push_back({{"time", e.time},
                                  {"function", e.functionName},
                                  {"int", e.intParameter},
                                  {"float", e.floatParameter},
                                  {"string", e.stringParameter}});
    return root.dump();
}

void AnimationClip::Register() { pkg::AssetLoad::SetAnimClipDecoder(&Decode); }

}  // namespace stalwyn::engine

// The clip class and the document helpers each declare a text limit; the build stops if the two
// drift apart.
static_assert(stalwyn::engine::AnimationClip::kMaxTextLength == stalwyn::engine::document::kMaxTextLength);
