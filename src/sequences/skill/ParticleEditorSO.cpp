#include "sequences/skill/ParticleEditorSO.h"

namespace stalwyn {

std::shared_ptr<engine::Node> ParticleEditorSO::GetInstance(const SkillEditorAgent::TemplatePtr& sceneNodeTemplate) {
    if (localId != 0) inst = SkillEditorAgent::ParticleByID(localId, sceneNodeTemplate);
    return inst;
}

void ParticleEditorSO::Play(const std::shared_ptr<engine::Node>& parent, float duration) {
    if (!inst) return;
    SkillEditorAgent::ApplyParticleParams(inst, parent, parParams);
    SkillEditorAgent::PlayHitEffect(localId, duration);
}

}  // namespace stalwyn
