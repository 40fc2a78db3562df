/*
 * Turns the JSON text of a packaged story into a StoryRef, or throws at the first fault with the
 * place where it lies. Decode passes the package bytes to Parse, which checks size and nesting
 * before parsing and then reads the members one after another through the small readers above it.
 * Each reader takes the path of its parent object and extends it with its own key or index, so
 * that an error names the exact member. Absent optional members become empty texts, empty lists,
 * zero vectors or the Role type.
 */
#include "sequences/story/StoryRefJson.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "platform/json/CheckedJson.h"
#include "platform/reflect/ContentPath.h"
#include "sequences/story/StoryRef.h"

namespace stalwyn {

namespace {

using Json = nlohmann::json;
namespace cj = stalwyn::json;
using Pairs = SerializableDictionary<std::string, std::string>;

// Makes a misspelled optional key an error instead of a silent default. Callers check first that
// the value is an object; the key is cut to 40 bytes to keep the message short.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& path) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) cj::Fail(path, "unknown key \"" + it.key().substr(0, 40) + "\"");
    }
}

// The limit counts bytes, not characters: 85 Chinese characters of three UTF-8 bytes each take 255
// and pass, 86 take 258 and fail. The loop variable must be unsigned, because as a signed char the
// bytes from 0x80 up would be negative and be refused as control characters.
void CheckText(const std::string& text, const std::string& path) {
    if (text.size() > StoryRefJson::kMaxTextLength) cj::Fail(path, "expected at most 256 bytes");
    for (unsigned char ch : text)
        if (ch < 0x20 || ch == 0x7f) cj::Fail(path, "control characters are not allowed");
}

// An optional text that is absent and one that is present but empty give the same result; a
// required one must be there and hold something.
std::string Text(const Json& object, std::string_view key, bool required, const std::string& path) {
    const std::string text = required ? cj::Require<std::string>(object, key, path)
                                      : cj::Get<std::string>(object, key, "", path);
    CheckText(text, cj::Key(path, key));
    if (required && text.empty()) cj::Fail(cj::Key(path, key), "expected a non-empty text");
    return text;
}

// A package location (lower-case relative path) or nothing.
std::string Location(const Json& object, std::string_view key, const std::string& path) {
    std::string location = Text(object, key, false, path);
    // Returns before the path check, since an empty location means that nothing is named.
    if (location.empty()) return location;
    if (auto problem = reflect::ContentPath::Problem(location)) cj::Fail(cj::Key(path, key), *problem);
    for (char ch : location)
        if (ch >= 'A' && ch <= 'Z') cj::Fail(cj::Key(path, key), "expected a lower-case package location");
    return location;
}

// An absent member means the origin or no rotation; one that is present must have exactly three
// numbers.
Vector3 Vector(const Json& object, std::string_view key, const std::string& path) {
    const Json* member = cj::Find(object, key, path);
    if (!member) return Vector3(0.0f);
    const std::string at = cj::Key(path, key);
    if (!member->is_array() || member->size() != 3) cj::Fail(at, "expected [x, y, z], got " + cj::Describe(*member));
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
        const double d = cj::As<double>((*member)[i], cj::Index(at, i));
        // Compared as a double, before narrowing to float. The bound itself is allowed, so 1000000
        // passes and 1000000.5 does not; near the bound a float still has steps of 0.0625.
        if (std::abs(d) > StoryRefJson::kMaxCoordinate) cj::Fail(cj::Index(at, i), "expected at most 1e6 in size");
        v[i] = static_cast<float>(d);
    }
    return Vector3(v[0], v[1], v[2]);
}

// A dictionary keeps its pairs in order, so its stored form is a list of [key, value] pairs.
Pairs Dictionary(const Json& object, std::string_view key, const std::string& path) {
    Pairs pairs;
    const Json* member = cj::Find(object, key, path);
    if (!member) return pairs;
    const std::string at = cj::Key(path, key);
    if (!member->is_array()) cj::Fail(at, "expected a list of [key, value] pairs, got " + cj::Describe(*member));
    // Checked before the loop, so an oversized list is refused without reading its pairs.
    if (member->size() > StoryRefJson::kMaxPairs) cj::Fail(at, "expected at most 64 pairs");
    for (size_t i = 0; i < member->size(); ++i) {
        const std::string place = cj::Index(at, i);
        const Json& pair = (*member)[i];
        if (!pair.is_array() || pair.size() != 2) cj::Fail(place, "expected [key, value], got " + cj::Describe(pair));
        const std::string k = cj::As<std::string>(pair[0], cj::Index(place, 0));
        const std::string v = cj::As<std::string>(pair[1], cj::Index(place, 1));
        CheckText(k, cj::Index(place, 0));
        CheckText(v, cj::Index(place, 1));
        // Looked up before Add so that a repeated key is an error and neither value silently wins.
        // In [["a","x"],["a","y"]] the fault is placed at the first element of the second pair.
        if (pairs.ContainsKey(k)) cj::Fail(cj::Index(place, 0), "\"" + k + "\" is used twice");
        pairs.Add(k, v);
    }
    return pairs;
}

