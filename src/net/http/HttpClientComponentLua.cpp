// Script binding of HttpClientComponent.
#include "net/http/HttpClientComponent.h"
#include "net/http/HttpRequestHandleLua.h"
#include "net/RegisterNetLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

std::shared_ptr<HttpClientComponent> GetCurrent() {
    return HttpClientComponent::m_httpClientComponent;
}

void SetCurrent(std::shared_ptr<HttpClientComponent> component) {
    HttpClientComponent::m_httpClientComponent = std::move(component);
}

void Install(lua_State* L) {
    LuaClass<HttpClientComponent>(L, "HttpClientComponent")
        .Base<engine::Component>()
        .Function<&HttpClientComponent::CreateHttpComponent>("CreateHttpComponent")
        .Property<&GetCurrent, &SetCurrent>("m_httpClientComponent")
        .Method<&HttpClientComponent::SetResponseCallback>("SetResponseCallback")
        .Method<&HttpClientComponent::HttpPostRequestAsync>("HttpPostRequestAsync")
        .Method<&HttpClientComponent::HttpComponentPostRequestAsync>(
            "HttpComponentPostRequestAsync")
        .Method<&HttpClientComponent::OnDestroy>("OnDestroy");
}
}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallHttpClientComponentLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
