// Script binding of the template and particle library; the character layer adds the
// character-effect members to the same class.
#include "assets/templates/TemplateAssetHandler.h"
#include "assets/sceneobjects/DodgePlayComponent.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/TemplateStaticFunctions.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

using F = TemplateStaticFunctions;
using N = F::NodePtr;

// These wrappers give each getParticle overload a name of its own, because the address of an
// overloaded member is ambiguous as a template argument.
N ByName(const std::string& ab, const std::string& name) { return F::getParticle(ab, name); }
N ByPath(const std::string& path) { return F::getParticle(path); }
// Takes the effect type as a plain integer, the form a script can pass; the int overload casts it
// to EffectType without a range check.
N ByType(const std::string& ab, const std::string& name, int type) {
    return F::getParticle(ab, name, type);
}
// The two asynchronous forms return different things: this one a request id, AsyncByPath a handler
// that the script must hold until the load completes.
int64_t AsyncByName(const std::string& ab, const std::string& name,
                    F::GetParticleAsyncCallback callback) {
    return F::getParticleAsync(ab, name, std::move(callback));
}
std::shared_ptr<TemplateAssetHandler> AsyncByPath(const std::string& path,
                                                  F::GetParticleAsyncCallback callback) {
    return F::getParticleAsync(path, std::move(callback));
}

// A default argument is not part of a function's type, so the one-argument call needs its own
// function to be reachable from scripts.
void Mirror(N par) { F::SetMirrorParticle(par); }
void MirrorAs(N par, bool isMirror) { F::SetMirrorParticle(par, isMirror); }

// Several functions under one name form an overload set whose members differ in argument count:
// getParticle takes three, two or one, getParticleAsync three or two. Keep the counts distinct
// when adding a form.
void Install(lua_State* L) {
    LuaClass<TemplateStaticFunctions>(L, "TemplateStaticFunctions")
        .Function<&ByType, &ByName, &ByPath>("getParticle")
        .Function<&AsyncByName, &AsyncByPath>("getParticleAsync")
        .Function<&F::setParticleEndAction>("setParticleEndAction")
        .Function<&MirrorAs, &Mirror>("SetMirrorParticle")
        .Function<&F::PlayAllParticle>("PlayAllParticle")
        .Function<&F::StopAllParticle>("StopAllParticle")
        .Function<&F::GetBoxCollider>("GetBoxCollider")
        .Function<&F::SetBoxCollider>("SetBoxCollider")
        .Function<&F::SetTrigger>("SetTrigger")
        .Function<&F::AddDodgePlayComponent>("AddDodgePlayComponent");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallTemplateStaticFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
