/*
 * Gathers the particle systems under the node when enabled, then probes a sphere ahead of the
 * camera each frame and stops or plays them on a change. m_isStopped is both the last result and
 * the choice of the next radius.
 */
#include "environment/weather/CameraWeatherEffectCtrl.h"

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::environment {

void CameraWeatherEffectCtrl::OnEnable() {
    m_particles = node()->GetComponentsInChildren<engine::ParticleSystem>(false);
    m_isStopped = false;
}

void CameraWeatherEffectCtrl::Update() {
    if (m_particles.empty()) return;
    const Vector3 center = node()->position() + node()->forward() * CheckForwardDistance;
    // A collider 2.5 units from the probe point does not stop playing particles (radius 1) but
    // keeps stopped ones stopped (radius 4).
    const float radius = m_isStopped ? CheckRadiusMax : CheckRadiusMin;
    // The constant is a layer number, so the shift turns it into the one-bit mask the query takes.
    const bool stop = physics::Physics::CheckSphere(center, radius, 1 << m_ColliderLayerMask,
                                                    physics::QueryTriggerInteraction::Collide);
    SetAndUpdatePauseParticles(stop);
}

void CameraWeatherEffectCtrl::SetAndUpdatePauseParticles(bool stop) {
    if (stop == m_isStopped) return;
    for (const auto& ps : m_particles) {
        if (!ps || !ps->IsAlive()) continue;
        if (stop)
            ps->Stop();
        else
            ps->Play();
    }
    m_isStopped = stop;
}

void CameraWeatherEffectCtrl::OnDisable() {
    // Must come before the clear, which would leave no systems to stop.
    SetAndUpdatePauseParticles(true);
    m_particles.clear();
}

void RegisterCameraWeatherEffectCtrlType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<CameraWeatherEffectCtrl>("CameraWeatherEffectCtrl").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
