#include "assets/patch/PatchAttempt.h"

#include <utility>

#include "assets/patch/PatchOperation.h"
#include "core/log/Log.h"
#include "platform/engine/Component.h"

namespace stalwyn {

PatchAttempt::Live PatchAttempt::Begin() {
    Cancel();
    live_ = std::make_shared<bool>(true);
    return live_;
}

bool PatchAttempt::Run(engine::Routine routine, const std::string& tag) {
    engine::Component* host = PatchOperation::RoutineHost();
    if (host == nullptr || !host->IsAlive()) {
        Log::LogError(tag, "no entry component to run the patch step on");
        return false;
    }
    // The routine runs at once up to its first wait, and what it does there may already have
    // cancelled or replaced this attempt; its handle must then not overwrite the newer one.
    const auto live = live_;
    const engine::RoutineHandle handle = host->StartCoroutine(std::move(routine));
    if (!live || live_ != live || !*live) {
        host->StopCoroutine(handle);
        return false;
    }
    host_ = host->weak_from_this();
    routine_ = handle;
    return routine_.valid();
}

void PatchAttempt::Hold(std::shared_ptr<pkg::PackageOperation> operation) {
    operation_ = std::move(operation);
}

void PatchAttempt::Cancel() {
    if (live_) *live_ = false;
    live_.reset();
    if (routine_.valid()) {
        if (auto host = host_.lock())
            static_cast<engine::Component*>(host.get())->StopCoroutine(routine_);
        routine_ = {};
    }
    host_.reset();
    // Aborting runs the operation's completion handlers; take it out first so that a handler
    // reaching back here finds nothing left to cancel.
    if (auto operation = std::exchange(operation_, nullptr)) operation->Abort();
}

}  // namespace stalwyn
