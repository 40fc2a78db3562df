#pragma once
// A dialogue formation: up to six actor slots, each with the kind and template of its actor and
// where it stands.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"
#include "sequences/skill/dialogue/DialogueTypes.h"

namespace stalwyn {

struct DialogueFormationSlot {
    using ContentRecord = void;  // content writes it as a nested object
    int slotIndex = 0;
    DialogueActorTemplateType templateType = DialogueActorTemplateType::Hero;
    std::string templatePath;
    Vector3 localPosition{0.0f};
    Vector3 localEulerAngles{0.0f};
};

class DialogueFormationTemplate : public engine::ScriptableObject {
public:
    DialogueFormationTemplate() : ScriptableObject("DialogueFormationTemplate") {}

    std::string formationId;
    std::string formationName;
    int actorCount = 1;
    std::string previewSceneName;
    std::optional<std::vector<DialogueFormationSlot>> slots{std::vector<DialogueFormationSlot>{}};

    /// Exactly six slots numbered 1 to 6 (appended as heroes, or cut), no slot without a kind,
    /// and an actor count from 1 to 6.
    void EnsureSlotCount();
    /// The slot of that number after EnsureSlotCount; null for 0, negative or beyond the count.
    DialogueFormationSlot* GetSlot(int slotIndex);
};

/// Registers the formation as a data class with its slot records (after the enumerations).
void RegisterDialogueFormationTemplateType();

}  // namespace stalwyn
