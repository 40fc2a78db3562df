#pragma once
// An operation whose work is one function run on each tick until it ends the operation: the
// package's own short operations (initialisation, version and manifest requests, unloads, cache
// clearing) are written this way. The first tick comes with the frame after the start, so
// callers always see these operations complete through the frame loop.
#include <functional>
#include <memory>
#include <string>

#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::pkg {

class StepOperation : public PackageOperation {
public:
    using Step = std::function<void(StepOperation&)>;

    explicit StepOperation(Step step) : step_(std::make_shared<Step>(std::move(step))) {}

    void Finished(bool ok, std::string error = {}) {
        if (ok)
            Succeed();
        else
            Fail(std::move(error));
    }
    void Progress(float p) { SetProgress(p); }

protected:
    void InternalUpdate() override {
        // Shared, so the step keeps the state it captured from tick to tick, and stays alive
        // while it runs even when it ends or aborts the operation.
        auto step = step_;
        if (!step) return;
        (*step)(*this);
        if (isDone()) step_.reset();
    }
    void InternalAbort() override { step_.reset(); }

private:
    std::shared_ptr<Step> step_;
};

/// The result of Package::RequestPackageVersionAsync.
class RequestPackageVersionOperation final : public StepOperation {
public:
    using StepOperation::StepOperation;
    /// The newest version on the host, once succeeded.
    const std::string& packageVersion() const { return version_; }
    void SetPackageVersion(std::string version) { version_ = std::move(version); }

private:
    std::string version_;
};

}  // namespace stalwyn::pkg
