/*
 * Wraps native overlay and packed data file handles in owning objects that close them once. Calls
 * pass the held handle straight to NurvoFSDLL, and the raw results are turned into C++ values:
 * stream handles into FileIStream objects, type numbers into NurvoFS_FileType, and cell texts into
 * strings, lists or a LayerVersion. Absence is reported as nullptr or nullopt. The handle is not
 * checked before a call, so after Dispose the library receives the invalid handle.
 */
#include "patching/native/OverlayFileSystem.h"

#include "patching/meta/LayerVersion.h"
#include "patching/native/NativeText.h"
#include "patching/native/NurvoFSDLL.h"
#include "platform/device/Console.h"

namespace stalwyn {
namespace {

// Keeps a failed open from becoming a stream object: the invalid handle turns into nullptr, and
// any other handle is passed to a new FileIStream.
std::unique_ptr<FileIStream> StreamOrNull(int32_t h) {
    if (h == NurvoFSDLL::INVALID_NURVOFSHANDLE) return nullptr;
    return std::make_unique<FileIStream>(h);
}

}  // namespace

OverlayFileSystem::OverlayFileSystem() : olfsHandle_(NurvoFSDLL::nurvofs_overlay_Create()) {}

OverlayFileSystem::~OverlayFileSystem() {
    Dispose();
}

bool OverlayFileSystem::AddLayerFromAssetManager(const std::string& dir) {
    return NurvoFSDLL::nurvofs_overlay_AddLayerFromAssetManager(olfsHandle_, dir.c_str());
}

bool OverlayFileSystem::AddLayerFromNaitve(const std::string& dir) {
    return NurvoFSDLL::nurvofs_overlay_AddLayerFromNaitve(olfsHandle_, dir.c_str());
}

bool OverlayFileSystem::RefreshFileList() {
    return NurvoFSDLL::nurvofs_overlay_RefreshFileList(olfsHandle_);
}

std::unique_ptr<FileIStream> OverlayFileSystem::OpenIStream(const std::string& path) {
    return StreamOrNull(NurvoFSDLL::nurvofs_filesystem_OpenIStream(olfsHandle_, path.c_str()));
}

NurvoFS_FileType OverlayFileSystem::GetFileType(const std::string& path) {
    return ToFileType(NurvoFSDLL::nurvofs_filesystem_GetFileType(olfsHandle_, path.c_str()));
}

std::optional<std::vector<std::string>> OverlayFileSystem::GetAllFiles(const std::string& dir) {
    // The lambda only makes the native call; TakeNativeText supplies the cell and turns the
    // outcome into an optional string. The captures by reference are valid because the call
    // finishes within this statement.
    const std::optional<std::string> text = detail::TakeNativeText([&](char** cell) {
        return NurvoFSDLL::nurvofs_filesystem_GetAllFiles(olfsHandle_, dir.c_str(), cell);
    });
    if (!text) return std::nullopt;
    // Malformed text is logged and reported like a missing list, so callers have a single failure
    // value, nullopt, distinct from an empty list.
    try {
        return detail::ParseStringArray(*text);
    } catch (const std::exception& e) {
        engine::Console::LogError("OverlayFileSystem nurvofs_layer_GetAllFiles dirpath = " + dir +
                                  ", ex = " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<LayerVersion> OverlayFileSystem::GetLayerVersion() {
    const std::optional<std::string> text = detail::TakeNativeText([&](char** cell) {
        return NurvoFSDLL::nurvofs_overlay_GetLayerVersion(olfsHandle_, cell);
    });
    if (!text) return nullptr;
    return LayerVersion::Load(*text);
}

std::optional<std::string> OverlayFileSystem::GetFileURI(const std::string& path) {
    return detail::TakeNativeText([&](char** cell) {
        return NurvoFSDLL::nurvofs_overlay_GetFileURI(olfsHandle_, path.c_str(), cell);
    });
}

void OverlayFileSystem::Dispose() {
    if (olfsHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        NurvoFSDLL::nurvofs_filesystem_Close(olfsHandle_);
        // Marking the handle invalid makes a second Dispose, including the one from the
        // destructor, do nothing instead of closing the handle twice.
        olfsHandle_ = NurvoFSDLL::INVALID_NURVOFSHANDLE;
    }
}

std::unique_ptr<NurvodataFileSystem> NurvodataFileSystem::CreateFromNative(
    const std::string& path) {
    // A failed open still gives an object, so callers test handle() rather than the returned
    // pointer.
    return std::make_unique<NurvodataFileSystem>(
        NurvoFSDLL::nurvofs_nurvodata_CreateFromNative(path.c_str()));
}

NurvodataFileSystem::~NurvodataFileSystem() {
    Dispose();
}

std::unique_ptr<FileIStream> NurvodataFileSystem::OpenIStream(const std::string& path) {
    return StreamOrNull(NurvoFSDLL::nurvofs_filesystem_OpenIStream(datafsHandle_, path.c_str()));
}

bool NurvodataFileSystem::Verify() {
    return NurvoFSDLL::nurvofs_nurvodata_Verify(datafsHandle_);
}

void NurvodataFileSystem::Dispose() {
    if (datafsHandle_ != NurvoFSDLL::INVALID_NURVOFSHANDLE) {
        NurvoFSDLL::nurvofs_filesystem_Close(datafsHandle_);
        datafsHandle_ = NurvoFSDLL::INVALID_NURVOFSHANDLE;
    }
}

}  // namespace stalwyn
