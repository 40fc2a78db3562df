// Script binding of the resource facade, and of the package handles it hands out. Scripts load
// untyped: the asset arrives as whatever object the package holds.
#include "assets/package/Bindings.h"
#include "assets/package/ResourceLoader.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using ObjectPtr = std::shared_ptr<engine::Object>;
using AssetPtr = std::shared_ptr<pkg::AssetHandle>;
using RawPtr = std::shared_ptr<pkg::RawFileHandle>;
using ScenePtr = std::shared_ptr<pkg::SceneHandle>;
using OperationPtr = std::shared_ptr<pkg::PackageOperation>;

// The instantiation with engine::Object fixes T, so the script gets the object untyped, or null
// when the load failed. The callback and the return value share one handle. If that handle is
// already done, the callback runs before this function returns, so a script cannot count on having
// stored the returned handle by then.
AssetPtr LoadAsync(std::string location, std::function<void(ObjectPtr, AssetPtr)> callback) {
    return ResourceLoader::LoadAssetAsync<engine::Object>(location, std::move(callback));
}

// The id reaches the script twice, as the return value and in the callback. A failed load never
// calls back, so the returned id is the one the script must keep for ReleaseAsset.
int64_t LoadAsyncLegacy(
    std::string bundle, std::string name,
    std::function<void(ObjectPtr, int64_t, std::string, std::string)> callback) {
    return ResourceLoader::LoadAssetAsync<engine::Object>(
        bundle, name,
        [callback = std::move(callback)](ObjectPtr asset, int64_t id, const std::string& b,
                                         const std::string& n) {
            // The lambda itself is never empty, so the facade's own test for a missing callback
            // passes every time. The script's function has to be tested here, because calling an
            // empty std::function throws std::bad_function_call.
            if (callback) callback(std::move(asset), id, b, n);
        });
}

AssetPtr LoadSync(std::string location) {
    return ResourceLoader::LoadAssetSync(location);
}

// Writes the object, or null, into asset and returns an id in both cases. A null asset therefore
// still leaves an id to give back: if the first load after a start fails, the script gets null
// together with id 1.
int64_t LoadSyncLegacy(std::string bundle, std::string name, ObjectPtr& asset) {
    return ResourceLoader::LoadAssetSync<engine::Object>(bundle, name, asset);
}

// The script's callback takes the bytes by value, so it works on its own copy, which stays usable
// after the handle is released. A failed load arrives as an empty vector along with the handle.
RawPtr LoadRawAsync(std::string location,
                    std::function<void(std::vector<uint8_t>, RawPtr)> callback) {
    return ResourceLoader::LoadRawFileAsync(
        location,
        [callback = std::move(callback)](const std::vector<uint8_t>& bytes, RawPtr handle) {
            if (callback) callback(bytes, std::move(handle));
        });
}

ScenePtr LoadScene(std::string location, std::function<void(ScenePtr)> callback,
                   engine::LoadSceneMode mode) {
    return ResourceLoader::LoadSceneAsync(location, std::move(callback), mode);
}

// The two callbacks fire at different times: callback once the load is done, unloadCallback only
// after a later UnLoadSceneAsync with the returned id has finished. The facade keeps the second
// one with the scene entry until then.
int64_t LoadSceneById(
    std::string location, std::string sceneName,
    std::function<void(ScenePtr, int64_t, std::string, std::string, engine::LoadSceneMode)>
        callback,
    std::function<void(OperationPtr, int64_t, std::string, std::string)> unloadCallback,
    engine::LoadSceneMode mode) {
    ResourceLoader::SceneLoadedCallback loaded;
    // Wrapped only when the script passed a function, so a missing callback stays an empty
    // std::function for the facade to see, and the lambda can call without testing again.
    if (callback)
        loaded = [callback = std::move(callback)](ScenePtr h, int64_t id, const std::string& l,
                                                  const std::string& n, engine::LoadSceneMode m) {
            callback(std::move(h), id, l, n, m);
        };
    ResourceLoader::SceneUnloadCallback unloaded;
    if (unloadCallback)
        unloaded = [unloadCallback = std::move(unloadCallback)](
                       OperationPtr op, int64_t id, const std::string& l, const std::string& n) {
            unloadCallback(std::move(op), id, l, n);
        };
    return ResourceLoader::LoadSceneAsync(location, sceneName, std::move(loaded),
                                          std::move(unloaded), mode);
}

