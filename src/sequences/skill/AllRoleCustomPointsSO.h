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
    AllRoleCustomPointsSO() : ScriptableObject("AllRoleCustomPointsSO") {}
    std::map<std::string, std::vector<std::string>> allRoleCustomPoints;
};

}  // namespace stalwyn
