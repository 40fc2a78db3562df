#pragma once
// The kinds of skill events the editor offers for the unit-special-kind track: a list of records,
// each with the kind's name for the skill scripts, its id and the label the editor shows. The
// list's contents come from the editor; the client only looks labels up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn::rendering {

class SkillEventKindSetting : public engine::ScriptableObject {
public:
    struct Eventkind {
        using ContentRecord = void;  // content writes it as a nested object
        std::string name;
        int32_t kid = 0;
        /// The label shown in the editor.
        std::string notes;
    };
    std::vector<Eventkind> EventKindList;

    /// The labels of every record, in list order.
    std::vector<std::string> GetEventkindNotes() const;
    /// The name of the first record with that label; "null" when none has it.
    std::string GetNameByNotes(std::string_view notes) const;
    /// The id of the first record with that label; 0 when none has it.
    int32_t GetKidByNotes(std::string_view notes) const;

private:
    const Eventkind* Find(std::string_view notes) const;
};

/// Registers the setting as a data class: `EventKindList`, a list of `name`, `kid` and `notes`
/// records.
void RegisterSkillEventKindSettingType();

}  // namespace stalwyn::rendering
