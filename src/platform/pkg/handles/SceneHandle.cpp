/*
 * Unloads a scene through a queued operation instead of inside the caller's call. UnloadAsync
 * starts an operation that shares ownership of the handle and the load, so both outlive the
 * caller's references until it ends. Its updates wait for the load to finish, then take the scene
 * out of the engine before destroying the load and releasing the handle.
 */
#include "platform/pkg/handles/SceneHandle.h"

#include "platform/pkg/operations/OperationSystem.h"

namespace stalwyn::pkg {

namespace {

class UnloadSceneOperation final : public PackageOperation {
public:
    UnloadSceneOperation(std::shared_ptr<SceneHandle> handle, std::shared_ptr<SceneLoad> load)
        : handle_(std::move(handle)), load_(std::move(load)) {}

protected:
    // Unloading waits for the next frame, as engine scene unloads do.
    void InternalUpdate() override {
        if (!load_->isDone()) return;  // a scene still loading is unloaded once it is in
        if (load_->status() != OperationStatus::Succeed) {
            Fail(load_->location() + ": the scene did not load: " + load_->error());
            return;
        }
        std::string error;
        // A refusal returns before the load is destroyed, so the handle keeps its share and the
        // unload can be tried again.
        if (!load_->UnloadScene(error)) {
            Fail(error);
            return;
        }
        load_->Destroy();
        if (handle_) handle_->Release();
        Succeed();
    }

private:
    std::shared_ptr<SceneHandle> handle_;
    std::shared_ptr<SceneLoad> load_;
};

}  // namespace

SceneHandle::SceneHandle(std::shared_ptr<SceneLoad> load) : HandleBase(std::move(load)) {}

engine::Scene* SceneHandle::SceneObject() const {
    if (!IsValid()) return nullptr;
    return scene().scene();
}

std::shared_ptr<PackageOperation> SceneHandle::UnloadAsync() {
    auto self = std::static_pointer_cast<SceneHandle>(shared_from_this());
    auto op =
        std::make_shared<UnloadSceneOperation>(self, std::static_pointer_cast<SceneLoad>(load()));
    OperationSystem::StartOperation(op);
    return op;
}

}  // namespace stalwyn::pkg
