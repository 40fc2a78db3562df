#pragma once
// The table of action kinds a hit marker's scripted actions choose from: each kind has a key, the
// description authors see, and a Lua code template. The editor host assigns the instance.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class ActionKindSO : public engine::ScriptableObject {
public:
    struct ActionKind {
        using ContentRecord = void;  // content writes it as a nested object
        std::string KindName;
        std::string Description;
        std::string Content;
    };

    /// What GetTemp gives for a description no kind carries.
    static constexpr std::string_view kNoTemplate = "未正确查询到模板";

    ActionKindSO() : ScriptableObject("ActionKindSO") {}

    /// The host's instance; null until it assigns one (held by the host, seen weakly here).
    static std::shared_ptr<ActionKindSO> Instance() { return instance.lock(); }
    static inline std::weak_ptr<ActionKindSO> instance;

    std::vector<ActionKind> actionKinds;

    std::vector<std::string> getKindNames() const;
    /// The template of the first kind with that description, else kNoTemplate.
    std::string GetTemp(std::string_view kindStr) const;
    /// The key of the first kind with that description, else none.
    std::optional<std::string> GetKindName(std::string_view kindStr) const;
};

/// Registers the table as a data class: `actionKinds`, a list of `KindName`, `Description` and
/// `Content` records.
void RegisterActionKindSOType();

}  // namespace stalwyn
