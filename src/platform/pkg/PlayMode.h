#pragma once
// How a package finds its files. The numbers are the ones the game passes around.
namespace stalwyn::pkg {

enum class PlayMode {
    EditorSimulate = 0,  // built in memory from the package's source folder
    Offline = 1,         // the app package's built-in files only
    Host = 2,            // built-in files plus a download cache fed by the content host
    Web = 3,             // every file from the content host, kept in memory while loaded
    Custom = 4,          // no file system of its own; cannot be initialised
};

}  // namespace stalwyn::pkg
