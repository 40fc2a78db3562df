// The character components content places on nodes, and the animator and layer player they need,
// registered for content loading.
#include <mutex>

#include "character/RegisterCharacterLua.h"
#include "core/CoreTypes.h"
#include "character/animation/TavroAnimation.h"
#include "character/animator/AnimationEventBehaviour.h"
#include "character/animator/AnimatorControllerLoader.h"
#include "character/animator/EffectAutoDestroy.h"
#include "character/animator/SelectCharacter.h"
#include "character/animator/StateEventTrigger.h"
#include "character/lifetime/EffectDataHolders.h"
#include "character/lifetime/EffectLodBehaviour.h"
#include "character/lifetime/LineRendererSyncObjects.h"
#include "character/lifetime/ParticleBound.h"
#include "character/lifetime/ParticleStatePreserver.h"
#include "character/mirror/MirrorBonesRuntime.h"
#include "character/rig/HeadRigController.h"
#include "character/skinning/GPUAnimationController.h"
#include "character/skinning/GPUSkinningAnimator.h"
#include "character/story/CharacterEyeBlinkManager.h"
#include "character/story/StoryRoleAnimPlayer.h"
#include "platform/anim/AnimationLayerPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/constraints/Constraint.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

// CharacterModule runs this before RegisterCharacterEffectTypes. A component type that content
// should be able to load needs its registration inside the lambda below.
void RegisterCharacterTypes() {
    static std::once_flag once;
    // Repeated calls do nothing, and a thread arriving during the first run waits for it to
    // finish. If a registration throws, the flag stays unset and the next call starts again from
    // the top. No registrar called here may call RegisterCharacterTypes itself, because a nested
    // call on the same flag would deadlock.
    std::call_once(once, [] {
        // The reflection base, core types and constraint types go first, ahead of the character
        // components that build on them.
        reflect::EnsureRegistered();
        RegisterCoreTypes();  // the data-asset base
        constraints::RegisterConstraintTypes();
        // Animator is registered with its base only and exposes no fields here, unlike the layer
        // player below with its two.
        reflect::Class<engine::Animator>("Animator").Base<engine::Component>();
        character::RegisterCharacterEyeBlinkManagerType();
        reflect::Class<engine::AnimationLayerPlayer>("AnimationLayerPlayer")
            .Base<engine::Component>()
            .Field("hybrid", &engine::AnimationLayerPlayer::hybrid)
            .Field("controllerFadeDuration", &engine::AnimationLayerPlayer::controllerFadeDuration);
        character::RegisterStoryRoleAnimPlayerType();
        character::RegisterHeadRigControllerType();
        character::RegisterMirrorBonesRuntimeType();
        character::RegisterEffectLodBehaviourType();
        character::RegisterParticleBoundType();
        character::RegisterEffectDataHolderTypes();
        character::RegisterSelectCharacterType();
        character::RegisterAnimationEventBehaviourType();
        character::RegisterStateEventTriggerType();
        character::RegisterEffectAutoDestroyType();
        character::RegisterAnimatorControllerLoaderType();
        character::RegisterLineRendererSyncObjectsType();
        character::RegisterParticleStatePreserverType();
        // The registrars from here on live in namespaces of their own, but they share the same
        // once-only run.
        TavroAnim::TavroAnimation::RegisterType();
        TA::RegisterGPUAnimationControllerType();
        GpuSkinning::RegisterGpuSkinningTypes();
    });
}

}  // namespace stalwyn
