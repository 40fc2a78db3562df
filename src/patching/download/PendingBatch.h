#pragma once
// The pending result of a download batch: the caller tests IsCompleted once per tick and reads
// the list once it is. A refused batch completes at once with no list (null).
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "patching/download/DownloadFileTask.h"

namespace stalwyn {

using DownloadTaskList = std::vector<DownloadFileTask>;

class PendingBatch {
public:
    PendingBatch() = default;
    explicit PendingBatch(std::shared_future<std::shared_ptr<const DownloadTaskList>> future)
        : future_(std::move(future)) {}

    bool valid() const { return future_.valid(); }
    bool IsCompleted() const {
        return future_.valid() &&
               future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// Blocks until complete; the flows call it only after IsCompleted.
    const std::shared_ptr<const DownloadTaskList>& Result() const { return future_.get(); }
    /// Waits at most `timeout`; for tests and shutdown.
    bool WaitFor(std::chrono::milliseconds timeout) const {
        return future_.valid() && future_.wait_for(timeout) == std::future_status::ready;
    }

private:
    std::shared_future<std::shared_ptr<const DownloadTaskList>> future_;
};

}  // namespace stalwyn
