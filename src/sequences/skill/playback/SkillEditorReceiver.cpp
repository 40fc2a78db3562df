/*
 * Registers a component without fields, so that content can place it by name.
 */
#include "sequences/skill/playback/SkillEditorReceiver.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RegisterSkillEditorReceiverType() {
    reflect::Class<SkillEditorReceiver>("SkillEditorReceiver").Base<engine::Component>();
}

}  // namespace stalwyn
