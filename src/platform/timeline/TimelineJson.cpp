/*
 * Turns the JSON text of a sequence file into a TimelineAsset, refusing anything outside its fixed
 * schema and limits. ReadTimeline bounds the raw text, parses it, reads the root's own fields and
 * hands each top-level track to one Reader, which recurses through groups. The small helpers at
 * the top each fetch one value and check its type, length or range, and the path passed down
 * through the calls lets an error name the exact value. Clips and markers are built in file order
 * and then sorted by time. A failure at any depth ends the whole read, so no partly filled asset
 * is returned.
 */
#include "platform/timeline/TimelineJson.h"

#include <algorithm>
#include <stdexcept>

#include "platform/json/CheckedJson.h"
#include "platform/timeline/MarkerKinds.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn::engine {

namespace {

using J = nlohmann::json;
using L = TimelineLimits;

// Compares each key of the object with the allowed list and fails on the first stranger, so a
// misspelt field is reported instead of silently taking its default. The object test comes first
// because the callers go on to look up keys in the same value.
void OnlyKeys(const J& object, const std::string& path, std::initializer_list<const char*> keys) {
    if (!object.is_object()) json::Fail(path, "expected an object, got " + json::Describe(object));
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* key : keys) known = known || item.key() == key;
        // The key comes from the file and can be very long, so the message quotes at most its
        // first 256 characters.
        if (!known) json::Fail(path, "unknown key \"" + item.key().substr(0, L::kMaxText) + "\"");
    }
}

// A missing key reads as an empty string, which callers treat as "not given". The limit counts
// bytes, so text with multi-byte UTF-8 characters reaches it with fewer than 256 characters.
std::string Text(const J& object, const char* key, const std::string& path) {
    std::string text = json::Get<std::string>(object, key, std::string(), path);
    if (text.size() > L::kMaxText) json::Fail(json::Key(path, key), "longer than 256 characters");
    return text;
}

// The range is inclusive at both ends and is tested after the fallback is applied, so a fallback
// outside lo to hi fails just as a written value does.
double Number(const J& object, const char* key, double fallback, double lo, double hi, const std::string& path) {
    const double v = json::Get<double>(object, key, fallback, path);
    // NaN compares false with both bounds and would pass them, hence the separate finite test.
    if (!std::isfinite(v) || v < lo || v > hi)
        json::Fail(json::Key(path, key), "expected a number from " + json::Describe(J(lo)) + " to " + json::Describe(J(hi)));
    return v;
}

// Null means the list is absent, which callers treat like an empty one. The size is checked before
// a caller builds anything from the entries.
const J* List(const J& object, const char* key, size_t most, const std::string& path) {
    const J* list = json::Find(object, key, path);
    if (!list) return nullptr;
    if (!list->is_array()) json::Fail(json::Key(path, key), "expected an array, got " + json::Describe(*list));
    if (list->size() > most) json::Fail(json::Key(path, key), "more than " + std::to_string(most) + " entries");
    return list;
}

ClipExtrapolation Extrapolation(const J& object, const char* key, const std::string& path) {
    // Names match exactly, including case: "Hold" is accepted and "hold" is an error.
    static constexpr std::pair<const char*, ClipExtrapolation> kNames[] = {
        {"None", ClipExtrapolation::None}, {"Hold", ClipExtrapolation::Hold}, {"Loop", ClipExtrapolation::Loop},
        {"PingPong", ClipExtrapolation::PingPong}, {"Continue", ClipExtrapolation::Continue}};
    const std::string name = Text(object, key, path);
    if (name.empty()) return ClipExtrapolation::None;
    for (const auto& [n, mode] : kNames)
        if (name == n) return mode;
    // There is no return after this call: the function relies on Fail throwing.
    json::Fail(json::Key(path, key), "expected None, Hold, Loop, PingPong or Continue");
}

