#include "sequences/scene/SceneActionBehaviour.h"

#include "sequences/scene/SceneActionController.h"

namespace stalwyn {

std::shared_ptr<SceneActionController> SceneActionBehaviour::ActionController() const {
    auto controller = controller_.lock();
    return engine::IsAlive(controller) ? controller : nullptr;
}

std::vector<SceneActionBehaviour::GroupOption> SceneActionBehaviour::GetGroupIdDropdown() {
    return {{0, "0-失效组"}, {1, "1-默认播放组"}, {5, "5-随技能压黑组"}};
}

}  // namespace stalwyn
