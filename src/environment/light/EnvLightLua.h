#pragma once
// Script binding of the environment-light components.
#include <memory>
#include <string>

struct lua_State;

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::environment {

/// With a non-empty id and a root: the `SceneEnvLightController` of the root's
/// "Light/MixedLight" applies that preset. Nothing otherwise.
void ChangeSceneEnvLight(const std::string& envLightId, const std::shared_ptr<engine::Node>& root);

void InstallEnvLightLua(lua_State* L);

}  // namespace stalwyn::environment
