#pragma once
// Placement options of one effect instance: offsets, scale, follow and fixed flags, the unit it
// belongs to and the mirror side. The editor host places preview instances by them and the game's
// scripts place theirs from the exported fields. OnChange is the editor's value-changed
// notification, which markers subscribe to; it is not part of the saved data.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn {

namespace engine {
class Node;
}

/// A list of parameterless listeners keyed by subscriber: a subscriber holds at most what it
/// added, and removing it drops all of its listeners.
class SkillAction {
public:
    void Add(const void* owner, std::function<void()> listener) {
        listeners_.emplace_back(owner, std::move(listener));
    }
    void Remove(const void* owner) {
        std::erase_if(listeners_, [owner](const auto& entry) { return entry.first == owner; });
    }
    size_t size() const { return listeners_.size(); }
    size_t CountOf(const void* owner) const {
        size_t n = 0;
        for (const auto& entry : listeners_) n += entry.first == owner ? 1 : 0;
        return n;
    }
    /// Raises a copy of the list, so a listener may add or remove while it runs.
    void Invoke() const {
        const auto listeners = listeners_;
        for (const auto& entry : listeners)
            if (entry.second) entry.second();
    }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<const void*, std::function<void()>>> listeners_;
};

enum class MirrorViewEnum { None = 0, Left = 1, Right = 2 };

struct ParticleParams {
    using ContentRecord = void;  // content writes it as a nested object
    Vector3 offset{0.0f};
    /// Euler degrees.
    Vector3 rotOffset{0.0f};
    Vector3 scale{1.0f};
    bool useEnemyPos = false;
    bool fixedPosition = false;
    bool fixedRotation = false;
    bool isfullyFollow = false;
    bool isIgnorePointRot = false;
    bool isFollowCamera = false;
    std::shared_ptr<engine::Node> unit;
    MirrorViewEnum mirrorView = MirrorViewEnum::None;
    SkillAction OnChange;

    /// The inspector's value-changed notification: raises OnChange.
    void Change() const { OnChange.Invoke(); }
    /// True when the instance follows its unit: no fixed position, fixed rotation or full follow.
    bool IsFollowUnit() const { return !fixedPosition && !fixedRotation && !isfullyFollow; }
};

}  // namespace stalwyn
