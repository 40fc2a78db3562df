#pragma once
// Per role, the custom attach point names the skill editor offers beside the model points.
// Authoring data: nothing in the client reads it.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class AllRoleCustomPointsSO : public engine::ScriptableObject {
public:
    /// One entry of the dictionary as content writes it.
    struct RolePoints {
        using ContentRecord = void;  // content writes it as a nested object
        std::string Key;
        std::vector<std::string> Value;
    };

    AllRoleCustomPointsSO() : ScriptableObject("AllRoleCustomPointsSO") {}
    std::map<std::string, std::vector<std::string>> allRoleCustomPoints;

    /// The dictionary as a list of entries in key order; setting it replaces the dictionary, a
    /// later entry of the same role winning.
    std::vector<RolePoints> Entries() const;
    void SetEntries(const std::vector<RolePoints>& entries);
};

/// Registers the table as a data class: `allRoleCustomPoints`, a list of {"Key": role name,
/// "Value": [point names]} entries.
void RegisterAllRoleCustomPointsSOType();

}  // namespace stalwyn
