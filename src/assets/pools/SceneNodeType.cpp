/*
 * Maps a SceneNodeType to text through a switch without a default; a value that matches no case,
 * such as 9, falls out of the switch and comes back as "9".
 */
#include "assets/pools/SceneNodeType.h"

namespace stalwyn {

std::string SceneNodeTypeName(SceneNodeType type) {
    switch (type) {
        case SceneNodeType::Generic:
            return "Generic";
        case SceneNodeType::Effect:
            return "Effect";
        case SceneNodeType::Hero:
            return "Hero";
        case SceneNodeType::Timeline:
            return "Timeline";
        case SceneNodeType::Sound:
            return "Sound";
        case SceneNodeType::BuffEffect:
            return "BuffEffect";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace stalwyn
