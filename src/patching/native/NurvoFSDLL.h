/*
 * Declares a static-only gateway to a native library in which streams, file systems and mergers
 * are plain int32_t handles. A create or open call yields a handle, later calls take it as their
 * first argument, and a matching close or release call ends it. An overlay handle works with both
 * the nurvofs_overlay_* and the nurvofs_filesystem_* functions, which is how OverlayFileSystem
 * builds its layers and then reads through them. Text results come back through a char** cell
 * instead of the return value.
 */
#pragma once
// The binding of the layered file-system library: its 44 functions under their own names, and the
// one-time hand-over of the app package (com.lumora.FileSystem.InitAssetManager) before the first
// of them runs.
#include <cstdint>

#include "platform/nurvofs/nurvofs.h"

namespace stalwyn {

class NurvoFSDLL {
public:
    // Re-exports the library's own constant so that callers such as StreamOrNull can test a handle
    // without including the platform header's names.
    static constexpr int32_t INVALID_NURVOFSHANDLE = NURVOFS_INVALID_HANDLE;

    static void* nurvofs_Alloc(int64_t size);
    static void nurvofs_Free(void* p);
    static void nurvofs_SetLogDelegate(nurvofs_LogDelegate callback);

    static int32_t nurvofs_native_GetFileType(const char* path);
    static int64_t nurvofs_native_GetFileSize(const char* path);
    static bool nurvofs_native_CreateDirectory(const char* dir);
    static bool nurvofs_native_RemoveFile(const char* path);
    static bool nurvofs_native_RemoveDirectory(const char* dir);
    static bool nurvofs_native_CleanEmptyDirectory(const char* dir);
    static bool nurvofs_native_MoveDirectory(const char* src, const char* dst);
    static int32_t nurvofs_native_OpenIStream(const char* path);
    static int32_t nurvofs_native_OpenOStream(const char* path);
    static int64_t nurvofs_native_GetAllFiles(const char* dir, char** cell);

    static int32_t nurvofs_assetmanager_OpenIStream(const char* path);

    static int64_t nurvofs_istream_Read(int32_t h, void* buf, int64_t n);
    static int64_t nurvofs_istream_Seek(int32_t h, int64_t offset, int32_t origin);
    static int64_t nurvofs_istream_GetPosition(int32_t h);
    static int64_t nurvofs_istream_GetLength(int32_t h);
    static void nurvofs_istream_Close(int32_t h);

    static int64_t nurvofs_ostream_Read(int32_t h, void* buf, int64_t n);
    static int64_t nurvofs_ostream_Write(int32_t h, const void* buf, int64_t n);
    static int64_t nurvofs_ostream_Seek(int32_t h, int64_t offset, int32_t origin);
    static int64_t nurvofs_ostream_GetPosition(int32_t h);
    static int64_t nurvofs_ostream_GetLength(int32_t h);
    static void nurvofs_ostream_Close(int32_t h);

    // Takes an overlay handle or a packed data file handle alike. The result is a separate stream
    // handle with a close call of its own, or INVALID_NURVOFSHANDLE.
    static int32_t nurvofs_filesystem_OpenIStream(int32_t fs, const char* path);
    static int32_t nurvofs_filesystem_GetFileType(int32_t fs, const char* path);
    // The text behind the cell is a string array in serialised form.
    // OverlayFileSystem::GetAllFiles fetches it through detail::TakeNativeText and parses it
    // afterwards.
    static int64_t nurvofs_filesystem_GetAllFiles(int32_t fs, const char* dir, char** cell);
    // The one close call for overlays and packed data files; there is no separate overlay or
    // nurvodata variant.
    static void nurvofs_filesystem_Close(int32_t fs);

    static int32_t nurvofs_nurvodata_CreateFromNative(const char* path);
    static int32_t nurvofs_nurvodata_CreateFromAssetManager(const char* path);
    static bool nurvofs_nurvodata_Verify(int32_t fs);

    static int32_t nurvofs_overlay_Create();
    static bool nurvofs_overlay_AddLayerFromAssetManager(int32_t fs, const char* dir);
    static bool nurvofs_overlay_AddLayerFromNaitve(int32_t fs, const char* dir);
    static bool nurvofs_overlay_AddLayer(int32_t fs, int32_t dataFs, const char* dir);
    static bool nurvofs_overlay_RefreshFileList(int32_t fs);
    static int64_t nurvofs_overlay_GetLayerVersion(int32_t fs, char** cell);
    static int64_t nurvofs_overlay_GetLayerFiles(int32_t fs, char** cell);
    static int64_t nurvofs_overlay_GetFileURI(int32_t fs, const char* path, char** cell);

    static int32_t nurvofs_merger_CreateAndAddPatch(const char* mergeInfoJson);
    static bool nurvofs_merger_GetProgress(int32_t h, int64_t* complete, int64_t* total);
    static bool nurvofs_merger_Merge(int32_t h, const char* outDir, int64_t volumeSize);
    static void nurvofs_merger_Release(int32_t h);

private:
    static void EnsureInitialised();
};

}  // namespace stalwyn
