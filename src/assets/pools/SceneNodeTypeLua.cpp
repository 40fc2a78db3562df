// SceneNodeType for the scripts: a table of its integer values.
#include "assets/pools/Bindings.h"
#include "assets/pools/SceneNodeType.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

// The names here repeat the ones SceneNodeTypeName returns, and nothing ties the two lists
// together: a new enumerator must be added to this table by hand before scripts can reach it by
// name.
void InstallSceneNodeTypeLua(lua_State* L) {
    lua::LuaEnum<SceneNodeType>(L, "SceneNodeType",
                                {{"Generic", SceneNodeType::Generic},
                                 {"Effect", SceneNodeType::Effect},
                                 {"Hero", SceneNodeType::Hero},
                                 {"Timeline", SceneNodeType::Timeline},
                                 {"Sound", SceneNodeType::Sound},
                                 {"BuffEffect", SceneNodeType::BuffEffect}});
}

}  // namespace stalwyn
