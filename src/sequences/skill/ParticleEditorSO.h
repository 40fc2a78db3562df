#pragma once
// The preview record of one effect in the skill editor: the id its preview instance has in the
// editor host's registry (0 = none), how it is placed, and the instance once the host made it.
#include <cstdint>
#include <memory>

#include "platform/engine/ScriptableObject.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/SkillEditorAgent.h"

namespace stalwyn {

class ParticleEditorSO : public engine::ScriptableObject {
public:
    ParticleEditorSO() : ScriptableObject("ParticleEditorSO") {}

    int64_t localId = 0;
    ParticleParams parParams;
    std::shared_ptr<engine::Node> inst;

    void Reset() {}
    /// With an id, asks the host for the preview instance of `sceneNodeTemplate` (none without
    /// the hook); returns the instance held.
    std::shared_ptr<engine::Node> GetInstance(const SkillEditorAgent::TemplatePtr& sceneNodeTemplate);
    /// Places the instance below `parent` and plays it for `duration` seconds; nothing without
    /// an instance.
    void Play(const std::shared_ptr<engine::Node>& parent, float duration);
};

/// Registers the preview record as a data class: `parParams`, the placement record.
void RegisterParticleEditorSOType();

}  // namespace stalwyn
