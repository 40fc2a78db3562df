#pragma once
// Base of the package system's asynchronous work: initialisation, version and manifest requests,
// loads, unloads, cache clearing, downloads and game-defined operations. The OperationSystem
// starts and ticks operations on the main thread once per frame; every completion callback runs
// there too.
//
// Awaiting: a routine can `co_await op->Task()`, or poll isDone(). Completion handlers added with
// AddCompleted run once when the operation finishes, or at once when it already has.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/pkg/operations/OperationStatus.h"

namespace stalwyn::pkg {

class PackageOperation : public std::enable_shared_from_this<PackageOperation> {
public:
    using Completed = std::function<void(PackageOperation&)>;
    using CompletedId = uint64_t;

    virtual ~PackageOperation() = default;
    PackageOperation(const PackageOperation&) = delete;
    PackageOperation& operator=(const PackageOperation&) = delete;

    OperationStatus status() const { return status_; }
    /// Why the operation failed; empty otherwise.
    const std::string& error() const { return error_; }
    bool isDone() const {
        return status_ == OperationStatus::Succeed || status_ == OperationStatus::Failed;
    }
    float progress() const { return isDone() ? 1.0f : progress_; }

    /// Higher priorities are ticked first within a frame.
    uint32_t priority() const { return priority_; }
    void setPriority(uint32_t priority) { priority_ = priority; }

    /// Runs `handler` once on completion (at once when already done). Returns an id for
    /// RemoveCompleted; handlers may remove themselves or others while completion runs.
    CompletedId AddCompleted(Completed handler);
    void RemoveCompleted(CompletedId id);

    /// An engine operation completed together with this one, for routines.
    std::shared_ptr<engine::AsyncOperation> Task();

    /// Stops a running operation: it fails with "aborted" (the subclass cleans up first).
    void Abort();

protected:
    PackageOperation() = default;

    virtual void InternalStart() {}
    virtual void InternalUpdate() {}
    virtual void InternalAbort() {}

    /// Ends the operation with Succeed or Failed and raises the completion handlers; later calls
    /// are ignored.
    void Finish(OperationStatus status, std::string error = {});
    void Succeed() { Finish(OperationStatus::Succeed); }
    void Fail(std::string error) { Finish(OperationStatus::Failed, std::move(error)); }
    void SetProgress(float progress) { progress_ = progress; }

private:
    friend class OperationSystem;
    struct Handler {
        CompletedId id;
        Completed fn;
        bool removed = false;
    };

    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    float progress_ = 0.0f;
    uint32_t priority_ = 0;
    CompletedId nextHandler_ = 1;
    std::vector<std::shared_ptr<Handler>> handlers_;
    std::shared_ptr<engine::CompletionSource<bool>> task_;
};

}  // namespace stalwyn::pkg
