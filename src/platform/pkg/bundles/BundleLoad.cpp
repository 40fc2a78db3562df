/*
 * Takes one bundle from its first request to an open archive or an error. Begin picks the source:
 * bytes in memory, then a local file read by a worker, then the content host. Update moves the
 * stage on once per call without waiting, while LoadNow runs the remaining stages to the end; both
 * may be used on the same load. Done is final, and a null archive there means failure.
 */
#include "platform/pkg/bundles/BundleLoad.h"

namespace stalwyn::pkg {

BundleLoad::BundleLoad(std::shared_ptr<const BundleStore> store, BundleEntry entry)
    : store_(std::move(store)), entry_(std::move(entry)) {}

BundleLoad::~BundleLoad() {
    // A worker still reading holds only copies; waiting keeps it from outliving the store.
    reading_.wait();
}

void BundleLoad::Fail(std::string error) {
    error_ = "bundle " + entry_.file + ": " + std::move(error);
    archive_.reset();
    stage_ = Stage::Done;
}

void BundleLoad::Begin(bool blocking) {
    if (const auto* memory = store_->MemoryBundle(entry_.file)) {
        try {
            FinishRead(BundleArchive::Read(*memory, entry_.file), {}, blocking);
        } catch (const std::exception& e) {
            // readFromCache_ is still false here, so a damaged memory bundle fails without a
            // fetch.
            FinishRead(nullptr, e.what(), blocking);
        }
        return;
    }
    if (auto file = store_->LocalFile(entry_)) {
        // Noted before the worker starts, since its check may delete the cached file and a later
        // question would then get the wrong answer.
        readFromCache_ = store_->IsCached(entry_);
        // The worker gets copies and never touches this object, whose fields belong to the main
        // thread.
        auto store = store_;
        auto entry = entry_;
        auto path = *file;
        stage_ = Stage::Reading;
        reading_ = engine::BackgroundTask<std::shared_ptr<BundleArchive>>::Run(
            "the read of bundle " + entry_.file,
            [store, entry, path] { return BundleArchive::Read(store->ReadChecked(entry, path), entry.file); });
        // A load that may wait takes the worker's result on a later tick, never in this call:
        // whether the read happens to be over already must not decide when the load completes.
        if (blocking) {
            reading_.wait();
            // Update finishes the read in its non-blocking form. If a damaged cached copy makes it
            // start a fetch, the stage is Fetching on return and the last step of LoadNow waits
            // for it.
            Update();
        }
        return;
    }
    if (store_->CanFetch()) {
        StartFetch(blocking);
        return;
    }
    Fail("not available: not built in and not cached");
}

void BundleLoad::FinishRead(std::shared_ptr<BundleArchive> archive, const std::string& error,
                            bool blocking) {
    if (archive) {
        archive_ = std::move(archive);
        stage_ = Stage::Done;
        return;
    }
    // A damaged cached copy has been deleted by the check; the host has a good one.
    if (readFromCache_ && store_->CanFetch()) {
        readFromCache_ = false;
        StartFetch(blocking);
        return;
    }
    Fail(error);
}

void BundleLoad::StartFetch(bool blocking) {
    stage_ = Stage::Fetching;
    // The bytes are kept in memory because FinishFetch opens the archive from them, not from the
    // stored file.
    fetch_ = store_->MakeFetch(entry_, kFetchAttempts, true);
    if (blocking) {
        fetch_->WaitForCompletion();
        FinishFetch();
    } else {
        fetch_->Start();
    }
}

void BundleLoad::FinishFetch() {
    // fetch_ is null from here on, so every path below must leave the Fetching stage, in which
    // Update and LoadNow dereference it.
    auto fetch = std::move(fetch_);
    if (!fetch->succeeded()) {
        Fail(fetch->error());
        return;
    }
    try {
        archive_ = BundleArchive::Read(std::move(fetch->bytes()), entry_.file);
        stage_ = Stage::Done;
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void BundleLoad::Update() {
    switch (stage_) {
        case Stage::Idle:
            Begin(false);
            return;
        case Stage::Reading: {
            if (!reading_.ready()) return;
            std::shared_ptr<BundleArchive> archive;
            std::string error;
            try {
                archive = reading_.get();
            } catch (const std::exception& e) {
                error = e.what();
            }
            FinishRead(std::move(archive), error, false);
            return;
        }
        case Stage::Fetching:
            fetch_->Update();
            if (fetch_->isDone()) FinishFetch();
            return;
        case Stage::Done:
            return;
    }
}

void BundleLoad::LoadNow() {
    // Separate tests in stage order, not a switch, because one step can lead into the next: Idle
    // to Reading, then to Fetching when the cached copy is bad. A load that Update has already
    // begun joins at its current stage, and a finished one passes through untouched.
    if (stage_ == Stage::Idle) {
        Begin(true);
    }
    if (stage_ == Stage::Reading) {
        reading_.wait();
        std::shared_ptr<BundleArchive> archive;
        std::string error;
        try {
            archive = reading_.get();
        } catch (const std::exception& e) {
            error = e.what();
        }
        FinishRead(std::move(archive), error, true);
    }
    if (stage_ == Stage::Fetching) {
        fetch_->WaitForCompletion();
        FinishFetch();
    }
}

}  // namespace stalwyn::pkg
