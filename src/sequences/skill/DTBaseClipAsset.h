#pragma once
// Base of skill clip assets whose behaviour is a DTBaseBehaviour T. Creating the playable collects
// the clip's exposed references by field name (the concrete clip lists its own, first name wins)
// and remembers the director, so the behaviour can later resolve a reference by that name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/timeline/PlayableDirector.h"
#include "sequences/skill/DTBaseBehaviour.h"

namespace stalwyn {

namespace skill_detail {
/// The engine info lines of reference collection and lookup.
void LogFoundReference(std::string_view field, const engine::ExposedReference& value);
void LogResolveReference(std::string_view field, const engine::ExposedReference& value);
}  // namespace skill_detail

template <class T>
class DTBaseClipAsset : public engine::PlayableAsset {
    static_assert(std::is_base_of_v<DTBaseBehaviour, T> && std::is_default_constructible_v<T>);

public:
    using ExposedField = std::pair<std::string, const engine::ExposedReference*>;

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* /*owner*/) override {
        for (const auto& [name, value] : ExposedFields()) {
            if (value == nullptr || _dict.contains(name)) continue;
            _dict.emplace(name, *value);
            skill_detail::LogFoundReference(name, *value);
        }
        _graph = std::static_pointer_cast<engine::PlayableDirector>(director.shared_from_this());
        return DTBaseBehaviour::CreatePlayable<T>(this);
    }

    /// The reference collected under `field`, resolved against the director of the last built
    /// graph; null when no reference of that name was collected, the director is gone, or the
    /// object is no U.
    template <class U = engine::Object>
    std::shared_ptr<U> GetValue(const std::string& field) const {
        const auto found = _dict.find(field);
        if (found == _dict.end()) return nullptr;
        skill_detail::LogResolveReference(field, found->second);
        auto director = _graph.lock();
        if (!engine::IsAlive(director)) return nullptr;
        return std::dynamic_pointer_cast<U>(found->second.Resolve(*director));
    }

    const std::map<std::string, engine::ExposedReference>& collectedReferences() const { return _dict; }

protected:
    /// The exposed-reference fields the concrete clip declares itself, by field name.
    virtual std::vector<ExposedField> ExposedFields() const { return {}; }

private:
    std::weak_ptr<engine::PlayableDirector> _graph;
    std::map<std::string, engine::ExposedReference> _dict;
};

}  // namespace stalwyn
