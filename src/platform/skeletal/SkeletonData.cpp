/*
 * Parses skeleton JSON into checked bones and animations, and poses a skeleton from the keys.
 * Parse reads the bones first because the animations refer to them by name, and it resolves those
 * names to indices that Animation::Apply later uses directly. Input that breaks a rule throws an
 * error naming the file, so a caller gets complete data or none. Keys are sorted while parsing,
 * which the sampling relies on.
 */
#include "platform/skeletal/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/skeletal/Skeleton.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn::skeletal {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw std::runtime_error(file + ": " + what);
}

// An absent key gives the fallback, while a present value of the wrong type, null included,
// throws.
float Number(const Json& object, const char* key, float fallback, const std::string& file,
             const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(file, where + "." + key + " is not a number");
    // Read as double so that the range check, which admits -1e9 to 1e9, comes before narrowing to
    // float.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > 1e9) Fail(file, where + "." + key + " is out of range");
    return static_cast<float>(v);
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep their order in the list; two such keys make a sudden
    // jump between values.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear sample of keys at `time`; keys are sorted and not empty.
template <class Key, class Get>
float Sample(const std::vector<Key>& keys, float time, Get get) {
    // Times outside the keys hold the first or last value. Past these two checks, a key exists on
    // both sides of the time, so the search below has a valid previous and next.
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float t = span > 0 ? (time - prev->time) / span : 1.0f;
    // For keys of 10 at time 1 and 30 at time 3, time 1.5 gives t = 0.25 and the value 15.
    return get(*prev) + (get(*next) - get(*prev)) * t;
}

}  // namespace

// Changes only the local values that have keys; the others keep what they held, and the caller
// must update the world transforms afterwards.
void Animation::Apply(Skeleton& skeleton, float time) const {
    time = std::clamp(time, 0.0f, duration_);
    auto& bones = skeleton.bones();
    for (const BoneTimeline& timeline : timelines_) {
        if (timeline.bone < 0 || timeline.bone >= static_cast<int>(bones.size())) continue;
        Bone& bone = bones[static_cast<size_t>(timeline.bone)];
        if (!timeline.translate.empty()) {
            // Keys are offsets from the set-up pose, not absolute values: a set-up x of 5 with a
            // sampled 3 gives 8, however often it is applied.
            bone.x = bone.data->x + Sample(timeline.translate, time, [](const TranslateKey& k) { return k.x; });
            bone.y = bone.data->y + Sample(timeline.translate, time, [](const TranslateKey& k) { return k.y; });
        }
        if (!timeline.rotate.empty())
            bone.rotation =
                bone.data->rotation + Sample(timeline.rotate, time, [](const RotateKey& k) { return k.angle; });
    }
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// The pointer reaches into this data's list, so it is valid only while the data lives.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name() == animationName) return &a;
    return nullptr;
}

