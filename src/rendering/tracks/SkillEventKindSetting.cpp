/*
 * Looks up event kinds by their editor label with one linear scan from the front of the list,
 * which the name and id lookups share, so both take the earliest record when a label occurs twice.
 */
#include "rendering/tracks/SkillEventKindSetting.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn::rendering {

const SkillEventKindSetting::Eventkind* SkillEventKindSetting::Find(std::string_view notes) const {
    for (const auto& kind : EventKindList)
        if (kind.notes == notes) return &kind;
    // A non-null result points into EventKindList, so it holds only until that list is changed;
    // the callers here use it at once.
    return nullptr;
}

std::vector<std::string> SkillEventKindSetting::GetEventkindNotes() const {
    std::vector<std::string> notes;
    notes.reserve(EventKindList.size());
    for (const auto& kind : EventKindList) notes.push_back(kind.notes);
    return notes;
}

std::string SkillEventKindSetting::GetNameByNotes(std::string_view notes) const {
    const Eventkind* kind = Find(notes);
    return kind ? kind->name : "null";
}

int32_t SkillEventKindSetting::GetKidByNotes(std::string_view notes) const {
    const Eventkind* kind = Find(notes);
    // A record whose kid was left at 0 gives the same result as an unknown label.
    return kind ? kind->kid : 0;
}

void RegisterSkillEventKindSettingType() {
    using K = SkillEventKindSetting::Eventkind;
    reflect::Record<K>("SkillEventKindSetting.Eventkind")
        .Field("name", &K::name)
        .Field("kid", &K::kid)
        .Field("notes", &K::notes);
    reflect::Class<SkillEventKindSetting>("SkillEventKindSetting")
        .Base<engine::ScriptableObject>()
        .Field("EventKindList", &SkillEventKindSetting::EventKindList);
}

}  // namespace stalwyn::rendering
