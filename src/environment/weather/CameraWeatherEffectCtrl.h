#pragma once
// On a camera beside its weather particles: stops them while the camera is under shelter
// (colliders of layer 17 within 1 unit of a point 2 units ahead) and plays them again once it is
// 4 units clear, so they do not flicker at the edge.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class ParticleSystem;
}

namespace stalwyn::environment {

class CameraWeatherEffectCtrl : public engine::Component {
public:
    static constexpr int m_ColliderLayerMask = 17;
    static constexpr float CheckForwardDistance = 2.0f;
    static constexpr float CheckRadiusMin = 1.0f;
    static constexpr float CheckRadiusMax = 4.0f;

    CameraWeatherEffectCtrl() : Component("CameraWeatherEffectCtrl") {}

    std::vector<std::shared_ptr<engine::ParticleSystem>> m_particles;
    bool m_isStopped = false;

    /// Stops (true) or plays the list's live systems; nothing when already so.
    void SetAndUpdatePauseParticles(bool stop);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

void RegisterCameraWeatherEffectCtrlType();

}  // namespace stalwyn::environment
