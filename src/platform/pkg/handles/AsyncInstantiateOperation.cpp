#include "platform/pkg/handles/AsyncInstantiateOperation.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace stalwyn::pkg {

namespace {

/// The running operations of the running engine, held weakly: an operation nobody keeps is
/// dropped, not run.
struct Running {
    uint64_t generation = 0;
    std::vector<std::weak_ptr<AsyncInstantiateOperation>> operations;
};

Running& TheRunning() {
    static Running running;
    const uint64_t generation = engine::Engine::Get().generation();
    if (running.generation != generation) {
        // A reset engine took the parents and the scene the old operations copied into.
        running.generation = generation;
        running.operations.clear();
    }
    return running;
}

}  // namespace

std::shared_ptr<AsyncInstantiateOperation> AsyncInstantiateOperation::Start(
    std::shared_ptr<const TemplateAsset> templateAsset, int count,
    std::shared_ptr<engine::Node> parent) {
    auto op = std::make_shared<AsyncInstantiateOperation>(std::move(templateAsset), count,
                                                          std::move(parent));
    op->startFrame_ = engine::Time::frameCount();
    TheRunning().operations.push_back(op);
    return op;
}

AsyncInstantiateOperation::AsyncInstantiateOperation(
    std::shared_ptr<const TemplateAsset> templateAsset, int count,
    std::shared_ptr<engine::Node> parent)
    : template_(std::move(templateAsset)),
      count_(count),
      parent_(parent),
      hasParent_(parent != nullptr) {}

AsyncInstantiateOperation::~AsyncInstantiateOperation() = default;

void AsyncInstantiateOperation::TickAll() {
    Running& running = TheRunning();
    if (running.operations.empty()) return;
    const int64_t frame = engine::Time::frameCount();
    // Operations started by a completion in this pass make their first copy next frame.
    const auto snapshot = running.operations;
    for (const auto& weak : snapshot) {
        auto op = weak.lock();
        if (op && op->startFrame_ != frame) op->Tick();
    }
    std::erase_if(TheRunning().operations, [](const std::weak_ptr<AsyncInstantiateOperation>& weak) {
        auto op = weak.lock();
        return !op || op->isDone();
    });
}

void AsyncInstantiateOperation::Cancel() {
    if (isDone()) return;
    canceled_ = true;
    Finish(false);
}

void AsyncInstantiateOperation::Tick() {
    if (isDone()) return;
    if (count_ < 1 || !template_) {
        Finish(false);
        return;
    }
    std::shared_ptr<engine::Node> parent = parent_.lock();
    // A parent destroyed on the way leaves nowhere the caller asked for.
    if (hasParent_ && !engine::IsAlive(parent)) {
        Finish(false);
        return;
    }
    auto copy = template_->InstantiateRoot(parent);
    if (!copy) {
        Finish(false);
        return;
    }
    result_.push_back(std::move(copy));
    setProgress(static_cast<float>(result_.size()) / static_cast<float>(count_));
    if (static_cast<int>(result_.size()) >= count_) Finish(true);
}

void AsyncInstantiateOperation::Finish(bool finished) {
    finished_ = finished;
    // Completion callbacks may drop the last outside reference.
    auto keep = shared_from_this();
    Complete();
}

}  // namespace stalwyn::pkg
