/*
 * Moves one timeline between two stretches: a selection seeks to that character's start mark and
 * plays, and Update holds the first stretch at its end mark. isSelectFirstCharacter links the two,
 * because the second stretch has no end check and plays on.
 */
#include "character/animator/SelectCharacter.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

void SelectCharacter::OnSelectMan() {
    isSelectFirstCharacter = true;
    // The choice is already recorded above, so it stands even without a live timeline.
    if (!engine::IsAlive(timeline)) return;
    timeline->setTime(firstCharacterStartTime);
    timeline->Play();
}

void SelectCharacter::OnSelectWoman() {
    isSelectFirstCharacter = false;
    if (!engine::IsAlive(timeline)) return;
    timeline->setTime(secondCharacterStartTime);
    timeline->Play();
}

void SelectCharacter::Update() {
    // With an end mark of 5, a frame at 5.02 pauses. The time stays past the mark, so later
    // updates pause again until a selection moves the time or clears the flag.
    if (isSelectFirstCharacter && engine::IsAlive(timeline) && timeline->time() >= static_cast<double>(firstCharacterEndTime))
        timeline->Pause();
}

void RegisterSelectCharacterType() {
    reflect::Class<SelectCharacter>("SelectCharacter")
        .Base<engine::Component>()
        .Field("timeline", &SelectCharacter::timeline)
        .Field("firstCharacterStartTime", &SelectCharacter::firstCharacterStartTime)
        .Field("firstCharacterEndTime", &SelectCharacter::firstCharacterEndTime)
        .Field("secondCharacterStartTime", &SelectCharacter::secondCharacterStartTime)
        .Field("isSelectFirstCharacter", &SelectCharacter::isSelectFirstCharacter)
        .Field("manTimeline", &SelectCharacter::manTimeline)
        .Field("womanTimeline", &SelectCharacter::womanTimeline)
        .Field("manVirtualCamera", &SelectCharacter::manVirtualCamera)
        .Field("womanVirtualCamera", &SelectCharacter::womanVirtualCamera);
}

}  // namespace stalwyn::character
