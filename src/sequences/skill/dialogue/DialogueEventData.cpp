#include "sequences/skill/dialogue/DialogueEventData.h"

#include <glm/geometric.hpp>

namespace stalwyn {

namespace {
void NotNegative(int& value) {
    if (value < 0) value = 0;
}
}  // namespace

bool DialogueEventData::IsCameraSwitchDurationEditable() {
    if (!IsDefined(cameraSwitchType)) {
        cameraSwitchType = DialogueCameraSwitchType::Cut;
        return false;
    }
    return cameraSwitchType != DialogueCameraSwitchType::Cut;
}

void DialogueEventData::NormalizeCameraSwitch() {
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
    if (glm::dot(effectScale, effectScale) < 1e-10f) effectScale = Vector3(1.0f);
    if (effectScreenDistance <= 0.0f) effectScreenDistance = 5.0f;
}

}  // namespace stalwyn
