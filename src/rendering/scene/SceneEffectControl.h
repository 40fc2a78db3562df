#pragma once
// The scarlet environment tint of a scene: five values set in the editor or animated, written to
// the shader globals in the late frame only when one changed since its last write.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::rendering {

class SceneEffectControl : public engine::Component {
public:
    static constexpr const char* ScarletEnvEnableKeyword = "_ENVCOLORSCARLET_ON";

    struct ScarletPropertyData {
        using ContentRecord = void;
        ScarletPropertyData() = default;
        explicit ScarletPropertyData(bool enable) : enableControl(enable), _enableControl(enable) {}

        bool enableControl = false;
        Color color{0, 0, 0, 0};
        float contrrast = 1.0f;
        float desaruration = 1.0f;
        float lightenReverse = 0.0f;

        /// Writes what changed since the last write.
        void UpdateProperty();
        /// The five values back to their defaults, then UpdateProperty.
        void ResetProperty();

        // Last written.
        bool _enableControl = false;
        Color _color{0, 0, 0, 0};
        float _contrrast = 1.0f;
        float _desaruration = 1.0f;
        float _lightenReverse = 0.0f;
    };

    SceneEffectControl() : Component("SceneEffectControl") {}

    Color refreshBtnColor{1, 0, 0, 1};  // the inspector's; no run-time use
    ScarletPropertyData ScarletProperty;

    void Reset() { ScarletProperty.ResetProperty(); }

protected:
    void LateUpdate() override { ScarletProperty.UpdateProperty(); }
};

/// Squared distance of two colours as 4-vectors at least 9.9999994e-11: they differ.
bool ColorsDiffer(Color a, Color b);
bool VectorsDiffer(Vector3 a, Vector3 b);

void RegisterSceneEffectControlType();

}  // namespace stalwyn::rendering
