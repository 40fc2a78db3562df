#include "patching/native/NurvoFSDLL.h"

#include <mutex>

#include "platform/android/LumoraFileSystem.h"

namespace stalwyn {

void NurvoFSDLL::EnsureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { android::LumoraFileSystem::InitAssetManager(); });
}

void* NurvoFSDLL::nurvofs_Alloc(int64_t size) {
    return ::nurvofs_Alloc(size);
}
void NurvoFSDLL::nurvofs_Free(void* p) {
    ::nurvofs_Free(p);
}
void NurvoFSDLL::nurvofs_SetLogDelegate(nurvofs_LogDelegate callback) {
    EnsureInitialised();
    ::nurvofs_SetLogDelegate(callback);
}
int32_t NurvoFSDLL::nurvofs_native_GetFileType(const char* path) {
    EnsureInitialised();
    return ::nurvofs_native_GetFileType(path);
}
int64_t NurvoFSDLL::nurvofs_native_GetFileSize(const char* path) {
    EnsureInitialised();
    return ::nurvofs_native_GetFileSize(path);
}
bool NurvoFSDLL::nurvofs_native_CreateDirectory(const char* dir) {
    EnsureInitialised();
    return ::nurvofs_native_CreateDirectory(dir) != 0;
}
bool NurvoFSDLL::nurvofs_native_RemoveFile(const char* path) {
    EnsureInitialised();
    return ::nurvofs_native_RemoveFile(path) != 0;
}
bool NurvoFSDLL::nurvofs_native_RemoveDirectory(const char* dir) {
    EnsureInitialised();
    return ::nurvofs_native_RemoveDirectory(dir) != 0;
}
bool NurvoFSDLL::nurvofs_native_CleanEmptyDirectory(const char* dir) {
    EnsureInitialised();
    return ::nurvofs_native_CleanEmptyDirectory(dir) != 0;
}
bool NurvoFSDLL::nurvofs_native_MoveDirectory(const char* src, const char* dst) {
    EnsureInitialised();
    return ::nurvofs_native_MoveDirectory(src, dst) != 0;
}
int32_t NurvoFSDLL::nurvofs_native_OpenIStream(const char* path) {
    EnsureInitialised();
    return ::nurvofs_native_OpenIStream(path);
}
int32_t NurvoFSDLL::nurvofs_native_OpenOStream(const char* path) {
    EnsureInitialised();
    return ::nurvofs_native_OpenOStream(path);
}
int64_t NurvoFSDLL::nurvofs_native_GetAllFiles(const char* dir, char** cell) {
    EnsureInitialised();
    return ::nurvofs_native_GetAllFiles(dir, cell);
}
int32_t NurvoFSDLL::nurvofs_assetmanager_OpenIStream(const char* path) {
    EnsureInitialised();
    return ::nurvofs_assetmanager_OpenIStream(path);
}
int64_t NurvoFSDLL::nurvofs_istream_Read(int32_t h, void* buf, int64_t n) {
    EnsureInitialised();
    return ::nurvofs_istream_Read(h, buf, n);
}
int64_t NurvoFSDLL::nurvofs_istream_Seek(int32_t h, int64_t offset, int32_t origin) {
    EnsureInitialised();
    return ::nurvofs_istream_Seek(h, offset, origin);
}
int64_t NurvoFSDLL::nurvofs_istream_GetPosition(int32_t h) {
    EnsureInitialised();
    return ::nurvofs_istream_GetPosition(h);
}
int64_t NurvoFSDLL::nurvofs_istream_GetLength(int32_t h) {
    EnsureInitialised();
    return ::nurvofs_istream_GetLength(h);
}
void NurvoFSDLL::nurvofs_istream_Close(int32_t h) {
    EnsureInitialised();
    ::nurvofs_istream_Close(h);
}
int64_t NurvoFSDLL::nurvofs_ostream_Read(int32_t h, void* buf, int64_t n) {
    EnsureInitialised();
    return ::nurvofs_ostream_Read(h, buf, n);
}
int64_t NurvoFSDLL::nurvofs_ostream_Write(int32_t h, const void* buf, int64_t n) {
    EnsureInitialised();
    return ::nurvofs_ostream_Write(h, buf, n);
}
int64_t NurvoFSDLL::nurvofs_ostream_Seek(int32_t h, int64_t offset, int32_t origin) {
    EnsureInitialised();
    return ::nurvofs_ostream_Seek(h, offset, origin);
}
int64_t NurvoFSDLL::nurvofs_ostream_GetPosition(int32_t h) {
    EnsureInitialised();
    return ::nurvofs_ostream_GetPosition(h);
}
int64_t NurvoFSDLL::nurvofs_ostream_GetLength(int32_t h) {
    EnsureInitialised();
    return ::nurvofs_ostream_GetLength(h);
}
void NurvoFSDLL::nurvofs_ostream_Close(int32_t h) {
    EnsureInitialised();
    ::nurvofs_ostream_Close(h);
}
int32_t NurvoFSDLL::nurvofs_filesystem_OpenIStream(int32_t fs, const char* path) {
    EnsureInitialised();
    return ::nurvofs_filesystem_OpenIStream(fs, path);
}
int32_t NurvoFSDLL::nurvofs_filesystem_GetFileType(int32_t fs, const char* path) {
    EnsureInitialised();
    return ::nurvofs_filesystem_GetFileType(fs, path);
}
int64_t NurvoFSDLL::nurvofs_filesystem_GetAllFiles(int32_t fs, const char* dir, char** cell) {
    EnsureInitialised();
    return ::nurvofs_filesystem_GetAllFiles(fs, dir, cell);
}
void NurvoFSDLL::nurvofs_filesystem_Close(int32_t fs) {
    EnsureInitialised();
    ::nurvofs_filesystem_Close(fs);
}
int32_t NurvoFSDLL::nurvofs_nurvodata_CreateFromNative(const char* path) {
    EnsureInitialised();
    return ::nurvofs_nurvodata_CreateFromNative(path);
}
int32_t NurvoFSDLL::nurvofs_nurvodata_CreateFromAssetManager(const char* path) {
    EnsureInitialised();
    return ::nurvofs_nurvodata_CreateFromAssetManager(path);
}
bool NurvoFSDLL::nurvofs_nurvodata_Verify(int32_t fs) {
    EnsureInitialised();
    return ::nurvofs_nurvodata_Verify(fs) != 0;
}
int32_t NurvoFSDLL::nurvofs_overlay_Create() {
    EnsureInitialised();
    return ::nurvofs_overlay_Create();
}
bool NurvoFSDLL::nurvofs_overlay_AddLayerFromAssetManager(int32_t fs, const char* dir) {
    EnsureInitialised();
    return ::nurvofs_overlay_AddLayerFromAssetManager(fs, dir) != 0;
}
bool NurvoFSDLL::nurvofs_overlay_AddLayerFromNaitve(int32_t fs, const char* dir) {
    EnsureInitialised();
    return ::nurvofs_overlay_AddLayerFromNaitve(fs, dir) != 0;
}
bool NurvoFSDLL::nurvofs_overlay_AddLayer(int32_t fs, int32_t dataFs, const char* dir) {
    EnsureInitialised();
    return ::nurvofs_overlay_AddLayer(fs, dataFs, dir) != 0;
}
bool NurvoFSDLL::nurvofs_overlay_RefreshFileList(int32_t fs) {
    EnsureInitialised();
    return ::nurvofs_overlay_RefreshFileList(fs) != 0;
}
int64_t NurvoFSDLL::nurvofs_overlay_GetLayerVersion(int32_t fs, char** cell) {
    EnsureInitialised();
    return ::nurvofs_overlay_GetLayerVersion(fs, cell);
}
int64_t NurvoFSDLL::nurvofs_overlay_GetLayerFiles(int32_t fs, char** cell) {
    EnsureInitialised();
    return ::nurvofs_overlay_GetLayerFiles(fs, cell);
}
int64_t NurvoFSDLL::nurvofs_overlay_GetFileURI(int32_t fs, const char* path, char** cell) {
    EnsureInitialised();
    return ::nurvofs_overlay_GetFileURI(fs, path, cell);
}
int32_t NurvoFSDLL::nurvofs_merger_CreateAndAddPatch(const char* mergeInfoJson) {
    EnsureInitialised();
    return ::nurvofs_merger_CreateAndAddPatch(mergeInfoJson);
}
bool NurvoFSDLL::nurvofs_merger_GetProgress(int32_t h, int64_t* complete, int64_t* total) {
    EnsureInitialised();
    return ::nurvofs_merger_GetProgress(h, complete, total) != 0;
}
bool NurvoFSDLL::nurvofs_merger_Merge(int32_t h, const char* outDir, int64_t volumeSize) {
    EnsureInitialised();
    return ::nurvofs_merger_Merge(h, outDir, volumeSize) != 0;
}
void NurvoFSDLL::nurvofs_merger_Release(int32_t h) {
    EnsureInitialised();
    ::nurvofs_merger_Release(h);
}

}  // namespace stalwyn
