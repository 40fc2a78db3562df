#pragma once
// Mounting the main resource's overlay from what is on disk, for a run that did not (or could not)
// bring the content up to date first: the app-package layer when the app package carries the
// resource's version file, then each downloaded branch layer of the local chain. The chain starts
// at the base version's branch and follows each merged layer's relocation while the next layer
// on disk continues the one before (fromVersion <= previous version < version); it stops at the
// first branch without such a layer. Main thread.
namespace stalwyn {

/// Mounts the main overlay when none is set and the resource has a base version (in the app
/// package or the initial version file of the data folder). True when a main overlay is set
/// afterwards. Reads only; never removes or writes a file.
bool MountMainOverlayFromDisk();

}  // namespace stalwyn
