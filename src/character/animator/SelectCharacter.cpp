#include "character/animator/SelectCharacter.h"

namespace stalwyn::character {

void SelectCharacter::OnSelectMan() {
    isSelectFirstCharacter = true;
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
    if (isSelectFirstCharacter && engine::IsAlive(timeline) && timeline->time() >= static_cast<double>(firstCharacterEndTime))
        timeline->Pause();
}

}  // namespace stalwyn::character
