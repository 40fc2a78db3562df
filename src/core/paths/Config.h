#pragma once
// The data folders of the client, computed once at first use from the engine's persistent data
// folder and streaming-assets folder, so the host must set those folders before anything reads
// here. Read-only afterwards, hence safe to read from any thread. Nothing here creates a folder:
// each writer creates what it needs.
#include <string>

namespace stalwyn {

class Config {
public:
    static const std::string& ExternalPath();
    static const std::string& InternalPath();
    static const std::string& ExternalMainPath();
    static const std::string& ExternalResourcesPath();
    static const std::string& ExternalAssetPackPath();
    static const std::string& InternalAssetPackPath();
    static const std::string& ExternalLuaCodePath();
    static const std::string& InternalLuaCodePath();
    static const std::string& DownloadPath();
    static const std::string& CachePath();
    static const std::string& TempPath();
    static const std::string& BasePath();

    static std::string InternalLuaFileListPath();
    static std::string ExternalLuaFileListPath();
    static std::string DevelopmentLuaCodePath();
    static std::string RuntimeLuaCodePath();
    static std::string RuntimeLuaFilesLocation();

    /// The client's shutdown: the folders are derived again from the data paths at the next use
    /// (references handed out before stay valid only until then).
    static void Shutdown();

    struct Folders {
        std::string externalPath;
        std::string internalPath;
        std::string externalMainPath;
        std::string externalResourcesPath;
        std::string internalResourcesPath;
        std::string externalAssetPackPath;
        std::string internalAssetPackPath;
        std::string externalLuaCodePath;
        std::string internalLuaCodePath;
        std::string downloadPath;
        std::string cachePath;
        std::string tempPath;
        std::string basePath;
    };
private:
    static const Folders& Get();
};

}  // namespace stalwyn
