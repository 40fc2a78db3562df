#include "sequences/skill/SkillTracks.h"

#include "sequences/skill/SkillMarkerKinds.h"
#include "sequences/skill/dialogue/DialogueTrack.h"

namespace stalwyn {

void RegisterSkillTracks() {
    RegisterSkillMarkerKinds();
    DialogueClip::RegisterTrack();
}

void UnregisterSkillTracks() {
    DialogueClip::UnregisterTrack();
    UnregisterSkillMarkerKinds();
}

}  // namespace stalwyn
