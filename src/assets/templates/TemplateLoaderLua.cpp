// Script binding of TemplateLoader. The overloads are told apart by their arguments: bundle and
// name take two texts, a location one; the multi-copy forms take a count before the callback. The
// names come through the type registry; the load it holds is a run-time field.
#include "assets/templates/Bindings.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/templates/TemplateTypes.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaReflection.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {
namespace {

using NodePtr = std::shared_ptr<engine::Node>;
using T = TemplateLoader;

NodePtr SyncByNames(const std::string& bundle, const std::string& name, NodePtr parent,
                    bool useLocalPosition) {
    return T::LoadAndInstantiateTemplate(bundle, name, parent, useLocalPosition);
}
NodePtr SyncByLocation(const std::string& location, NodePtr parent, bool useLocalPosition) {
    return T::LoadAndInstantiateTemplate(location, parent, useLocalPosition);
}
std::shared_ptr<TemplateAssetHandler> AsyncOne(const std::string& location,
                                               T::LoadCallBack callback) {
    return T::LoadAndInstantiateTemplateAsync(location, std::move(callback));
}
std::shared_ptr<TemplateAssetHandler> AsyncCopies(const std::string& location, int count,
                                                  T::LoadsCallBack callback) {
    return T::LoadAndInstantiateTemplateAsync(location, count, std::move(callback));
}
int64_t AsyncCopiesByNames(const std::string& bundle, const std::string& name, int count,
                           T::LoadsCallBack callback) {
    return T::LoadAndInstantiateTemplateAsync(bundle, name, count, std::move(callback));
}

}  // namespace

void InstallTemplateLoaderLua(lua_State* L) {
    RegisterTemplateTypes();
    lua::LuaReflection::Install(L);
    lua::LuaClass<T>(L, "TemplateLoader")
        .Base<engine::Component>()
        .Function<&SyncByNames, &SyncByLocation>("LoadAndInstantiateTemplate")
        .Function<&AsyncCopiesByNames, &AsyncCopies, &AsyncOne>("LoadAndInstantiateTemplateAsync")
        .Field<&T::loadHandler>("loadHandler")
        .Field<&T::assetHandle>("assetHandle");
}

}  // namespace stalwyn
