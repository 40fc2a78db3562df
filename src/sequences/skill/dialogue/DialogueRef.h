#pragma once
// A dialogue: its lines (speaker slot, text, timed events), the scene and formation it plays in,
// which role and default action stand in each slot, and its black fades. Entry k-1 of the slot
// lists belongs to slot k. A list or entry the saved asset lacks is missing (null) until
// EnsureData makes it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ScriptableObject.h"
#include "sequences/skill/dialogue/DialogueEventData.h"

namespace stalwyn {

struct DialogueLineData {
    using ContentRecord = void;  // content writes it as a nested object
    std::string lineId;
    int speakerSlotIndex = 1;
    std::string contentLangId;
    std::string content;
    std::optional<std::vector<std::shared_ptr<DialogueEventData>>> events{
        std::vector<std::shared_ptr<DialogueEventData>>{}};
};

class DialogueRef : public engine::ScriptableObject {
public:
    DialogueRef() : ScriptableObject("DialogueRef") {}

    std::string dialogueId;
    std::string dialogueName;
    std::string sceneName;
    bool showSkip = true;
    int fadeInBlackMs = 1000;
    int fadeOutBlackMs = 0;
    std::string formationId;
    std::optional<std::vector<int>> roleIdBySlot{std::vector<int>{}};
    std::optional<std::vector<std::string>> defaultActionBySlot{std::vector<std::string>{}};
    std::optional<std::vector<std::shared_ptr<DialogueLineData>>> lines{
        std::vector<std::shared_ptr<DialogueLineData>>{}};

    /// Makes every missing list and entry, clamps the fades, gives an empty dialogue one line,
    /// normalises every event and numbers the lines 1, 2, ... in order.
    void EnsureData();
    void ReindexLineIds();
    /// Both slot lists get exactly max(slotCount, 0) entries.
    void EnsureRoleSlotCount(int slotCount);
    int GetRoleIdBySlot(int slotIndex) const;
    void SetRoleIdBySlot(int slotIndex, int roleId);
    std::string GetDefaultActionBySlot(int slotIndex) const;
    /// A missing name is stored as the empty text.
    void SetDefaultActionBySlot(int slotIndex, const std::optional<std::string>& actionName);

private:
    /// Pads both slot lists to at least slotIndex entries (never shortens).
    void EnsureRoleSlotCapacity(int slotIndex);
};

/// Registers the dialogue as a data class with its line records (after the event record).
void RegisterDialogueRefType();

}  // namespace stalwyn
