#include "lua/LuaStaticFunctions.h"

#include "rendering/ObjectRenderCacheInfo.h"

namespace stalwyn {

void LuaStaticFunctions::SetSceneNodeLayer(const std::shared_ptr<engine::Node>& node, int layer) {
    ObjectRenderCacheInfo::SetSceneNodeLayer(node, layer, kTag);
}

}  // namespace stalwyn
