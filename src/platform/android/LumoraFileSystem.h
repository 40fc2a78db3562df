#pragma once
// Stand-in for the app's Android-side class com.lumora.FileSystem. On a device its static
// InitAssetManager hands the APK's asset manager to the layered file-system library; here the
// app package is the engine's streaming-assets folder, and that folder is handed over.
namespace stalwyn::android {

class LumoraFileSystem {
public:
    /// Points the library's app-package root at the current streaming-assets folder. Calling it
    /// again re-points it (tests move the folder between cases).
    static void InitAssetManager();
};

}  // namespace stalwyn::android
