/*
 * Holds what scene actions share: the lookup of their controller, the group choices offered to
 * authors and the registration of GroupIds.
 */
#include "sequences/scene/SceneActionBehaviour.h"

#include "platform/reflect/ClassBuilder.h"
#include "sequences/scene/SceneActionController.h"

namespace stalwyn {

// The link is weak, so an action does not keep its controller alive; a controller that still
// exists but is no longer alive also counts as none.
std::shared_ptr<SceneActionController> SceneActionBehaviour::ActionController() const {
    auto controller = controller_.lock();
    return engine::IsAlive(controller) ? controller : nullptr;
}

std::vector<SceneActionBehaviour::GroupOption> SceneActionBehaviour::GetGroupIdDropdown() {
    return {{0, "0-失效组"}, {1, "1-默认播放组"}, {5, "5-随技能压黑组"}};
}

void RegisterSceneActionBehaviourType() {
    reflect::Class<SceneActionBehaviour>("SceneActionBehaviour")
        .Base<engine::Component>()
        .Field("GroupIds", &SceneActionBehaviour::GroupIds);
}

}  // namespace stalwyn
