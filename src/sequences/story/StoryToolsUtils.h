#pragma once
// Bone paths of story actors as the story editor stores them: "MainCameraPoint" stands for the
// engine's main camera, "Root" for the actor's root, anything else is a path below the root.
#include <memory>
#include <string>
#include <string_view>

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

class StoryToolsUtils {
public:
    static std::string GetBoneName(const engine::Node* attachPoint, std::string_view presetPoint);
    static std::shared_ptr<engine::Node> GetBonePath2Transform(std::string_view bonePath, const engine::Node* root);
    static std::string GetTransform2BonePath(const engine::Node* bone, const engine::Node* root);
    /// True when child is parent or lies below it; false when either is missing.
    static bool IsChildOf(const engine::Node* parent, const engine::Node* child);
    /// Gives the model its unit camera behaviour (enabled) with the skill point at the model's
    /// origin, turned half round.
    static void AddCameraBehavior(engine::Node* model);
};

}  // namespace stalwyn
