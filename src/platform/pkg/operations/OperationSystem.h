#pragma once
// Runs the package system's operations on the main thread. StartOperation starts an operation at
// once (its start may already finish it); Update, called once per frame by the package system's
// frame hook, ticks the running ones, highest priority first, until the frame's time slice is used
// up; the rest go on in the next frame.
#include <cstdint>
#include <memory>

#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::pkg {

class OperationSystem {
public:
    /// Starts `op`; an operation that runs or has run already is left alone.
    static void StartOperation(const std::shared_ptr<PackageOperation>& op);
    static void Update();
    /// Milliseconds of ticking per frame; 0 or less means no limit (the default).
    static void SetTimeSlice(int64_t milliseconds);
    static int64_t timeSlice();
    /// True when the last Update stopped because the time slice was used up.
    static bool IsBusy();
    static size_t runningCount();
    /// Aborts every running operation and forgets them (PackageSystem::Destroy, tests).
    static void DestroyAll();
};

}  // namespace stalwyn::pkg
