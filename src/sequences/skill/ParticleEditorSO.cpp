/*
 * Fetches one effect's preview instance through the editor's hook table, then places it and plays
 * it. GetInstance stores what the host returns in `inst`, and Play works on that stored node, so
 * an instance has to be obtained before Play does anything.
 */
#include "sequences/skill/ParticleEditorSO.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

std::shared_ptr<engine::Node> ParticleEditorSO::GetInstance(const SkillEditorAgent::TemplatePtr& sceneNodeTemplate) {
    // A nonzero id asks the host on each call and overwrites `inst`, with null too when the hook
    // is unset; id 0 leaves the held node as it was.
    if (localId != 0) inst = SkillEditorAgent::ParticleByID(localId, sceneNodeTemplate);
    return inst;
}

void ParticleEditorSO::Play(const std::shared_ptr<engine::Node>& parent, float duration) {
    if (!inst) return;
    // Placement precedes the start, so the effect plays where it belongs. The play hook receives
    // only the id, so `localId` must denote the same instance as `inst`.
    SkillEditorAgent::ApplyParticleParams(inst, parent, parParams);
    SkillEditorAgent::PlayHitEffect(localId, duration);
}

void RegisterParticleEditorSOType() {
    reflect::Enum<MirrorViewEnum>("MirrorViewEnum")
        .Value("None", MirrorViewEnum::None)
        .Value("Left", MirrorViewEnum::Left)
        .Value("Right", MirrorViewEnum::Right);
    // The unit is the preview's own scene node and the change action is not saved.
    using P = ParticleParams;
    reflect::Record<P>("ParticleParams")
        .Field("offset", &P::offset)
        .Field("rotOffset", &P::rotOffset)
        .Field("scale", &P::scale)
        .Field("useEnemyPos", &P::useEnemyPos)
        .Field("fixedPosition", &P::fixedPosition)
        .Field("fixedRotation", &P::fixedRotation)
        .Field("isfullyFollow", &P::isfullyFollow)
        .Field("isIgnorePointRot", &P::isIgnorePointRot)
        .Field("isFollowCamera", &P::isFollowCamera)
        .Field("mirrorView", &P::mirrorView);
    // The id and the instance are the editor host's, made while it previews.
    reflect::Class<ParticleEditorSO>("ParticleEditorSO")
        .Base<engine::ScriptableObject>()
        .Field("parParams", &ParticleEditorSO::parParams);
}

}  // namespace stalwyn
