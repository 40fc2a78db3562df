/*
 * Translates between the nodes of a story actor and the texts that name them, and sets up a
 * model's unit camera behaviour. The two reserved names are tested before any path lookup, so a
 * text made from the camera or the root leads back to that node. The main camera is asked for on
 * each call and nothing is kept between calls, so a result follows whichever camera is the main
 * one at that moment.
 */
#include "sequences/story/StoryToolsUtils.h"

#include "core/runtime/TransfomrFindTool.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn {

namespace {
constexpr std::string_view kMainCameraPoint = "MainCameraPoint";
constexpr std::string_view kRoot = "Root";

engine::Node* MainCameraNode() {
    const auto camera = engine::Camera::main();
    return camera ? camera->node() : nullptr;
}
}  // namespace

std::string StoryToolsUtils::GetBoneName(const engine::Node* attachPoint, std::string_view presetPoint) {
    if (presetPoint == kMainCameraPoint) return std::string(kMainCameraPoint);
    if (attachPoint != nullptr) return attachPoint->name();
    return std::string(presetPoint);
}

std::shared_ptr<engine::Node> StoryToolsUtils::GetBonePath2Transform(std::string_view bonePath, const engine::Node* root) {
    if (bonePath == kMainCameraPoint) {
        engine::Node* camera = MainCameraNode();
        return camera ? camera->shared() : nullptr;
    }
    if (root == nullptr) return nullptr;
    if (bonePath == kRoot) return const_cast<engine::Node*>(root)->shared();
    return root->Find(bonePath);
}

std::string StoryToolsUtils::GetTransform2BonePath(const engine::Node* bone, const engine::Node* root) {
    // Without a main camera MainCameraNode() is null, so the null test keeps a missing bone from
    // being named as the camera.
    if (bone != nullptr && bone == MainCameraNode()) return std::string(kMainCameraPoint);
    if (bone == root) return std::string(kRoot);
    return TransfomrFindTool::GetFullPath(bone, root);
}

bool StoryToolsUtils::IsChildOf(const engine::Node* parent, const engine::Node* child) {
    if (parent == nullptr || child == nullptr) return false;
    // The walk starts at child itself, so a node counts as its own child.
    for (const engine::Node* at = child; at != nullptr; at = at->parent()) {
        if (at == parent) return true;
    }
    return false;
}

void StoryToolsUtils::AddCameraBehavior(engine::Node* model) {
    if (model == nullptr) return;
    auto behaviour = model->GetComponent<UnitCameraBehaviour>();
    // A behaviour already on the model is reused, so a repeated call adds no second one.
    if (!behaviour) behaviour = model->AddComponent<UnitCameraBehaviour>();
    behaviour->setEnabled(true);
    behaviour->InitSkillPoint(0, 0, 0, 0, 180, 0);
}

}  // namespace stalwyn
