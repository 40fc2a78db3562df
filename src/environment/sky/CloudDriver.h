#pragma once
// Shows or hides a cloud particle object with an alpha fade of one unit per second.
#include <memory>

#include "environment/core/BaseEnvironment.h"

namespace stalwyn::render {
class ParticleSystemRenderer;
}

namespace stalwyn::environment {

class CloudDriver : public BaseEnvironment {
public:
    enum class Status : int32_t { Common = 0, FadeIn = 1, Fadeout = 2 };

    CloudDriver() : BaseEnvironment("CloudDriver") {}

    std::shared_ptr<engine::Node> cloud;
    std::shared_ptr<engine::ParticleSystem> ps;
    std::shared_ptr<render::ParticleSystemRenderer> psr;
    Status status = Status::Common;
    /// The child "Clouds/Move" of the cloud; nothing reads it.
    std::shared_ptr<engine::Node> moveObject;
    float alpha = 1.0f;

    EnvironmentType environmentType() const override { return EnvironmentType::Cloud; }
    /// Finds the cloud's first active particle system and particle renderer.
    void DoInit() override;
    /// Arguments: [show (bool)]. Showing starts from alpha 0, hiding from 1. A request without a
    /// boolean first value is logged and called back, changing nothing.
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;
    void DoUpdate(float deltaTime) override;
};

}  // namespace stalwyn::environment
