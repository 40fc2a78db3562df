#pragma once
// What asset, raw-file and scene handles share. A handle is the caller's share of a load: it stays
// valid until it is released (or dropped) or its load is unloaded; a load that failed still has
// a valid handle, with LastError telling why. Completion handlers run on the main thread, at once
// when the handle is already done. Dropping the last reference to a handle releases it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/pkg/handles/AssetLoad.h"

namespace stalwyn::pkg {

class HandleBase : public std::enable_shared_from_this<HandleBase> {
public:
    using CompletedId = PackageOperation::CompletedId;

    virtual ~HandleBase();
    HandleBase(const HandleBase&) = delete;
    HandleBase& operator=(const HandleBase&) = delete;

    /// Refers to a live load: not released, not unloaded.
    bool IsValid() const { return !released_ && !load_->destroyed(); }
    /// The load has finished (succeeded or failed); stays true after a release.
    bool IsDone() const { return load_->isDone(); }
    OperationStatus Status() const { return load_->status(); }
    float Progress() const { return load_->progress(); }
    /// Why the load failed or why the handle is no longer valid; empty otherwise.
    std::string LastError() const;
    const std::string& location() const { return load_->location(); }

    /// Gives the caller's share back; later calls do nothing.
    void Release();
    /// For routines: `co_await handle->Task()`.
    std::shared_ptr<engine::AsyncOperation> Task() { return load_->Task(); }

    void RemoveCompleted(CompletedId id) { load_->RemoveCompleted(id); }

protected:
    explicit HandleBase(std::shared_ptr<AssetLoad> load);
    /// Adds a handler called with this handle; it is skipped once the handle is gone.
    template <class Self>
    CompletedId AddCompletedAs(std::function<void(Self&)> handler) {
        if (!handler) return 0;
        std::weak_ptr<HandleBase> weak = weak_from_this();
        return load_->AddCompleted([weak, handler = std::move(handler)](PackageOperation&) {
            if (auto self = weak.lock()) handler(static_cast<Self&>(*self));
        });
    }
    const std::shared_ptr<AssetLoad>& load() const { return load_; }

private:
    friend class Package;
    /// Readies a handle no caller holds any longer for its next caller: one its last caller
    /// released takes its share of the load again.
    void Reclaim();

    std::shared_ptr<AssetLoad> load_;
    bool released_ = false;
};

}  // namespace stalwyn::pkg
