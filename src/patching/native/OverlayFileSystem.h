#pragma once
// Owner of one native overlay handle: a read-only stack of layers for one content resource.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "patching/native/FileIStream.h"
#include "patching/native/NurvoFSTypes.h"

namespace stalwyn {

class LayerVersion;

class OverlayFileSystem {
public:
    /// Creates a native overlay and keeps the handle as the library returned it.
    OverlayFileSystem();
    ~OverlayFileSystem();
    OverlayFileSystem(const OverlayFileSystem&) = delete;
    OverlayFileSystem& operator=(const OverlayFileSystem&) = delete;

    bool AddLayerFromAssetManager(const std::string& dir);
    bool AddLayerFromNaitve(const std::string& dir);
    bool RefreshFileList();
    std::unique_ptr<FileIStream> OpenIStream(const std::string& path);
    NurvoFS_FileType GetFileType(const std::string& path);
    std::optional<std::vector<std::string>> GetAllFiles(const std::string& dir);
    std::shared_ptr<LayerVersion> GetLayerVersion();
    std::optional<std::string> GetFileURI(const std::string& path);
    void Dispose();

    int32_t handle() const { return olfsHandle_; }

private:
    int32_t olfsHandle_;
};

/// Owner of one packed data file handle.
class NurvodataFileSystem {
public:
    /// Always a wrapper; it holds -1 when the library could not open the file.
    static std::unique_ptr<NurvodataFileSystem> CreateFromNative(const std::string& path);

    explicit NurvodataFileSystem(int32_t handle) : datafsHandle_(handle) {}
    ~NurvodataFileSystem();
    NurvodataFileSystem(const NurvodataFileSystem&) = delete;
    NurvodataFileSystem& operator=(const NurvodataFileSystem&) = delete;

    std::unique_ptr<FileIStream> OpenIStream(const std::string& path);
    bool Verify();
    void Dispose();

    int32_t handle() const { return datafsHandle_; }

private:
    int32_t datafsHandle_;
};

}  // namespace stalwyn
