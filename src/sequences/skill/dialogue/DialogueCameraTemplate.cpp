/*
 * Pairs the members of the camera template and its binding with name strings, so that the
 * reflection layer can reach them by name.
 */
#include "sequences/skill/dialogue/DialogueCameraTemplate.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

void RegisterDialogueCameraTemplateType() {
    using B = DialogueCameraBinding;
    reflect::Record<B>("DialogueCameraBinding")
        .Field("followActorSlotIndex", &B::followActorSlotIndex)
        .Field("followBonePath", &B::followBonePath)
        .Field("lookAtActorSlotIndex", &B::lookAtActorSlotIndex)
        .Field("lookAtBonePath", &B::lookAtBonePath);
    using C = DialogueCameraTemplate;
    // The binding field uses the record described above; the member is an optional, so it can be
    // present or absent.
    reflect::Class<C>("DialogueCameraTemplate")
        .Base<engine::ScriptableObject>()
        .Field("templateId", &C::templateId)
        .Field("templateName", &C::templateName)
        .Field("isFreeCamera", &C::isFreeCamera)
        .Field("useFormationCenter", &C::useFormationCenter)
        .Field("formationId", &C::formationId)
        .Field("cameraTemplatePath", &C::cameraTemplatePath)
        .Field("binding", &C::binding);
}

}  // namespace stalwyn
