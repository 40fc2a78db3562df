#pragma once
// The global effect clock: the shader vector "_EffectTime" = (t / 20, t, 2t, 3t) with t the game
// time in seconds, written each frame by the first enabled instance while `needUpdate` is set.
// Clearing the flag freezes the vector at its last value.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn {

class EffectTime : public engine::Component {
public:
    static constexpr const char* kEffectTime = "_EffectTime";

    EffectTime() : Component("EffectTime") {}

    /// Whether the clock runs; the scripts switch it. True at start.
    static bool needUpdate;
    /// The vector last written.
    static Vector4 effectTime;

    /// Writes the vector for the current game time when the clock runs.
    static void UpdateEffectTime();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static EffectTime* firstInstance_;
};

/// Registers EffectTime for content (it has no per-instance fields).
void RegisterEffectTimeType();

}  // namespace stalwyn
