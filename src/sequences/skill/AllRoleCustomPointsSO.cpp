#include "sequences/skill/AllRoleCustomPointsSO.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

std::vector<AllRoleCustomPointsSO::RolePoints> AllRoleCustomPointsSO::Entries() const {
    std::vector<RolePoints> entries;
    entries.reserve(allRoleCustomPoints.size());
    for (const auto& [role, points] : allRoleCustomPoints) entries.push_back({role, points});
    return entries;
}

void AllRoleCustomPointsSO::SetEntries(const std::vector<RolePoints>& entries) {
    allRoleCustomPoints.clear();
    for (const auto& entry : entries) allRoleCustomPoints[entry.Key] = entry.Value;
}

void RegisterAllRoleCustomPointsSOType() {
    using E = AllRoleCustomPointsSO::RolePoints;
    reflect::Record<E>("AllRoleCustomPointsSO.RolePoints").Field("Key", &E::Key).Field("Value", &E::Value);
    reflect::Class<AllRoleCustomPointsSO>("AllRoleCustomPointsSO")
        .Base<engine::ScriptableObject>()
        .Property("allRoleCustomPoints", &AllRoleCustomPointsSO::Entries, &AllRoleCustomPointsSO::SetEntries);
}

}  // namespace stalwyn
