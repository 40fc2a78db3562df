/*
 * Drives a content update from a polling loop on the calling thread. An optional version file goes
 * in place first; each pass then ticks the flow, reads the manager's current step, and reports it,
 * confirms the download or spends a retry. The signal handler just sets a flag that the loop reads
 * between ticks. Loop exits leave their outcome in one status value, so the clean-event
 * subscription is removed before the final line prints the version it captured.
 */
#include "UpdateRun.h"
#include "StopSignals.h"

#include "ExitStatus.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SizeText.h"
#include "core/paths/Config.h"
#include "patching/PatchingModule.h"
#include "patching/flow/FlowModule.h"
#include "patching/flow/UpdateFSM.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateManagerInGame.h"
#include "platform/device/Application.h"

namespace fs = std::filesystem;

namespace stalwyn::host {

namespace {

using Step = UpdateManagerStep;

std::atomic<bool> interrupted{false};
void OnInterrupt() { interrupted = true; }

// Picks the steps that RunContentUpdate answers with a retry. For other steps the loop keeps
// ticking until the flow terminates, and flow.Failed() then decides the outcome.
bool IsFailure(Step step) {
    switch (step) {
    case Step::MainUpdateMetaSearchPathFail:
    case Step::DownloadMainUpdateMetaFail:
    case Step::DownloadAppUpdateMetaFail:
    case Step::SubUpdateMetaSearchPathFail:
    case Step::DownloadSubUpdateMetaFail:
    case Step::DownloadPatchesFail:
    case Step::CheckDownloadPatchesError:
    case Step::MergeFail:
        return true;
    default:
        return false;
    }
}

std::string Mib(int64_t bytes) { return UpdateSizeText(bytes); }

/// One progress line, rewritten in place while it changes.
class ProgressLine {
public:
    void Show(const char* what, int64_t done, int64_t total, const std::string& unit) {
        // Rounds down, so 999 of 1000 reads 99% and 100% waits for the last byte. A total of 0
        // counts as 100%.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        total_ = total;
        unit_ = unit;
        // Redraws only on a new percentage: with 200 MiB that is about every 2 MiB. The label is
        // compared by address and kept as a pointer, so pass string literals.
        if (percent == last_ && what == what_) return;
        last_ = percent;
        what_ = what;
        // The trailing spaces cover the tail of a longer previous text after the carriage return.
        // The temporary strings behind c_str() live until the whole printf call ends.
        std::printf("\r  %s %3d%% (%s of %s)   ", what, percent, unit == "bytes" ? Mib(done).c_str()
                                                                             : std::to_string(done).c_str(),
                    unit == "bytes" ? Mib(total).c_str() : (std::to_string(total) + " " + unit).c_str());
        std::fflush(stdout);
        open_ = true;
    }
    /// The step finished: the line shows it whole before it ends.
    void Complete() {
        // Polling can miss the last bytes of a step, leaving the line at, say, 97%; this redraws
        // it at 100%. Passing unit_ makes Show assign the string to itself, which is harmless.
        if (open_ && last_ < 100 && total_ > 0) Show(what_, total_, total_, unit_);
        End();
    }
    void End() {
        if (open_) std::printf("\n");
        open_ = false;
        // With -1 no percentage matches, so the next Show draws even if it starts at the value the
        // last line ended on.
        last_ = -1;
    }

private:
    int last_ = -1;
    const char* what_ = nullptr;
    bool open_ = false;
    int64_t total_ = 0;
    std::string unit_;
};

/// The names the server's files gave that the flow refused, as "resource: 'name'" entries.
std::string RefusedNames() {
    std::string out;
    auto add = [&out](const std::shared_ptr<UpdateState>& state) {
        if (!state || state->RefusedServerName().empty()) return;
        out += (out.empty() ? "" : ", ") + state->ResName + ": '" + state->RefusedServerName() + "'";
    };
    add(UpdateManager::GetMainUpdateState());
    for (const auto& [name, state] : UpdateManager::SubUpdateStates()) add(state);
    return out;
}

/// Why a failed step failed, as the terminal says it: a refused name when the server gave one.
std::string FailureText(int step) {
    const std::string refused = RefusedNames();
    if (refused.empty()) return UpdateStepName(step);
    return std::string("the server named a refused name (") + refused + ")";
}

/// Installs --version-file as the initial version file of "main". The app package's own file
/// wins over an initial one, so the two may not be combined.
std::string InstallVersionFile(const std::string& file) {
    // Returns an empty string on success and the error text otherwise.
    const fs::path shipped =
        fs::path(engine::Application::streamingAssetsPath()) / patching::kInternalRoot / "main" / "version.json";
    if (fs::exists(shipped))
        return "the app package carries its own main/version.json; --version-file cannot replace it";
    const fs::path target = fs::path(Config::ExternalPath()) / "main" / "version.json";
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Both filesystem calls report through the same ec, so the copy is skipped when the folder
    // could not be made and the first error is the one shown. An existing target is overwritten.
    if (!ec) fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot install version file '" + file + "': " + ec.message();
    return {};
}

/// What made the patch search fail, as " (...)", for a search failure; "" otherwise.
std::string SearchPathProblem(Step step) {
    if (step != Step::MainUpdateMetaSearchPathFail && step != Step::SubUpdateMetaSearchPathFail) return {};
    // Main goes first, so its problem is reported ahead of any sub-resource's; the first non-empty
    // text wins.
    std::vector<std::shared_ptr<UpdateState>> states{UpdateManager::GetMainUpdateState()};
    for (const auto& [name, state] : UpdateManager::SubUpdateStates()) states.push_back(state);
    for (const auto& state : states)
        if (state && !state->SearchPathProblem().empty()) return " (" + state->SearchPathProblem() + ")";
    return {};
}

}  // namespace

const char* UpdateStepName(int step) {
    // Indexed by the step's numeric value, so the order must follow UpdateManagerStep: 3 gives "no
    // patch path to the server version", while -1 or 24 gives "unknown step". A step inserted in
    // the enum needs its text at the same position.
    static const char* const names[] = {
        "starting",                          "checking main",
        "downloading the version metadata",  "no patch path to the server version",
        "the version metadata could not be downloaded", "no base version",
        "downloading the app-update metadata", "the app-update metadata could not be downloaded",
        "a newer app is available",          "checking the sub-resources",
        "downloading the sub-resource metadata", "no patch path for a sub-resource",
        "the sub-resource metadata could not be downloaded", "checking for new content",
        "new content to download",           "downloading patches",
        "some patches could not be downloaded", "verifying the downloaded patches",
        "some patches failed verification",  "preparing the merge",
        "merging",                           "the mergers could not be created",
        "the merge failed",                  "building the new content",
    };
    return step >= 0 && step < int(std::size(names)) ? names[step] : "unknown step";
}

int RunContentUpdate(const HostOptions& options) {
    if (!options.versionFile.empty())
        if (const std::string error = InstallVersionFile(options.versionFile); !error.empty()) {
            std::fprintf(stderr, "stalwyn: %s\n", error.c_str());
            return kExitFailed;
        }
    // The update flows' module (started by the client context) has installed the in-game flow.
    interrupted = false;
    // The flag is cleared before the handler goes in; the other way round, a signal arriving in
    // between would be lost.
    const StopSignals stop(&OnInterrupt);

    std::string version;
    // The handler writes to the local version by reference, so it must be unsubscribed before this
    // function returns. That is why the loop below leaves with break and not return.
    const int cleanWatch = UpdateManager::event_Clean.Subscribe([&version] {
        // A resource without version servers has no branch chain: its display version is "null".
        if (const auto main = UpdateManager::GetMainUpdateState()) version = main->GetCurrentLocalVersionString();
        if (version == "null") version.clear();
    });

    int status = kExitOk;
    {
        UpdateFSM flow;
        Step shown = Step::None;
        // One budget for the whole run, not refilled when a step succeeds. With 2 retries, the
        // first two failures print "1 left" and "0 left", and the third ends the run.
        int retriesLeft = options.retries;
        ProgressLine progress;
        while (!flow.Terminated()) {
            if (interrupted) {
                progress.End();
                std::fprintf(stderr, "stalwyn: update interrupted\n");
                status = kExitInterrupted;
                break;
            }
            flow.Update();
            UpdateManagerInGame::Update();
            const Step step = UpdateManager::Step();
            if (step != shown) {
                // A step that moved on without failing has done all its bytes.
                if (IsFailure(step)) progress.End();
                else progress.Complete();
                shown = step;
                std::printf("update: %s\n", UpdateStepName(int(step)));
                std::fflush(stdout);
                if (step == Step::HasNewVersion) {
                    int64_t done = 0;
                    int64_t total = 0;
                    UpdateManager::GetAllDownloadProgress(done, total);
                    // Bytes already done are subtracted, so a partly finished download announces
                    // just the remainder.
                    std::printf("  %s to download\n", Mib(total - done).c_str());
                    UpdateManager::Next();  // the host confirms the download
                } else if (IsFailure(step)) {
                    if (retriesLeft-- <= 0) {
                        // FailureText already names the refused file when there is one, so the
                        // search problem is added only without it.
                        const std::string cause = RefusedNames().empty() ? SearchPathProblem(step) : "";
                        std::fprintf(stderr, "stalwyn: update failed: %s%s\n", FailureText(int(step)).c_str(),
                                     cause.c_str());
                        status = kExitFailed;
                        break;
                    }
                    if (const std::string refused = RefusedNames(); !refused.empty())
                        std::printf("  refused name from the server: %s\n", refused.c_str());
                    std::printf("  retrying (%d left)\n", retriesLeft);
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    // Forgetting the shown step makes a repeated failure at the same step count as
                    // a change; otherwise it would be neither reported nor charged against the
                    // retries.
                    shown = Step::None;
                    UpdateManager::Next();
                }
            }
            int64_t done = 0;
            int64_t total = 0;
            if (step == Step::DownloadPatches) {
                UpdateManager::GetAllDownloadProgress(done, total);
                progress.Show("download", done, total, "bytes");
            } else if (step == Step::Merge) {
                UpdateManager::GetAllMergeProgress(done, total);
                // Show would draw a total of 0 as 100%, so the merge line waits until a total is
                // known.
                if (total > 0) progress.Show("merge", done, total, "bytes");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        progress.End();
        // An interrupt or exhausted retries has already printed its message and set the status, so
        // the flow's own error is consulted only when neither happened.
        if (status == 0 && flow.Failed()) {
            std::fprintf(stderr, "stalwyn: update failed: %s\n", flow.Error().c_str());
            status = kExitFailed;
        }
    }
    UpdateManager::event_Clean.Unsubscribe(cleanWatch);
    if (status == 0) {
        // Empty when no clean event delivered a version, or when the version was "null".
        if (version.empty()) std::printf("update: content is current\n");
        else std::printf("update: content is current at version %s\n", version.c_str());
    }
    return status;
}

}  // namespace stalwyn::host
