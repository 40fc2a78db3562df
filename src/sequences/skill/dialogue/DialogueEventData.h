#pragma once
// One timed event of a dialogue line: a camera cut, hiding, a look-at, a sound, an action, a
// light move, a black screen, an effect or a fill light, with the fields each kind uses. Times
// are whole milliseconds; slots are numbered from 1 (0 and below mean none). The normalising
// operations repair values in place before the editor saves.
#include <string>

#include "platform/math/MathTypes.h"
#include "sequences/skill/dialogue/DialogueTypes.h"

namespace stalwyn {

struct DialogueEventData {
    using ContentRecord = void;  // content writes it as a nested object
    DialogueEventType eventType = DialogueEventType::Camera;
    int triggerTimeMs = 0;
    std::string cameraTemplateId;
    DialogueCameraSwitchType cameraSwitchType = DialogueCameraSwitchType::Cut;
    int cameraSwitchDuration = 0;
    Vector3 cameraPosOffset{0.0f};
    Vector3 cameraRotOffset{0.0f};
    int cameraBindActorSlotIndex = 0;
    std::string cameraBindBonePath;
    int cameraLookAtActorSlotIndex = 0;
    std::string cameraLookAtBonePath;
    int targetSlotIndex = 0;
    bool hide = true;
    int lookAtSlotIndex = 0;
    int lookAtDuration = 0;
    int soundId = 0;
    std::string actionName;
    bool noRestoreAction = false;
    bool followMainCam = true;
    Vector3 lightPos{0.0f};
    Vector3 lightRot{0.0f};
    std::string fillLightTemplatePath;
    int fillLightTargetSlotIndex = 0;
    Vector3 fillLightPosOffset{0.0f};
    Vector3 fillLightRotOffset{0.0f};
    std::string blackScreenTextLangId;
    std::string blackScreenText;
    std::string blackScreenBgColor;
    int blackScreenEndTimeMs = 0;
    int blackScreenTyIntervalMs = 0;
    int blackScreenFadeTimeMs = 0;
    int blackScreenFadeInTimeMs = 0;
    int blackScreenFadeOutTimeMs = 0;
    bool blackScreenCanSkip = true;
    DialogueEffectMountType effectMountType = DialogueEffectMountType::Actor;
    std::string effectAssetPath;
    int effectTargetSlotIndex = 0;
    std::string effectBonePath;
    int effectDurationMs = 0;
    Vector3 effectPosOffset{0.0f};
    Vector3 effectRotOffset{0.0f};
    Vector3 effectScale{1.0f};
    bool effectFixedPosition = false;
    bool effectFixedRotation = false;
    float effectScreenDistance = 5.0f;

    /// Whether the switch has a duration (every switch but a cut); a switch that is no member
    /// becomes a cut first.
    bool IsCameraSwitchDurationEditable();
    /// No duration for a cut, none below 0.
    void NormalizeCameraSwitch();
    void NormalizeLookAt();
    void NormalizeSound();
    void NormalizeBlackScreen();
    /// A mount that is no member becomes Actor; no negative duration, no zero scale, a screen
    /// distance above 0.
    void NormalizeEffect();
};

/// Registers the event record for content (after the dialogue enumerations).
void RegisterDialogueEventDataType();

}  // namespace stalwyn