// Throws std::runtime_error on bad input; absent "bones" or "animations" count as empty.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& file) {
    Json root = stalwyn::json::ParseOrDiscard(text);
    if (root.is_discarded()) Fail(file, "is not JSON");
    if (!root.is_object()) Fail(file, "is not a JSON object");
    auto data = std::make_shared<SkeletonData>();

    const Json& bones = root.contains("bones") ? root["bones"] : Json::array();
    if (!bones.is_array()) Fail(file, "\"bones\" is not a list");
    if (bones.size() > kMaxBones) Fail(file, "has more than " + std::to_string(kMaxBones) + " bones");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& b = bones[i];
        const std::string where = "bones[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty())
            Fail(file, where + " has no name");
        BoneData bone;
        bone.name = b["name"].get<std::string>();
        // Names must be unique because parents and timelines find their bone by name.
        if (data->FindBone(bone.name) >= 0) Fail(file, "bone \"" + bone.name + "\" is listed twice");
        if (auto p = b.find("parent"); p != b.end()) {
            if (!p->is_string()) Fail(file, where + ".parent is not a name");
            // Only bones already read can be found, so a parent's index is always lower than its
            // child's. This rules out cycles and lets Skeleton::UpdateWorldTransform work in one
            // pass.
            bone.parent = data->FindBone(p->get<std::string>());
            if (bone.parent < 0) Fail(file, where + ".parent names no earlier bone");
        }
        bone.x = Number(b, "x", 0, file, where);
        bone.y = Number(b, "y", 0, file, where);
        bone.rotation = Number(b, "rotation", 0, file, where);
        bone.scaleX = Number(b, "scaleX", 1, file, where);
        bone.scaleY = Number(b, "scaleY", 1, file, where);
        data->bones.push_back(std::move(bone));
    }

    const Json& animations = root.contains("animations") ? root["animations"] : Json::object();
    if (!animations.is_object()) Fail(file, "\"animations\" is not an object");
    if (animations.size() > kMaxAnimations)
        Fail(file, "has more than " + std::to_string(kMaxAnimations) + " animations");
    // Counts the keys of the whole file, across its animations, bones and kinds, against kMaxKeys.
    size_t keyCount = 0;
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        const std::string where = "animations." + it.key();
        if (it.key().empty()) Fail(file, "an animation has no name");
        if (!it->is_object()) Fail(file, where + " is not an object");
        std::vector<BoneTimeline> timelines;
        float lastKey = 0;
        const Json& boneKeys = it->contains("bones") ? (*it)["bones"] : Json::object();
        if (!boneKeys.is_object()) Fail(file, where + ".bones is not an object");
        for (auto bt = boneKeys.begin(); bt != boneKeys.end(); ++bt) {
            BoneTimeline timeline;
            timeline.bone = data->FindBone(bt.key());
            if (timeline.bone < 0) Fail(file, where + " keys the unknown bone \"" + bt.key() + "\"");
            if (!bt->is_object()) Fail(file, where + "." + bt.key() + " is not an object");
            // Returns the key list of one kind, or null when the bone has none, and checks the
            // running total before any of its keys are stored.
            auto keys = [&](const char* kind) -> const Json* {
                auto k = bt->find(kind);
                if (k == bt->end()) return nullptr;
                if (!k->is_array()) Fail(file, where + "." + bt.key() + "." + kind + " is not a list");
                keyCount += k->size();
                if (keyCount > kMaxKeys) Fail(file, "has more than " + std::to_string(kMaxKeys) + " keys");
                return &*k;
            };
            if (const Json* t = keys("translate"))
                for (const Json& k : *t) {
                    if (!k.is_object()) Fail(file, where + " has a key that is not an object");
                    // A negative time is moved to 0, and a key without a time also sits at 0.
                    timeline.translate.push_back(
                        {std::max(0.0f, Number(k, "time", 0, file, where)), Number(k, "x", 0, file, where),
                         Number(k, "y", 0, file, where)});
                    lastKey = std::max(lastKey, timeline.translate.back().time);
                }
            if (const Json* r = keys("rotate"))
                for (const Json& k : *r) {
                    if (!k.is_object()) Fail(file, where + " has a key that is not an object");
                    timeline.rotate.push_back(
                        {std::max(0.0f, Number(k, "time", 0, file, where)), Number(k, "angle", 0, file, where)});
                    lastKey = std::max(lastKey, timeline.rotate.back().time);
                }
            // Sorted once here because Sample searches by time and takes the first and last keys
            // as the ends.
            SortKeys(timeline.translate);
            SortKeys(timeline.rotate);
            timelines.push_back(std::move(timeline));
        }
        // Without a stated duration the latest key sets it: keys at 0, 0.5 and 1.5 give 1.5, and
        // no keys give 0. A stated duration may be shorter, and Apply's clamp then keeps later
        // keys from being reached.
        const float duration = Number(*it, "duration", lastKey, file, where);
        if (duration < 0) Fail(file, where + ".duration is negative");
        data->animations.emplace_back(it.key(), duration, std::move(timelines));
    }
    return data;
}

}  // namespace stalwyn::skeletal
