/*
 * Brings an operation to its single end and tells whoever waits for it. Finish is where a final
 * status gets set; Abort reaches it through Fail, and the handlers run before the task completes.
 * AddCompleted and Task both allow for an operation that is already done, so late callers are
 * answered at once.
 */
#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::pkg {

const char* OperationStatusName(OperationStatus status) {
    switch (status) {
        case OperationStatus::None:
            return "None";
        case OperationStatus::Processing:
            return "Processing";
        case OperationStatus::Succeed:
            return "Succeed";
        case OperationStatus::Failed:
            return "Failed";
    }
    return "None";
}

PackageOperation::CompletedId PackageOperation::AddCompleted(Completed handler) {
    if (!handler) return 0;
    const CompletedId id = nextHandler_++;
    if (isDone()) {
        handler(*this);
        return id;
    }
    handlers_.push_back(std::make_shared<Handler>(Handler{id, std::move(handler)}));
    return id;
}

void PackageOperation::RemoveCompleted(CompletedId id) {
    // Finish walks a copy of the list that shares these entries, so the flag still stops a handler
    // erased here.
    for (auto& h : handlers_)
        if (h->id == id) h->removed = true;
    std::erase_if(handlers_, [id](const auto& h) { return h->id == id; });
}

std::shared_ptr<engine::AsyncOperation> PackageOperation::Task() {
    if (!task_) {
        task_ = std::make_shared<engine::CompletionSource<bool>>();
        if (isDone()) task_->SetResult(status_ == OperationStatus::Succeed);
    }
    return task_;
}

void PackageOperation::Abort() {
    if (isDone()) return;
    InternalAbort();
    Fail("aborted");
}

void PackageOperation::Finish(OperationStatus status, std::string error) {
    if (isDone()) return;
    // None or Processing passed in counts as failure too, so isDone() holds afterwards.
    if (status != OperationStatus::Succeed) status = OperationStatus::Failed;
    // A handler may drop the last owner of this operation.
    auto keep = weak_from_this().lock();
    // Set before the handlers run: a nested Finish or Abort then returns at once.
    status_ = status;
    error_ = status == OperationStatus::Failed ? std::move(error) : std::string();
    progress_ = 1.0f;
    // The list stays in place while it runs, so a handler can still remove a later one.
    const auto handlers = handlers_;
    for (const auto& h : handlers) {
        if (h->removed) continue;
        h->fn(*this);
    }
    handlers_.clear();
    if (task_) task_->SetResult(status_ == OperationStatus::Succeed);
}

}  // namespace stalwyn::pkg
