/*
 * Keys are kept in ascending time, an order the constructor sets up and AddKey preserves, because
 * Evaluate finds its segment by binary search. Evaluate first maps a time outside the keys back
 * into their range through WrapTime, then blends the two keys around it. The pre and post wrap
 * modes are read on each call, so changing them needs no rebuild.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

// The binary search stops at the first key not earlier than the new one, so a key at the same time
// can only be at that spot.
int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

namespace {
float WrapTime(float t, float start, float end, CurveWrapMode mode) {
    const float span = end - start;
    if (span <= 0.0f) return start;
    if (mode == CurveWrapMode::Loop) {
        // fmod keeps the sign of its first argument, so a time before the start gives a negative
        // remainder. With keys from 1 to 3, time 0.5 gives -0.5, then 1.5, and so 2.5.
        float r = std::fmod(t - start, span);
        if (r < 0) r += span;
        return start + r;
    }
    if (mode == CurveWrapMode::PingPong) {
        float r = std::fmod(t - start, 2.0f * span);
        if (r < 0) r += 2.0f * span;
        return start + (r <= span ? r : 2.0f * span - r);
    }
    return std::clamp(t, start, end);
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start) time = WrapTime(time, start, end, preWrapMode);
    if (time > end) time = WrapTime(time, start, end, postWrapMode);
    // NaN passes both comparisons above, and looping an infinite time gives NaN too; the search
    // below needs an ordered value.
    if (!std::isfinite(time)) return keys_.front().value;

    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (hi == keys_.end()) return keys_.back().value;
    if (hi == keys_.begin()) return keys_.front().value;
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent holds the value: a step curve.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace stalwyn::engine
