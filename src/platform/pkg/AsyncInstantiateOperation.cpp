/*
 * Instantiates a template a given number of times, one copy per run of a Packages-phase hook, so
 * the work is spread out. Start registers the hook, which calls Tick until the count is reached, a
 * step fails or Cancel is called. All of these end in Finish, which removes the hook before
 * completing the operation.
 */
#include "platform/pkg/AsyncInstantiateOperation.h"

#include <utility>

namespace stalwyn::pkg {

std::shared_ptr<AsyncInstantiateOperation> AsyncInstantiateOperation::Start(
    std::shared_ptr<const TemplateAsset> templateAsset, int count,
    std::shared_ptr<engine::Node> parent) {
    auto op = std::make_shared<AsyncInstantiateOperation>(std::move(templateAsset), count,
                                                          std::move(parent));
    // The hook holds the operation only weakly: an operation nobody keeps is dropped, not run.
    std::weak_ptr<AsyncInstantiateOperation> weak = op;
    op->hook_ = engine::Engine::Get().AddHook(engine::FramePhase::Packages, [weak] {
        if (auto self = weak.lock()) self->Tick();
    });
    op->hooked_ = true;
    return op;
}

// hasParent_ is recorded because an empty weak pointer cannot tell a parent that was destroyed
// from one that was never given.
AsyncInstantiateOperation::AsyncInstantiateOperation(
    std::shared_ptr<const TemplateAsset> templateAsset, int count,
    std::shared_ptr<engine::Node> parent)
    : template_(std::move(templateAsset)),
      count_(count),
      parent_(parent),
      hasParent_(parent != nullptr) {}

AsyncInstantiateOperation::~AsyncInstantiateOperation() {
    // Only an operation dropped before finishing still has its hook here.
    if (hooked_) engine::Engine::Get().RemoveHook(hook_);
}

void AsyncInstantiateOperation::Cancel() {
    if (isDone()) return;
    // Set before Finish so that completion callbacks already see it.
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
    // The check on count_ above rules out dividing by zero; one copy of four gives 0.25.
    setProgress(static_cast<float>(result_.size()) / static_cast<float>(count_));
    if (static_cast<int>(result_.size()) >= count_) Finish(true);
}

void AsyncInstantiateOperation::Finish(bool finished) {
    finished_ = finished;
    if (hooked_) {
        hooked_ = false;
        engine::Engine::Get().RemoveHook(hook_);
    }
    // Completion callbacks may drop the last outside reference.
    auto keep = shared_from_this();
    Complete();
}

}  // namespace stalwyn::pkg
