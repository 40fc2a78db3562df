#pragma once
// The roles a dialogue's slots can hold: display name, name text id, the story unit it stands
// for and where its shoulder point sits.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

struct DialogueRoleItem {
    using ContentRecord = void;  // content writes it as a nested object
    int roleId = 0;
    std::string displayName;
    std::string nameLangId;
    int bindStoryUnitId = 0;
    Vector3 shoulderPointPos{0.0f};
    Vector3 shoulderPointRot{0.0f};
};

class DialogueRoleDatabase : public engine::ScriptableObject {
public:
    DialogueRoleDatabase() : ScriptableObject("DialogueRoleDatabase") {}

    std::optional<std::vector<DialogueRoleItem>> roles{std::vector<DialogueRoleItem>{}};

    void EnsureData() {
        if (!roles) roles.emplace();
    }
};

/// Registers the role table as a data class with its role records.
void RegisterDialogueRoleDatabaseType();

}  // namespace stalwyn
