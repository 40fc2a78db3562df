#include "sequences/skill/ActionKindSO.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

std::vector<std::string> ActionKindSO::getKindNames() const {
    std::vector<std::string> names;
    names.reserve(actionKinds.size());
    for (const auto& kind : actionKinds) names.push_back(kind.Description);
    return names;
}

std::string ActionKindSO::GetTemp(std::string_view kindStr) const {
    for (const auto& kind : actionKinds)
        if (kind.Description == kindStr) return kind.Content;
    return std::string(kNoTemplate);
}

std::optional<std::string> ActionKindSO::GetKindName(std::string_view kindStr) const {
    for (const auto& kind : actionKinds)
        if (kind.Description == kindStr) return kind.KindName;
    return std::nullopt;
}

void RegisterActionKindSOType() {
    using K = ActionKindSO::ActionKind;
    reflect::Record<K>("ActionKindSO.ActionKind")
        .Field("KindName", &K::KindName)
        .Field("Description", &K::Description)
        .Field("Content", &K::Content);
    reflect::Class<ActionKindSO>("ActionKindSO")
        .Base<engine::ScriptableObject>()
        .Field("actionKinds", &ActionKindSO::actionKinds);
}

}  // namespace stalwyn
