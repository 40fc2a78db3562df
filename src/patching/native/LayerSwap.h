#pragma once
// Putting a merged layer in the place of a branch's layer so that a kill at any moment leaves the
// old layer or the new one whole, and the next start finds it.
//
// A resource folder R holds its branch layers (R/<branch>), the downloaded patch volumes
// (R/cache/<branch>) and the merge's work folders (R/temp/out for the layer being built,
// R/temp/previous for the old layer during the swap). The swap of one branch:
//
//   1. the journal R/temp/swap.json ({"branch", "version"}) is written whole (AtomicFile) once
//      R/temp/out holds the complete new layer;
//   2. where the file system has it, one renameat2(RENAME_EXCHANGE) trades R/temp/out and
//      R/<branch>; elsewhere R/<branch> goes to R/temp/previous and R/temp/out to R/<branch>;
//   3. once R/<branch>/version.json reads back with the journal's version, the old layer and the
//      branch's volumes are removed, then the journal.
//
// Repair, run at the start of every update and of every run, reads a journal left by a killed
// swap and finishes it: when R/<branch> already reads the new version it only removes what is
// left; when R/temp/out does, it completes the renames; when neither does, it puts the old layer
// back and drops the work folder. The volumes go only with a finished swap, so a repaired
// rollback downloads nothing again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stalwyn {

class LayerSwap {
public:
    /// Swaps R/temp/out into R/<branch> as above; the version the new layer reads as. None when
    /// the new layer does not read or could not be put in place (the old one is then back, and
    /// the volumes stay).
    static std::optional<uint32_t> Swap(const std::string& resourceDir, const std::string& branch);

    /// Finishes or rolls back a swap a kill cut short in `resourceDir`. True when nothing was
    /// left to do or the repair succeeded.
    static bool Repair(const std::string& resourceDir);

    /// Repair for every resource folder below the external root.
    static void RepairAll(const std::string& externalRoot);

    /// The folder names the swap uses inside the resource folder.
    static constexpr std::string_view kJournal = "swap.json";
    static constexpr std::string_view kOutput = "out";
    static constexpr std::string_view kPrevious = "previous";

    /// Tests: called with the name of every step of a swap once the step is on disk
    /// ("journal", "exchanged" or "moved-aside" and "moved-in", "read-back", "old-removed",
    /// "volumes-removed", "journal-removed"). Empty to remove.
    static void SetStepHook(std::function<void(std::string_view step)> hook);
    /// Tests: false makes the swap use the two renames even where the exchange is available.
    static void SetExchangeAllowed(bool allowed);
};

}  // namespace stalwyn
