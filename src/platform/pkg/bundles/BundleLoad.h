#pragma once
// Brings one bundle into memory for the assets loaded from it: reads and checks a local copy on a
// worker thread, or fetches it from the content host, then opens the archive. Shared by every
// asset load that needs the bundle; the package drops it once no load holds it.
#include <memory>
#include <string>

#include "platform/engine/BackgroundWork.h"
#include "platform/pkg/bundles/BundleArchive.h"
#include "platform/pkg/bundles/BundleStore.h"
#include "platform/pkg/bundles/FileFetch.h"

namespace stalwyn::pkg {

class BundleLoad {
public:
    /// Tries per file when a load has to fetch the bundle from the host.
    static constexpr int kFetchAttempts = 3;

    BundleLoad(std::shared_ptr<const BundleStore> store, BundleEntry entry);
    ~BundleLoad();
    BundleLoad(const BundleLoad&) = delete;
    BundleLoad& operator=(const BundleLoad&) = delete;

    /// Main thread: advances the load without blocking.
    void Update();
    /// Completes the load now, blocking the caller.
    void LoadNow();

    bool isDone() const { return stage_ == Stage::Done; }
    bool succeeded() const { return isDone() && archive_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::shared_ptr<BundleArchive>& archive() const { return archive_; }
    const BundleEntry& entry() const { return entry_; }

private:
    enum class Stage { Idle, Reading, Fetching, Done };
    void Begin(bool blocking);
    void FinishRead(std::shared_ptr<BundleArchive> archive, const std::string& error,
                    bool blocking);
    void StartFetch(bool blocking);
    void FinishFetch();
    void Fail(std::string error);

    std::shared_ptr<const BundleStore> store_;
    BundleEntry entry_;
    Stage stage_ = Stage::Idle;
    bool readFromCache_ = false;
    engine::BackgroundTask<std::shared_ptr<BundleArchive>> reading_;
    std::unique_ptr<FileFetch> fetch_;
    std::shared_ptr<BundleArchive> archive_;
    std::string error_;
};

}  // namespace stalwyn::pkg
