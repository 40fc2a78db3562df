#pragma once
// Base for asynchronous operations defined by the game (the start-up patch, for example): the
// operation system calls OnStart once, OnUpdate on every tick until the operation finishes, and
// OnAbort when it is aborted. The subclass ends itself with Finish / Succeed / Fail.
#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::pkg {

class GameOperation : public PackageOperation {
protected:
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnAbort() = 0;

private:
    void InternalStart() final { OnStart(); }
    void InternalUpdate() final { OnUpdate(); }
    void InternalAbort() final { OnAbort(); }
};

}  // namespace stalwyn::pkg