// Serves both the root object and single tracks, so the marker limit applies to each list on its
// own and not to the file as a whole.
std::vector<Marker> ReadMarkers(const J& object, const std::string& path) {
    std::vector<Marker> markers;
    const J* list = List(object, "markers", L::kMaxMarkers, path);
    if (!list) return markers;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = json::Index(json::Key(path, "markers"), i);
        const J& m = (*list)[i];
        OnlyKeys(m, at, {"time", "signal", "retroactive", "emitOnce", "kind", "asset"});
        Marker marker;
        marker.time = Number(m, "time", 0.0, 0.0, L::kMaxTime, at);
        marker.signal = Text(m, "signal", at);
        marker.retroactive = json::Get<bool>(m, "retroactive", false, at);
        marker.emitOnce = json::Get<bool>(m, "emitOnce", false, at);
        marker.kind = Text(m, "kind", at);
        if (!marker.kind.empty()) {
            const auto kind = MarkerKinds::Find(marker.kind);
            // A kind can be registered without a marker reader. It is reported as unknown here,
            // because the next statement calls through that pointer.
            if (!kind || !kind->readMarker) json::Fail(json::Key(at, "kind"), "unknown marker kind \"" + marker.kind + "\"");
            // The signal has to be read before this point since the kind's reader receives it.
            // Without an "asset" key the reader gets an empty object; the contains test is
            // required because operator[] on a const nlohmann value must not be given a missing
            // key.
            marker.asset = kind->readMarker(m.contains("asset") ? m["asset"] : J::object(), marker.signal,
                                            json::Key(at, "asset"));
        } else if (m.contains("asset")) {
            json::Fail(json::Key(at, "asset"), "only a marker of a kind holds an asset");
        }
        markers.push_back(std::move(marker));
    }
    // Markers with equal times keep their file order, which a plain sort would not promise.
    std::stable_sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.time < b.time; });
    return markers;
}

// Builds one clip in dependency order: the asset first, then its capabilities, then the duration,
// then the eases and blends that the duration bounds. The caller must pass a type whose readClip
// is set.
TimelineClip ReadClip(const J& c, const TrackType& type, const std::string& at) {
    OnlyKeys(c, at, {"name", "start", "duration", "clipIn", "speed", "easeIn", "easeOut", "blendIn", "blendOut",
                     "preExtrapolation", "postExtrapolation", "asset"});
    TimelineClip clip;
    clip.displayName = Text(c, "name", at);
    clip.asset = type.readClip(c.contains("asset") ? c["asset"] : J::object(), json::Key(at, "asset"));
    // With no asset there are no capabilities, so each of the keys checked below is refused.
    const uint32_t caps = clip.asset ? clip.asset->clipCaps() : kClipCapsNone;
    // It is the key's presence that counts, not its value: "speed": 1.0 is an error for an asset
    // without the speed capability, even though 1.0 is the default.
    auto capable = [&](const char* key, uint32_t cap) {
        if (c.contains(key) && !(caps & cap))
            json::Fail(json::Key(at, key), "the clip's asset of kind " + type.name + " does not take it");
    };
    capable("clipIn", kClipCapsClipIn);
    capable("speed", kClipCapsSpeedMultiplier);
    capable("blendIn", kClipCapsBlending);
    capable("blendOut", kClipCapsBlending);
    capable("preExtrapolation", kClipCapsExtrapolation);
    capable("postExtrapolation", kClipCapsExtrapolation);
    clip.start = Number(c, "start", 0.0, 0.0, L::kMaxTime, at);
    const double fallback = clip.asset ? clip.asset->duration() : kDefaultClipDuration;
    // Without a written duration the asset's own length is used, but an infinite, NaN, zero or
    // negative length gives way to the default. A written 0 is accepted.
    clip.duration = Number(c, "duration", std::isfinite(fallback) && fallback > 0.0 ? fallback : kDefaultClipDuration,
                           0.0, L::kMaxTime, at);
    clip.clipIn = Number(c, "clipIn", 0.0, 0.0, L::kMaxTime, at);
    clip.timeScale = Number(c, "speed", 1.0, 1e-6, L::kMaxSpeed, at);
    // Eases and blends may each be as long as the clip: with a duration of 4, an easeIn of 4
    // passes and 4.5 fails. That is why the duration is read before them.
    clip.easeInDuration = Number(c, "easeIn", 0.0, 0.0, clip.duration, at);
    clip.easeOutDuration = Number(c, "easeOut", 0.0, 0.0, clip.duration, at);
    clip.blendInDuration = Number(c, "blendIn", 0.0, 0.0, clip.duration, at);
    clip.blendOutDuration = Number(c, "blendOut", 0.0, 0.0, clip.duration, at);
    clip.preExtrapolation = Extrapolation(c, "preExtrapolation", at);
    clip.postExtrapolation = Extrapolation(c, "postExtrapolation", at);
    return clip;
}

// Carries the running track count through the recursion. One instance must serve a whole file, or
// the limit would start again for each branch.
struct Reader {
    size_t tracks = 0;

