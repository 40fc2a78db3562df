/*
 * Brings a formation's slot list to a fixed size and numbering, and hands out slots by number.
 * GetSlot runs the repair first, so reading a slot can change the formation. After the repair, the
 * slot at list position i has the number i + 1.
 */
#include "sequences/skill/dialogue/DialogueFormationTemplate.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "sequences/skill/dialogue/DialogueEditorConst.h"

namespace stalwyn {

void DialogueFormationTemplate::EnsureSlotCount() {
    constexpr int kSlots = DialogueEditorConst::MaxActorCount;
    if (!slots) slots.emplace();
    auto& list = *slots;
    while (static_cast<int>(list.size()) < kSlots) {
        DialogueFormationSlot slot;
        slot.slotIndex = static_cast<int>(list.size()) + 1;
        list.push_back(slot);
    }
    if (static_cast<int>(list.size()) > kSlots) list.resize(kSlots);
    for (size_t i = 0; i < list.size(); ++i) {
        // Position wins over the stored number, so slots saved as 3, 3, 1 become 1, 2, 3.
        list[i].slotIndex = static_cast<int>(i) + 1;
        if (static_cast<int>(list[i].templateType) == 0) list[i].templateType = DialogueActorTemplateType::Hero;
    }
    if (actorCount > kSlots) actorCount = kSlots;
    // Anything below 2 ends at 1, so 0 and -4 both give one actor; the line above turns 9 into 6.
    if (actorCount < 2) actorCount = 1;
}

DialogueFormationSlot* DialogueFormationTemplate::GetSlot(int slotIndex) {
    EnsureSlotCount();
    if (slotIndex <= 0 || slotIndex > static_cast<int>(slots->size())) return nullptr;
    // Points into the list itself, so edits reach the formation; the pointer dangles once the list
    // is replaced or reallocated.
    return &(*slots)[slotIndex - 1];
}

void RegisterDialogueFormationTemplateType() {
    using S = DialogueFormationSlot;
    reflect::Record<S>("DialogueFormationSlot")
        .Field("slotIndex", &S::slotIndex)
        .Field("templateType", &S::templateType)
        .Field("templatePath", &S::templatePath)
        .Field("localPosition", &S::localPosition)
        .Field("localEulerAngles", &S::localEulerAngles);
    using F = DialogueFormationTemplate;
    reflect::Class<F>("DialogueFormationTemplate")
        .Base<engine::ScriptableObject>()
        .Field("formationId", &F::formationId)
        .Field("formationName", &F::formationName)
        .Field("actorCount", &F::actorCount)
        .Field("previewSceneName", &F::previewSceneName)
        .Field("slots", &F::slots);
}

}  // namespace stalwyn
