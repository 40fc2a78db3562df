/*
 * Repairs the values of a dialogue event and describes its fields to the reflection layer. Each
 * Normalize method handles one group of fields in place without looking at eventType, so an event
 * of one kind also gets the fields of other kinds repaired. The methods do not depend on one
 * another, and DialogueRef::EnsureData runs all five on every event. Running them again on a
 * repaired event changes nothing.
 */
#include "sequences/skill/dialogue/DialogueEventData.h"

#include <glm/geometric.hpp>

#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

namespace {
// Works on the field itself through the reference: -20 becomes 0, while 0 and 300 stay.
void NotNegative(int& value) {
    if (value < 0) value = 0;
}
}  // namespace

// Not a pure query: an undefined type is overwritten with Cut, so the method cannot be const.
bool DialogueEventData::IsCameraSwitchDurationEditable() {
    if (!IsDefined(cameraSwitchType)) {
        cameraSwitchType = DialogueCameraSwitchType::Cut;
        return false;
    }
    return cameraSwitchType != DialogueCameraSwitchType::Cut;
}

void DialogueEventData::NormalizeCameraSwitch() {
    // The call comes first so that the switch type is repaired before the duration is judged. A
    // cut with 300 ends at 0, another switch keeps 300, and another switch with -5 ends at 0.
    if (!IsCameraSwitchDurationEditable() || cameraSwitchDuration < 0) cameraSwitchDuration = 0;
}

void DialogueEventData::NormalizeLookAt() { NotNegative(lookAtDuration); }

void DialogueEventData::NormalizeSound() { NotNegative(soundId); }

void DialogueEventData::NormalizeBlackScreen() {
    NotNegative(blackScreenEndTimeMs);
    NotNegative(blackScreenTyIntervalMs);
    NotNegative(blackScreenFadeTimeMs);
    NotNegative(blackScreenFadeInTimeMs);
    NotNegative(blackScreenFadeOutTimeMs);
}

void DialogueEventData::NormalizeEffect() {
    if (!IsDefined(effectMountType)) effectMountType = DialogueEffectMountType::Actor;
    NotNegative(effectDurationMs);
    // The dot product is the squared length, so the limit 1e-10 means a length under 0.00001. The
    // scale is replaced as a whole: (0, 0, 0) becomes (1, 1, 1), while (0, 1, 1) has the square 2
    // and stays.
    if (glm::dot(effectScale, effectScale) < 1e-10f) effectScale = Vector3(1.0f);
    // Zero is replaced as well as negative values; 5 is also the member's default in the header.
    if (effectScreenDistance <= 0.0f) effectScreenDistance = 5.0f;
}

void RegisterDialogueEventDataType() {
    using E = DialogueEventData;
    // A member added to the struct needs its own Field line here to be part of the record.
    reflect::Record<E>("DialogueEventData")
        .Field("eventType", &E::eventType)
        .Field("triggerTimeMs", &E::triggerTimeMs)
        .Field("cameraTemplateId", &E::cameraTemplateId)
        .Field("cameraSwitchType", &E::cameraSwitchType)
        .Field("cameraSwitchDuration", &E::cameraSwitchDuration)
        .Field("cameraPosOffset", &E::cameraPosOffset)
        .Field("cameraRotOffset", &E::cameraRotOffset)
        .Field("cameraBindActorSlotIndex", &E::cameraBindActorSlotIndex)
        .Field("cameraBindBonePath", &E::cameraBindBonePath)
        .Field("cameraLookAtActorSlotIndex", &E::cameraLookAtActorSlotIndex)
        .Field("cameraLookAtBonePath", &E::cameraLookAtBonePath)
        .Field("targetSlotIndex", &E::targetSlotIndex)
        .Field("hide", &E::hide)
        .Field("lookAtSlotIndex", &E::lookAtSlotIndex)
        .Field("lookAtDuration", &E::lookAtDuration)
        .Field("soundId", &E::soundId)
        .Field("actionName", &E::actionName)
        .Field("noRestoreAction", &E::noRestoreAction)
        .Field("followMainCam", &E::followMainCam)
        .Field("lightPos", &E::lightPos)
        .Field("lightRot", &E::lightRot)
        .Field("fillLightTemplatePath", &E::fillLightTemplatePath)
        .Field("fillLightTargetSlotIndex", &E::fillLightTargetSlotIndex)
        .Field("fillLightPosOffset", &E::fillLightPosOffset)
        .Field("fillLightRotOffset", &E::fillLightRotOffset)
        .Field("blackScreenTextLangId", &E::blackScreenTextLangId)
        .Field("blackScreenText", &E::blackScreenText)
        .Field("blackScreenBgColor", &E::blackScreenBgColor)
        .Field("blackScreenEndTimeMs", &E::blackScreenEndTimeMs)
        .Field("blackScreenTyIntervalMs", &E::blackScreenTyIntervalMs)
        .Field("blackScreenFadeTimeMs", &E::blackScreenFadeTimeMs)
        .Field("blackScreenFadeInTimeMs", &E::blackScreenFadeInTimeMs)
        .Field("blackScreenFadeOutTimeMs", &E::blackScreenFadeOutTimeMs)
        .Field("blackScreenCanSkip", &E::blackScreenCanSkip)
        .Field("effectMountType", &E::effectMountType)
        .Field("effectAssetPath", &E::effectAssetPath)
        .Field("effectTargetSlotIndex", &E::effectTargetSlotIndex)
        .Field("effectBonePath", &E::effectBonePath)
        .Field("effectDurationMs", &E::effectDurationMs)
        .Field("effectPosOffset", &E::effectPosOffset)
        .Field("effectRotOffset", &E::effectRotOffset)
        .Field("effectScale", &E::effectScale)
        .Field("effectFixedPosition", &E::effectFixedPosition)
        .Field("effectFixedRotation", &E::effectFixedRotation)
        .Field("effectScreenDistance", &E::effectScreenDistance);
}

}  // namespace stalwyn
