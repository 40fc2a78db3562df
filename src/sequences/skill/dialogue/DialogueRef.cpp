/*
 * Fills in the missing parts of a dialogue and reads or writes its two per-slot lists. EnsureData
 * works from the outside in, lists first, then lines, then each line's events, so that later steps
 * can dereference what earlier ones made. The setters grow both slot lists together through
 * EnsureRoleSlotCapacity, while the getters change nothing and answer 0 or an empty text for a
 * slot that has no entry.
 */
#include "sequences/skill/dialogue/DialogueRef.h"

#include <algorithm>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

void DialogueRef::EnsureData() {
    if (!lines) lines.emplace();
    // The slot lists are only made here, not sized; EnsureRoleSlotCount and the setters give them
    // entries.
    if (!roleIdBySlot) roleIdBySlot.emplace();
    if (!defaultActionBySlot) defaultActionBySlot.emplace();
    fadeInBlackMs = std::max(fadeInBlackMs, 0);
    fadeOutBlackMs = std::max(fadeOutBlackMs, 0);
    if (lines->empty()) {
        auto line = std::make_shared<DialogueLineData>();
        line->lineId = "1";
        line->speakerSlotIndex = 1;
        lines->push_back(std::move(line));
    }
    for (size_t i = 0; i < lines->size(); ++i) {
        auto& line = (*lines)[i];
        if (!line) line = std::make_shared<DialogueLineData>();
        if (line->lineId.empty()) line->lineId = std::to_string(i + 1);
        if (!line->events) line->events.emplace();
        for (auto& event : *line->events) {
            if (!event) event = std::make_shared<DialogueEventData>();
            event->NormalizeCameraSwitch();
            event->NormalizeLookAt();
            event->NormalizeSound();
            event->NormalizeBlackScreen();
            event->NormalizeEffect();
        }
    }
    // Runs last, when no entry is null any more, so each line gets a number.
    ReindexLineIds();
}

void DialogueRef::ReindexLineIds() {
    if (!lines) return;
    // A null line is skipped but still uses up its number: with the second of three missing, the
    // others become 1 and 3.
    for (size_t i = 0; i < lines->size(); ++i)
        if (auto& line = (*lines)[i]) line->lineId = std::to_string(i + 1);
}

void DialogueRef::EnsureRoleSlotCount(int slotCount) {
    const size_t n = static_cast<size_t>(std::max(slotCount, 0));
    if (!roleIdBySlot) roleIdBySlot.emplace();
    if (!defaultActionBySlot) defaultActionBySlot.emplace();
    // Cuts as well as pads: going from 6 to 4 drops slots 5 and 6, and going back gives them role
    // 0 and an empty action.
    roleIdBySlot->resize(n, 0);
    defaultActionBySlot->resize(n);
}

void DialogueRef::EnsureRoleSlotCapacity(int slotIndex) {
    if (slotIndex < 1) return;
    if (!roleIdBySlot) roleIdBySlot.emplace();
    if (!defaultActionBySlot) defaultActionBySlot.emplace();
    const size_t n = static_cast<size_t>(slotIndex);
    // The lists are tested separately since their lengths can differ. With 2 entries and slot 5,
    // three are added, and slots 3 and 4 hold role 0 until set.
    if (roleIdBySlot->size() < n) roleIdBySlot->resize(n, 0);
    if (defaultActionBySlot->size() < n) defaultActionBySlot->resize(n);
}

int DialogueRef::GetRoleIdBySlot(int slotIndex) const {
    // The list must exist before its size is read. A result of 0 does not tell an unset slot from
    // one beyond the list.
    if (slotIndex <= 0 || !roleIdBySlot || static_cast<int>(roleIdBySlot->size()) < slotIndex) return 0;
    return (*roleIdBySlot)[slotIndex - 1];
}

void DialogueRef::SetRoleIdBySlot(int slotIndex, int roleId) {
    if (slotIndex <= 0) return;
    EnsureRoleSlotCapacity(slotIndex);
    (*roleIdBySlot)[slotIndex - 1] = roleId;
}

std::string DialogueRef::GetDefaultActionBySlot(int slotIndex) const {
    if (slotIndex <= 0 || !defaultActionBySlot || static_cast<int>(defaultActionBySlot->size()) < slotIndex) return {};
    return (*defaultActionBySlot)[slotIndex - 1];
}

void DialogueRef::SetDefaultActionBySlot(int slotIndex, const std::optional<std::string>& actionName) {
    if (slotIndex <= 0) return;
    // After this call the list exists and reaches the slot, so the index below is in range.
    EnsureRoleSlotCapacity(slotIndex);
    (*defaultActionBySlot)[slotIndex - 1] = actionName.value_or(std::string());
}

void RegisterDialogueRefType() {
    using L = DialogueLineData;
    reflect::Record<L>("DialogueLineData")
        .Field("lineId", &L::lineId)
        .Field("speakerSlotIndex", &L::speakerSlotIndex)
        .Field("contentLangId", &L::contentLangId)
        .Field("content", &L::content)
        .Field("events", &L::events);
    using R = DialogueRef;
    reflect::Class<R>("DialogueRef")
        .Base<engine::ScriptableObject>()
        .Field("dialogueId", &R::dialogueId)
        .Field("dialogueName", &R::dialogueName)
        .Field("sceneName", &R::sceneName)
        .Field("showSkip", &R::showSkip)
        .Field("fadeInBlackMs", &R::fadeInBlackMs)
        .Field("fadeOutBlackMs", &R::fadeOutBlackMs)
        .Field("formationId", &R::formationId)
        .Field("roleIdBySlot", &R::roleIdBySlot)
        .Field("defaultActionBySlot", &R::defaultActionBySlot)
        .Field("lines", &R::lines);
}

}  // namespace stalwyn
