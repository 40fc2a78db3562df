#pragma once
// The host's exit statuses; README.md lists them for users.
namespace stalwyn::host {

inline constexpr int kExitOk = 0;
/// A script raised, the client could not start, the content is broken, an update failed, or
/// background work a fixed-step frame waited for never finished.
inline constexpr int kExitFailed = 1;
/// Bad command line.
inline constexpr int kExitUsage = 2;
/// The frame limit came before the scripts' first update: the run never showed that they run.
inline constexpr int kExitCutShort = 3;
/// An update was interrupted (SIGINT or SIGTERM), as a shell reports Ctrl-C.
inline constexpr int kExitInterrupted = 130;

}  // namespace stalwyn::host
