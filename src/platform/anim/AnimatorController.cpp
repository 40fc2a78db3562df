/*
 * Answers hashed name and tag queries for reported states, lists a controller's clips and turns
 * controller JSON into an AnimatorController. Parse works from the outside in: it bounds the raw
 * text, parses it, then reads parameters, layers and states in that order, since a state's layer
 * is checked against the layers already read. The small helpers check the shape of an entry and
 * report through Bad, which ends the read, so a caller gets a whole controller or none. Links
 * between states are checked last, once every state is known.
 */
#include "platform/anim/AnimatorController.h"
#include "platform/anim/DocumentRead.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn::engine {

// Only hashes are compared, so the caller may give the short name or the full path.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

// Never 0, so layerCount() - 1 is a valid top index even for a controller that lists no layers.
int AnimatorController::layerCount() const { return layers.empty() ? 1 : static_cast<int>(layers.size()); }

// Clips are compared by pointer: states playing A, B, A give A, B, while two separate clips with
// equal contents both stay.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& state : states)
        if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end())
            clips.push_back(state.clip);
    return clips;
}

namespace {

constexpr const char* kFormat = "stalwyn-animcontroller";

using document::Bad;
using document::CheckDepth;
using document::Number;
using document::Text;

// Runs before an entry's fields are read, because it also establishes that the entry is an object.
// The offending key is cut to kMaxTextLength to keep the message bounded.
void OnlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> keys,
              const std::string& file) {
    if (!object.is_object()) Bad(file, "an entry is not an object");
    for (const auto& [key, value] : object.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Bad(file, "unknown key \"" + key.substr(0, AnimatorController::kMaxTextLength) + "\"");
}

// Nothing is converted: a 0 or a "true" in quotes is refused, and only a missing key gives the
// fallback.
bool Flag(const nlohmann::json& object, const char* key, bool fallback, const std::string& file) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Bad(file, std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

// The pointer refers into the parsed document and holds only while that lives unchanged. Null
// means the key is missing; an empty list is not null, so "states": [] passes Parse where leaving
// it out does not.
const nlohmann::json* List(const nlohmann::json& object, const char* key, size_t limit, const std::string& file) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) Bad(file, std::string("\"") + key + "\" is not a list");
    if (it->size() > limit) Bad(file, std::string("too many ") + key);
    return &*it;
}

AnimatorControllerParameterType ParameterType(const std::string& name, const std::string& file) {
    if (name == "float") return AnimatorControllerParameterType::Float;
    if (name == "int") return AnimatorControllerParameterType::Int;
    if (name == "bool") return AnimatorControllerParameterType::Bool;
    if (name == "trigger") return AnimatorControllerParameterType::Trigger;
    Bad(file, "unknown parameter type \"" + name + "\"");
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& file,
                                                               ClipResolver resolve, void* context) {
    // Size and depth are checked on the raw text, before the parser spends memory or stack on it.
    if (json.size() > kMaxBytes) Bad(file, "larger than 1 MiB");
    CheckDepth(json, file);
    nlohmann::json root = stalwyn::json::ParseOrDiscard(json);
    if (root.is_discarded()) Bad(file, "not JSON");
    OnlyKeys(root, {"format", "version", "parameters", "layers", "states"}, file);
    if (Text(root, "format", file) != kFormat) Bad(file, "not an animator controller");
    if (Number(root, "version", 0, 0, 1e9, file) != 1) Bad(file, "unknown version");
    auto controller = std::make_shared<AnimatorController>();
    if (const auto* list = List(root, "parameters", kMaxParameters, file))
        for (const auto& p : *list) {
            OnlyKeys(p, {"name", "type", "default"}, file);
            AnimatorControllerParameter parameter;
            parameter.name = Text(p, "name", file);
            if (parameter.name.empty()) Bad(file, "a parameter has no name");
            parameter.type = ParameterType(Text(p, "type", file), file);
            // The kind of the JSON value picks the fields, not the declared type: a number fills
            // both the float and the int, so 2.7 gives 2.7 and 2.
            if (auto it = p.find("default"); it != p.end()) {
                if (it->is_boolean()) parameter.defaultBool = it->get<bool>();
                else {
                    const double v = Number(p, "default", 0, -3.0e38, 3.0e38, file);
                    parameter.defaultFloat = static_cast<float>(v);
                    // Converting a double outside int's range is undefined, hence the clamp: 3e9
                    // becomes 2147483647.
                    parameter.defaultInt = static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
                }
            }
            controller->parameters.push_back(std::move(parameter));
        }
    if (const auto* list = List(root, "layers", kMaxLayers, file))
        for (const auto& l : *list) {
            OnlyKeys(l, {"name", "weight"}, file);
            controller->layers.push_back({Text(l, "name", file),
                                          static_cast<float>(Number(l, "weight", 1.0, 0.0, 1.0, file))});
        }
    const auto* states = List(root, "states", kMaxStates, file);
    if (!states) Bad(file, "no \"states\"");
    for (const auto& s : *states) {
        OnlyKeys(s, {"name", "layer", "tag", "clip", "length", "loop", "transitions"}, file);
        AnimatorState state;
        state.name = Text(s, "name", file);
        if (state.name.empty()) Bad(file, "a state has no name");
        state.layer = static_cast<int>(Number(s, "layer", 0, 0, controller->layerCount() - 1, file));
        state.tag = Text(s, "tag", file);
        if (const std::string clip = Text(s, "clip", file); !clip.empty() && resolve)
            state.clip = resolve(clip, context);
        // The clip has to be resolved by now, as it supplies the fallbacks: a looping 2.5 s clip
        // gives 2.5 and true, no clip gives 1 s and false.
        state.length = static_cast<float>(
            Number(s, "length", state.clip ? state.clip->length : 1.0, 0.0, AnimationClip::kMaxLength, file));
        state.loop = Flag(s, "loop", state.clip && state.clip->isLooping, file);
        if (const auto* list = List(s, "transitions", kMaxTransitions, file))
            for (const auto& t : *list) {
                OnlyKeys(t, {"to", "when", "exitTime", "duration"}, file);
                AnimatorTransition transition;
                transition.destination = Text(t, "to", file);
                transition.condition = Text(t, "when", file);
                transition.exitTime = static_cast<float>(Number(t, "exitTime", 1.0, 0.0, 1.0e6, file));
                transition.duration = static_cast<float>(Number(t, "duration", 0.0, 0.0, 100.0, file));
                state.transitions.push_back(std::move(transition));
            }
        controller->states.push_back(std::move(state));
    }
    // A separate pass lets a transition name a state listed further down. The destination must be
    // on the same layer; a matching name on another layer does not count.
    for (const auto& state : controller->states)
        for (const auto& t : state.transitions)
            if (std::none_of(controller->states.begin(), controller->states.end(),
                             [&](const AnimatorState& o) { return o.name == t.destination && o.layer == state.layer; }))
                Bad(file, "transition to unknown state \"" + t.destination + "\"");
    return controller;
}

}  // namespace stalwyn::engine

// The limit is declared in two places; changing one alone stops the build here.
static_assert(stalwyn::engine::AnimatorController::kMaxTextLength == stalwyn::engine::document::kMaxTextLength);
