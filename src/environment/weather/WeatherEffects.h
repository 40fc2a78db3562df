#pragma once
// What the rain, snow and dust drivers share: the camera particle systems they scale with the
// weather, the objects they show and hide, the renderers, behaviours and particle systems they
// switch off or freeze, and reading the three fade arguments of a weather request.
#include <memory>
#include <vector>

#include "environment/core/BaseEnvironment.h"

namespace stalwyn::engine {
class Node;
class ParticleSystem;
}  // namespace stalwyn::engine
namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::environment {

/// The camera particle systems of a weather with the maximum particle count and start size they
/// had when the driver initialised (the weather scales both by its effect percentage).
struct CameraParticles {
    std::vector<std::weak_ptr<engine::ParticleSystem>> systems;
    std::vector<int> maxParticles;
    std::vector<float> startSizes;
    /// False until the driver initialised with camera objects listed.
    bool created = false;

    /// Records every active particle system on the live nodes and their active descendants.
    void Collect(const std::vector<std::shared_ptr<engine::Node>>& nodes);
    /// Maximum particles = recorded count x p (cut toward zero); the start size's maximum
    /// constant = the larger of recorded size x p and its current minimum constant. Destroyed
    /// systems are skipped; nothing happens unless the lists match and are not empty.
    void Scale(float p) const;
};

namespace weather {

/// Activates or deactivates each live node not already in that state.
void SetNodesActive(const std::vector<std::shared_ptr<engine::Node>>& nodes, bool active);
/// Sets the enabled flag of each live renderer.
void SetRenderersEnabled(const std::vector<std::shared_ptr<render::Renderer>>& renderers, bool enabled);
/// Sets the enabled flag of each live behaviour.
void SetBehavioursEnabled(const std::vector<std::shared_ptr<engine::Component>>& behaviours, bool enabled);
/// Sets the simulation speed of each live particle system.
void SetSimulationSpeed(const std::vector<std::shared_ptr<engine::ParticleSystem>>& systems, float speed);

/// `value` kept at least `margin` away from zero on its own side (0 counts as negative).
float AwayFromZero(float value, float margin);

/// The start of a rain, snow or dust request, common to the three: the main weather becomes
/// `type`; a list of other than three values calls the callback, leaves the driver off and
/// clears the main weather (false). Otherwise the driver is enabled with the callback and the
/// three values are read into the fade fields; at the first of the wrong type one error line is
/// logged and the callback is called, staying stored (false). A fade time that is not a finite
/// number counts as 0.
bool BeginWeatherRequest(BaseEnvironment& driver, EnvironmentType type, const BaseEnvironment::FadeCallback& callback,
                         const EnvArgs& args);

/// The effect share of a weather fade at fade share `p` once the effect phase began (p >= m):
/// (p - m) / (1 - m); 1 when m leaves no room for the effect (m >= 1).
float EffectShare(float p, float m);

}  // namespace weather
}  // namespace stalwyn::environment
