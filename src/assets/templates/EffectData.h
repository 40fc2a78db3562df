#pragma once
// One registered effect instance: its category and its root node.
#include <memory>

#include "assets/templates/EffectType.h"
#include "platform/engine/Node.h"

namespace stalwyn {

struct EffectData {
    stalwyn::EffectType EffectType = stalwyn::EffectType::Scene;
    std::shared_ptr<engine::Node> SceneNode;
};

}  // namespace stalwyn