    // Reads one track, and for a group its children as well. Top-level tracks have depth 0, so
    // groups are accepted at depths 0 to 7 and a group at depth 8 fails.
    std::shared_ptr<TrackAsset> Track(const J& t, const std::string& at, int depth) {
        // Groups count too, and the count spans all levels, while the limit given to List bounds
        // only a single array.
        if (++tracks > L::kMaxTracks) json::Fail(at, "more than 1024 tracks");
        OnlyKeys(t, at, {"name", "type", "muted", "clips", "markers", "tracks"});
        const std::string typeName = json::Require<std::string>(t, "type", at);
        auto type = TrackTypes::Find(typeName);
        if (!type) json::Fail(json::Key(at, "type"), "unknown track kind \"" + typeName.substr(0, L::kMaxText) + "\"");
        auto track = std::make_shared<TrackAsset>(Text(t, "name", at), type);
        track->muted = json::Get<bool>(t, "muted", false, at);
        if (type->isGroup) {
            // Presence alone is refused, so even an empty "clips" array on a group is an error.
            if (t.contains("clips") || t.contains("markers")) json::Fail(at, "a group holds only tracks");
            if (depth >= L::kMaxGroupDepth) json::Fail(at, "groups nested more than 8 deep");
            if (const J* list = List(t, "tracks", L::kMaxTracks, at))
                for (size_t i = 0; i < list->size(); ++i)
                    track->AddChild(Track((*list)[i], json::Index(json::Key(at, "tracks"), i), depth + 1));
            return track;
        }
        if (t.contains("tracks")) json::Fail(json::Key(at, "tracks"), "only a group holds tracks");
        if (const J* list = List(t, "clips", L::kMaxClipsPerTrack, at)) {
            // An empty list is tolerated for a kind without a clip reader. Any entry has to be
            // stopped here because ReadClip calls that reader unconditionally.
            if (!type->readClip && !list->empty()) json::Fail(json::Key(at, "clips"), "tracks of kind " + typeName + " hold no clips");
            for (size_t i = 0; i < list->size(); ++i)
                track->clips.push_back(ReadClip((*list)[i], *type, json::Index(json::Key(at, "clips"), i)));
        }
        // Clips are ordered by start time, and those with the same start stay in file order.
        std::stable_sort(track->clips.begin(), track->clips.end(),
                         [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
        track->markers = ReadMarkers(t, at);
        return track;
    }
};

// Scans the raw text, so excessive nesting is refused before a JSON tree is built from it.
void CheckDepth(std::string_view text, const std::string& file) {
    if (json::TooDeepAt(text, L::kMaxDepth) != std::string_view::npos) json::Fail(file, "nested too deeply");
}

}  // namespace

std::shared_ptr<TimelineAsset> ReadTimeline(std::string_view text, const std::string& file) {
    if (text.size() > L::kMaxBytes) json::Fail(file, "larger than 1 MiB");
    CheckDepth(text, file);
    const J root = json::Parse(text, file);
    OnlyKeys(root, file, {"format", "version", "name", "durationMode", "duration", "frameRate", "markers", "tracks"});
    if (json::Require<std::string>(root, "format", file) != "stalwyn-timeline")
        json::Fail(json::Key(file, "format"), "expected \"stalwyn-timeline\"");
    if (json::Require<int>(root, "version", file) != 1) json::Fail(json::Key(file, "version"), "expected 1");
    std::string name = Text(root, "name", file);
    // An unnamed sequence takes the last part of its path with the extension kept:
    // "a/b/intro.json" becomes "intro.json". The cut to 256 below matters for this case, since
    // Text has already bounded a written name.
    if (name.empty()) {
        const size_t slash = file.find_last_of('/');
        name = slash == std::string::npos ? file : file.substr(slash + 1);
    }
    auto asset = std::make_shared<TimelineAsset>(name.substr(0, L::kMaxText));
    const std::string mode = Text(root, "durationMode", file);
    // "BasedOnClips" and a missing mode both leave the asset's initial mode untouched.
    if (mode == "FixedLength") asset->durationMode = TimelineAsset::DurationMode::FixedLength;
    else if (!mode.empty() && mode != "BasedOnClips")
        json::Fail(json::Key(file, "durationMode"), "expected BasedOnClips or FixedLength");
    asset->fixedDuration = Number(root, "duration", 0.0, 0.0, L::kMaxTime, file);
    asset->frameRate = Number(root, "frameRate", 60.0, 1.0, 1000.0, file);
    asset->markers = ReadMarkers(root, file);
    Reader reader;
    if (const J* list = List(root, "tracks", L::kMaxTracks, file))
        for (size_t i = 0; i < list->size(); ++i)
            asset->AddTrack(reader.Track((*list)[i], json::Index(json::Key(file, "tracks"), i), 0));
    return asset;
}

}  // namespace stalwyn::engine