// Takes the type as a name or as its number, so "Weapon" and 2 mean the same. Names match by exact
// case: "weapon" falls through to the failure at the end, as does 3.
ActorType ReadActorType(const Json& actor, const std::string& path) {
    const Json* member = cj::Find(actor, "actorType", path);
    if (!member) return ActorType::Role;
    const std::string at = cj::Key(path, "actorType");
    static constexpr std::pair<const char*, ActorType> kNames[] = {
        {"Role", ActorType::Role}, {"SceneItem", ActorType::SceneItem}, {"Weapon", ActorType::Weapon}};
    if (member->is_string()) {
        for (const auto& [name, type] : kNames)
            if (member->get_ref<const std::string&>() == name) return type;
    } else if (member->is_number()) {
        const int value = cj::As<int>(*member, at);
        // The range is checked before the cast because PlaceActors switches on these three values
        // and has no default case.
        if (value >= 0 && value <= 2) return static_cast<ActorType>(value);
    }
    cj::Fail(at, "expected Role, SceneItem, Weapon or 0 to 2, got " + cj::Describe(*member));
}

// The object check must come before OnlyKeys and the member readers, which work on an object's
// keys.
StoryActor ReadActor(const Json& a, const std::string& at) {
    if (!a.is_object()) cj::Fail(at, "expected an object, got " + cj::Describe(a));
    OnlyKeys(a, {"actorId", "actorType", "displayName", "templateName", "attachedPoints", "sceneObjectPath",
                 "scenePosition"},
             at);
    StoryActor actor;
    actor.actorId = Text(a, "actorId", true, at);
    // Actor ids name the story's track groups and the preview's nodes: one path segment.
    if (actor.actorId.find('/') != std::string::npos) cj::Fail(cj::Key(at, "actorId"), "expected no '/'");
    actor.actorType = ReadActorType(a, at);
    actor.displayName = Text(a, "displayName", false, at);
    actor.templateName = Location(a, "templateName", at);
    actor.attachedPoints = Dictionary(a, "attachedPoints", at);
    actor.sceneObjectPath = Text(a, "sceneObjectPath", false, at);
    actor.scenePosition = Vector(a, "scenePosition", at);
    return actor;
}

}  // namespace

std::shared_ptr<StoryRef> StoryRefJson::Parse(std::string_view text, const std::string& file) {
    // The cheapest check comes first, so oversized text is neither scanned for depth nor parsed.
    if (text.size() > kMaxBytes) cj::Fail(file, "larger than 256 KiB");
    // The JSON parser recurses per nesting level; refuse deep input before it sees it.
    if (cj::TooDeepAt(text, kMaxDepth) != std::string_view::npos) cj::Fail(file, "nested too deeply");
    const Json root = cj::Parse(text, file);
    const std::string& p = file;
    if (!root.is_object()) cj::Fail(p, "expected an object, got " + cj::Describe(root));
    OnlyKeys(root,
             {"format", "version", "storyId", "storyName", "sceneName", "timelineAsset", "overlayPath",
              "overlayActors", "overlayActorBlackList", "cameraFollowActorId", "rootPosition", "rootRotation",
              "envLightId", "actors"},
             p);
    // Format is compared before version, so a file of another kind is reported as that and not as
    // a wrong version.
    if (cj::Require<std::string>(root, "format", p) != kFormat)
        cj::Fail(cj::Key(p, "format"), std::string("expected \"") + kFormat + "\"");
    if (cj::Require<int>(root, "version", p) != kVersion) cj::Fail(cj::Key(p, "version"), "expected 1");

    // Filled step by step but handed out only when complete; a fault further down throws, and the
    // half-read story is freed with this pointer.
    auto story = std::make_shared<StoryRef>();
    story->storyId = Text(root, "storyId", true, p);
    story->storyName = Text(root, "storyName", false, p);
    // Without a story name, "stories/ch1/intro" gives the name "intro". When the file has no
    // slash, npos + 1 wraps to 0 and the whole file name is used.
    story->setName(story->storyName.empty() ? file.substr(file.find_last_of('/') + 1) : story->storyName);
    story->sceneName = Text(root, "sceneName", false, p);
    // The key is "timelineAsset", but its value is a location and goes to timelineLocation; the
    // story's timelineAsset pointer stays null here.
    story->timelineLocation = Location(root, "timelineAsset", p);
    story->overlayPath = Text(root, "overlayPath", false, p);
    story->overlayActors = Dictionary(root, "overlayActors", p);
    story->overlayActorBlackList = Dictionary(root, "overlayActorBlackList", p);
    story->cameraFollowActorId = Text(root, "cameraFollowActorId", false, p);
    story->rootPosition = Vector(root, "rootPosition", p);
    story->rootRotation = Vector(root, "rootRotation", p);
    story->envLightId = Text(root, "envLightId", false, p);

    // A story without an "actors" member is accepted and has no actors.
    if (const Json* actors = cj::Find(root, "actors", p)) {
        const std::string at = cj::Key(p, "actors");
        if (!actors->is_array()) cj::Fail(at, "expected an array, got " + cj::Describe(*actors));
        if (actors->size() > kMaxActors) cj::Fail(at, "expected at most 64 actors");
        std::set<std::string> ids;
        for (size_t i = 0; i < actors->size(); ++i) {
            const std::string place = cj::Index(at, i);
            StoryActor actor = ReadActor((*actors)[i], place);
            // A second actor of an id could never be bound or found.
            if (!ids.insert(actor.actorId).second)
                cj::Fail(cj::Key(place, "actorId"), "\"" + actor.actorId + "\" is used twice");
            // Moved only after the duplicate check, which still needs the id for its message; the
            // set keeps its own copy.
            story->actors.push_back(std::move(actor));
        }
    }
    return story;
}

// Views the bytes as text without copying them. The location serves as the file name, so it starts
// the error messages and may supply the story's name.
std::shared_ptr<engine::Object> StoryRefJson::Decode(const std::string& location, std::span<const uint8_t> bytes) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location);
}

}  // namespace stalwyn