// A bundle name too short for its suffix throws std::invalid_argument, which passes through here
// uncaught.
std::string GetPath(std::string bundle, std::string name) {
    return ResourceLoader::GetPath(bundle, name);
}
std::string Normalize(std::string path) {
    return ResourceLoader::PathNormalizeToLower(path);
}

// Handle members, shared by the three handle kinds.
template <class H>
bool IsValid(H* h) {
    return h->IsValid();
}
template <class H>
bool IsDone(H* h) {
    return h->IsDone();
}
template <class H>
float Progress(H* h) {
    return h->Progress();
}
template <class H>
std::string LastError(H* h) {
    return h->LastError();
}
// A script owns the handles it gets from location and raw-file loads and ends its hold with this
// call. Legacy loads are given back by id through ReleaseAsset instead.
template <class H>
void Release(H* h) {
    h->Release();
}
// Scripts see the status as the enum's integer value, so reordering the enumerators would change
// what their comparisons mean.
template <class H>
int Status(H* h) {
    return static_cast<int>(h->Status());
}

// Registers the members common to the handle kinds and returns the class object, so that Install
// can chain the methods only one kind has.
template <class H>
LuaSharedClass<H> HandleClass(lua_State* L, const char* name) {
    LuaSharedClass<H> cls(L, name);
    // The type of cls depends on H, so the template keyword is required; without it the compiler
    // would read the following < as a comparison.
    cls.template Method<&IsValid<H>>("IsValid")
        .template Method<&IsDone<H>>("IsDone")
        .template Method<&Progress<H>>("Progress")
        .template Method<&LastError<H>>("LastError")
        .template Method<&Status<H>>("Status")
        .template Method<&Release<H>>("Release");
    return cls;
}

ObjectPtr AssetObject(pkg::AssetHandle* h) {
    return h->AssetObject();
}
std::vector<uint8_t> RawData(pkg::RawFileHandle* h) {
    return h->GetRawFileData();
}
std::string RawText(pkg::RawFileHandle* h) {
    return h->GetRawFileText();
}
// Starts the unload and returns at once; the script follows the returned operation through its
// IsDone, Status and Error.
OperationPtr UnloadScene(pkg::SceneHandle* h) {
    return h->UnloadAsync();
}
bool OperationDone(pkg::PackageOperation* op) {
    return op->isDone();
}
std::string OperationError(pkg::PackageOperation* op) {
    return op->error();
}
int OperationStatus(pkg::PackageOperation* op) {
    return static_cast<int>(op->status());
}

void Install(lua_State* L) {
    LuaSharedClass<pkg::PackageOperation>(L, "PackageOperation")
        .Method<&OperationDone>("IsDone")
        .Method<&OperationError>("Error")
        .Method<&OperationStatus>("Status");
    HandleClass<pkg::AssetHandle>(L, "AssetHandle").Method<&AssetObject>("AssetObject");
    HandleClass<pkg::RawFileHandle>(L, "RawFileHandle")
        .Method<&RawData>("GetRawFileData")
        .Method<&RawText>("GetRawFileText");
    HandleClass<pkg::SceneHandle>(L, "SceneHandle").Method<&UnloadScene>("UnloadAsync");

    using R = ResourceLoader;
    // The load names carry two functions each where both styles exist, told apart by their
    // arguments: one location string for the handle form, two strings (bundle and name, or
    // location and scene name) for the id form. Shutdown is not bound, so scripts can start the
    // facade but not end it.
    LuaClass<R>(L, "ResourceLoader")
        .Function<&R::Start>("Start")
        .Function<&LoadAsync, &LoadAsyncLegacy>("LoadAssetAsync")
        .Function<&LoadSync, &LoadSyncLegacy>("LoadAssetSync")
        .Function<&R::ReleaseAsset>("ReleaseAsset")
        .Function<&R::LoadRawFileSync>("LoadRawFileSync")
        .Function<&LoadRawAsync>("LoadRawFileAsync")
        .Function<&LoadScene, &LoadSceneById>("LoadSceneAsync")
        .Function<&R::UnLoadSceneAsync>("UnLoadSceneAsync")
        .Function<&R::UpdateSceneAssetHandlerCnt>("UpdateSceneAssetHandlerCnt")
        .Function<&R::GetSceneAssetHandlerCnt>("GetSceneAssetHandlerCnt")
        .Function<&GetPath>("GetPath")
        .Function<&Normalize>("PathNormalizeToLower")
        .Function<&R::IsEditorMode>("IsEditorMode");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Everything above has internal linkage, so this is the one function other code can call to
// register these classes on a Lua state.
void InstallResourceLoaderLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
