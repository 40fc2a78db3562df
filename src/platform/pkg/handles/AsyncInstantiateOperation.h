#pragma once
// Instancing of a template spread over frames: one copy per frame, in the package phase (from the frame after Start), so a
// large batch does not stall a single frame. Copies become roots of the active scene (or
// children of `parent`).
//
//   auto op = AsyncInstantiateOperation::Start(templateAsset, 5);
//   op->OnCompleted([op] { if (op->finished()) Use(op->Result()); });
//
// The operation completes once: finished() when every copy was made; not finished when it was
// canceled, when the template was unloaded on the way or when fewer than one copy was asked for.
// Result() then holds whatever copies were made before it stopped; they are the owner's to keep
// or destroy. Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn::pkg {

class AsyncInstantiateOperation final
    : public engine::AsyncOperation,
      public std::enable_shared_from_this<AsyncInstantiateOperation> {
public:
    static std::shared_ptr<AsyncInstantiateOperation> Start(
        std::shared_ptr<const TemplateAsset> templateAsset, int count,
        std::shared_ptr<engine::Node> parent = nullptr);
    ~AsyncInstantiateOperation() override;

    /// Stops making copies and completes at once (inside the call); nothing once done.
    void Cancel();

    bool finished() const { return finished_; }
    bool canceled() const { return canceled_; }
    const std::vector<std::shared_ptr<engine::Node>>& Result() const { return result_; }

    /// The package library's tick: one copy for each running operation started before this frame.
    static void TickAll();

    /// Use Start.
    AsyncInstantiateOperation(std::shared_ptr<const TemplateAsset> templateAsset, int count,
                              std::shared_ptr<engine::Node> parent);

private:
    void Tick();
    void Finish(bool finished);

    std::shared_ptr<const TemplateAsset> template_;
    int count_;
    std::weak_ptr<engine::Node> parent_;
    bool hasParent_;
    std::vector<std::shared_ptr<engine::Node>> result_;
    bool finished_ = false;
    bool canceled_ = false;
    int64_t startFrame_ = 0;
};

}  // namespace stalwyn::pkg
