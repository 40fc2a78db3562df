#include "platform/pkg/operations/OperationSystem.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "platform/engine/BackgroundWork.h"

namespace stalwyn::pkg {

namespace {

struct System {
    std::vector<std::shared_ptr<PackageOperation>> running;
    std::vector<std::shared_ptr<PackageOperation>> added;
    int64_t sliceMs = 0;
    bool busy = false;
};

System& Sys() {
    static System s;
    return s;
}

}  // namespace

void OperationSystem::StartOperation(const std::shared_ptr<PackageOperation>& op) {
    if (!op || op->status_ != OperationStatus::None) return;
    op->status_ = OperationStatus::Processing;
    Sys().added.push_back(op);
    op->InternalStart();
}

void OperationSystem::Update() {
    auto& s = Sys();
    if (!s.added.empty()) {
        auto added = std::move(s.added);
        s.added.clear();
        for (auto& op : added) s.running.push_back(std::move(op));
        std::stable_sort(s.running.begin(), s.running.end(), [](const auto& a, const auto& b) {
            return a->priority() > b->priority();
        });
    }
    s.busy = false;
    const auto start = std::chrono::steady_clock::now();
    // The slice is real time, so how much of the work fits in a frame depends on the machine: a
    // frame loop that waits for background work (fixed steps) runs every operation each frame.
    const bool sliced = s.sliceMs > 0 && !engine::BackgroundWork::enabled();
    // Ticking may start operations (they land in `added`) or finish others; work on a copy.
    const auto running = s.running;
    for (const auto& op : running) {
        if (sliced &&
            std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(s.sliceMs)) {
            s.busy = true;
            break;
        }
        if (!op->isDone()) op->InternalUpdate();
    }
    std::erase_if(s.running, [](const auto& op) { return op->isDone(); });
}

void OperationSystem::SetTimeSlice(int64_t milliseconds) {
    Sys().sliceMs = milliseconds;
}
int64_t OperationSystem::timeSlice() {
    return Sys().sliceMs;
}
bool OperationSystem::IsBusy() {
    return Sys().busy;
}
size_t OperationSystem::runningCount() {
    size_t n = 0;
    for (auto& op : Sys().running) n += op->isDone() ? 0 : 1;
    for (auto& op : Sys().added) n += op->isDone() ? 0 : 1;
    return n;
}

void OperationSystem::DestroyAll() {
    auto& s = Sys();
    auto all = std::move(s.running);
    for (auto& op : s.added) all.push_back(op);
    s.running.clear();
    s.added.clear();
    for (auto& op : all) op->Abort();
    s.busy = false;
}

}  // namespace stalwyn::pkg
