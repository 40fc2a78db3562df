/*
 * Pairs each member of the dialogue enums with the text under which content can name it, one
 * registration chain per enum, all run by a single call.
 */
#include "sequences/skill/dialogue/DialogueTypes.h"

#include "platform/reflect/EnumBuilder.h"

namespace stalwyn {

// The strings are a second copy of the member names, kept by hand: a new member has no name here
// until it gets its own Value call, and changing a string changes what content must spell while
// the C++ still compiles.
void RegisterDialogueEnumTypes() {
    using A = DialogueActorTemplateType;
    reflect::Enum<A>("DialogueActorTemplateType").Value("Hero", A::Hero).Value("Monster", A::Monster).Value("Artifact", A::Artifact);
    using E = DialogueEventType;
    reflect::Enum<E>("DialogueEventType")
        .Value("Camera", E::Camera)
        .Value("Hide", E::Hide)
        .Value("LookAt", E::LookAt)
        .Value("Sound", E::Sound)
        .Value("Action", E::Action)
        .Value("Light", E::Light)
        .Value("BlackScreen", E::BlackScreen)
        .Value("Effect", E::Effect)
        .Value("FillLight", E::FillLight);
    using M = DialogueEffectMountType;
    reflect::Enum<M>("DialogueEffectMountType").Value("Actor", M::Actor).Value("Scene", M::Scene);
    using C = DialogueCameraSwitchType;
    reflect::Enum<C>("DialogueCameraSwitchType")
        .Value("Cut", C::Cut)
        .Value("EaseInOut", C::EaseInOut)
        .Value("EaseIn", C::EaseIn)
        .Value("EaseOut", C::EaseOut)
        .Value("HardIn", C::HardIn)
        .Value("HardOut", C::HardOut)
        .Value("Linear", C::Linear);
}

}  // namespace stalwyn
