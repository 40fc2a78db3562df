#pragma once
// A keyframed curve evaluated with cubic Hermite segments, as the engine's animation curves are:
// each key has a time, a value and in/out tangents (slopes). Outside the keys the curve clamps,
// loops or ping-pongs.
#include <vector>

namespace stalwyn::engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// How a curve answers outside its keys (named apart from the clips' WrapMode of the same room).
enum class CurveWrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    /// 0 for a curve without keys; the key's value for a single key.
    float Evaluate(float time) const;

    /// Inserts a key in time order; returns its index, or -1 when a key already has that time.
    int AddKey(Keyframe key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace stalwyn::engine
