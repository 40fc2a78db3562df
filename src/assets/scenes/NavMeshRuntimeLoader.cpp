/*
 * Each enable starts one coroutine that walks the configured locations one at a time, waiting for
 * a handle to finish before registering its data with the navigation system. Handles and
 * registrations collect in two member lists, and those lists are all that disabling has to undo.
 */
#include "assets/scenes/NavMeshRuntimeLoader.h"

#include "platform/device/Console.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

namespace {

constexpr const char* kPrefix = "[NavMeshRuntimeLoader] ";

}  // namespace

void NavMeshRuntimeLoader::OnEnable() {
    StartCoroutine(LoadAll());
}

engine::Routine NavMeshRuntimeLoader::LoadAll() {
    using engine::Console;
    Console::Log(std::string(kPrefix) + "开始从 AssetPackage 加载 NavMeshData ...");
    // A copy: the list may be edited while the loads wait.
    const std::vector<std::string> locations = navMeshDataLocations;
    for (const std::string& location : locations) {
        if (location.empty()) continue;
        std::shared_ptr<pkg::Package> package = pkg::PackageSystem::GetDefaultPackage();
        std::shared_ptr<pkg::AssetHandle> handle =
            package ? package->LoadAssetAsync(location, 0) : nullptr;
        if (handle) {
            // Held from the start, so that a disable while it loads still lets it go.
            _handhelds.push_back(handle);
            // Loads run in sequence: the next location is not requested until this one finishes. A
            // disable during the wait stops the coroutine here, so nothing below runs for this
            // handle and OnDisable releases it.
            co_await handle->Task();
        }
        auto data = handle ? handle->GetAssetObject<nav::NavMeshData>() : nullptr;
        if (!data) {
            Console::LogError(std::string(kPrefix) + "NavMeshData 加载失败: " + location);
            if (handle) {
                // The failed handle leaves the list before its release, so that OnDisable cannot
                // release it a second time.
                std::erase(_handhelds, handle);
                handle->Release();
            }
            continue;
        }
        Console::Log(std::string(kPrefix) + "NavMeshData 加载成功: " + location);
        _instances.push_back(nav::NavMesh::AddNavMeshData(data));
        Console::Log(std::string(kPrefix) + "NavMeshData 已注册: " + location);
    }
    // Reached even when every entry was skipped or failed. The count comes from the navigation
    // system rather than from _instances, so it can include data registered elsewhere.
    const nav::NavMeshTriangulation triangulation = nav::NavMesh::CalculateTriangulation();
    Console::Log(std::string(kPrefix) + "NavMesh 初始化完成，当前可用 NavMesh：" +
                 std::to_string(triangulation.vertices.size()) + " verts");
}

void NavMeshRuntimeLoader::OnDisable() {
    // The routine would otherwise go on registering after the disable.
    StopAllCoroutines();
    // Registrations come out before the handles to the assets they were made from are released.
    for (const auto& instance : _instances) nav::NavMesh::RemoveNavMeshData(instance);
    _instances.clear();
    for (const auto& handle : _handhelds) handle->Release();
    _handhelds.clear();
}

void RegisterNavMeshRuntimeLoaderType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<NavMeshRuntimeLoader>("NavMeshRuntimeLoader")
            .Base<engine::Component>()
            .Field("navMeshDataLocations", &NavMeshRuntimeLoader::navMeshDataLocations);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn
