#pragma once
// The download service's agent: it takes batches of file requests and downloads on its own
// thread, reporting every status change and every block to its listener.
#include <cstdint>
#include <string>
#include <vector>

#include "patching/download/DownloadFileTask.h"

namespace stalwyn {

class IAgent {
public:
    virtual ~IAgent() = default;
    /// The agent takes its own copies of the requests.
    virtual void SendDownloadTasks(const std::vector<DownloadFileTask>& tasks) = 0;
    /// Forgets every task, stops a running download and refuses later requests.
    virtual void Release() = 0;
};

/// Where an agent reports; the download service.
class IAgentListener {
public:
    virtual ~IAgentListener() = default;
    virtual void NotifyStatus(const DownloadFileTask& task) = 0;
    virtual void NotifyProgress(const std::string& fullPath, int64_t completedSize) = 0;
};

}  // namespace stalwyn
