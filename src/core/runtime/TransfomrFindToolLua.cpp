// The node-tree searches for the scripts: as functions of TransfomrFindTool and as methods of the
// nodes themselves (a node is also its transform), node:GetFullPath(), node:DeepFindChild("a").
#include "core/runtime/Bindings.h"
#include "core/runtime/TransfomrFindTool.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

using engine::Node;

std::shared_ptr<Node> DeepFindChild(const Node* transform, std::string_view name) {
    return TransfomrFindTool::DeepFindChild(transform, name);
}

}  // namespace

void InstallTransfomrFindToolLua(lua_State* L) {
    lua::LuaClass<TransfomrFindTool>(L, "TransfomrFindTool")
        .Function<&DeepFindChild>("DeepFindChild")
        .Function<&TransfomrFindTool::IsDeepChild>("IsDeepChild")
        .Function<&TransfomrFindTool::GetFullPath>("GetFullPath");
    lua::AddObjectMethod<&DeepFindChild>(L, "Node", "DeepFindChild");
    lua::AddObjectMethod<&TransfomrFindTool::IsDeepChild>(L, "Node", "IsDeepChild");
    lua::AddObjectMethod<&TransfomrFindTool::GetFullPath>(L, "Node", "GetFullPath");
}

}  // namespace stalwyn
