#ifndef NURVOFS_H
#define NURVOFS_H
/*
 * nurvofs: the layered file-system library of the client. All file work of content patching goes
 * through these 44 functions: plain files and folders, files of the app package, packed
 * "nurvodata" files, overlays (read-only stacks of layers) and patch mergers.
 *
 * Conventions
 *   - Texts are NUL-terminated UTF-8. Booleans are 32-bit, non-zero is true.
 *   - Handles are 32-bit; NURVOFS_INVALID_HANDLE (-1) means failure. Every call made with an
 *     invalid, closed or wrong-kind handle fails cleanly (false, -1 or a negative count).
 *   - Sizes, counts and positions are signed 64-bit; negative results are errors.
 *   - Text results: the caller passes a pointer cell; the library stores a buffer allocated with
 *     nurvofs_Alloc there (null when the text is empty or the call failed) and returns its byte
 *     length (0 when empty, negative on failure). The caller frees any non-null buffer with
 *     nurvofs_Free. Buffers carry a terminating NUL that the length does not count.
 *   - Every function may be called from any thread. The log callback may be called on any thread.
 *
 * Paths inside an overlay or a packed data file are relative to the layer root, '/'-separated,
 * without "." or ".." segments. The formats are described in docs/CONTENT.md.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define NURVOFS_INVALID_HANDLE (-1)

typedef int32_t nurvofs_bool;
typedef int32_t nurvofs_handle;

typedef enum NurvoFS_LogLevel {
    NURVOFS_LOG_INFO = 1,
    NURVOFS_LOG_WARN = 2,
    NURVOFS_LOG_ERR = 3
} NurvoFS_LogLevel;

typedef enum NurvoFS_FileType {
    NURVOFS_FILETYPE_UNKNOWN = -1,
    NURVOFS_FILETYPE_NONE = 0,
    NURVOFS_FILETYPE_REGULAR = 1,
    NURVOFS_FILETYPE_DIRECTORY = 2
} NurvoFS_FileType;

typedef enum NurvoFS_SeekOrigin {
    NURVOFS_SEEK_BEGIN = 1,
    NURVOFS_SEEK_CURRENT = 2,
    NURVOFS_SEEK_END = 3
} NurvoFS_SeekOrigin;

/* level is a NurvoFS_LogLevel; message is UTF-8 and valid for the call only. */
typedef void (*nurvofs_LogDelegate)(int32_t level, const char* message);

/* Memory and logging. */
void* nurvofs_Alloc(int64_t size);
void nurvofs_Free(void* p);
void nurvofs_SetLogDelegate(nurvofs_LogDelegate callback);

/* Plain files and folders. */
int32_t nurvofs_native_GetFileType(const char* path);
int64_t nurvofs_native_GetFileSize(const char* path);
nurvofs_bool nurvofs_native_CreateDirectory(const char* dir);
nurvofs_bool nurvofs_native_RemoveFile(const char* path);
nurvofs_bool nurvofs_native_RemoveDirectory(const char* dir);
nurvofs_bool nurvofs_native_CleanEmptyDirectory(const char* dir);
nurvofs_bool nurvofs_native_MoveDirectory(const char* src, const char* dst);
nurvofs_handle nurvofs_native_OpenIStream(const char* path);
nurvofs_handle nurvofs_native_OpenOStream(const char* path);
int64_t nurvofs_native_GetAllFiles(const char* dir, char** cell);

/* The app package (read-only). */
nurvofs_handle nurvofs_assetmanager_OpenIStream(const char* path);

/* Input streams. */
int64_t nurvofs_istream_Read(nurvofs_handle h, void* buf, int64_t n);
int64_t nurvofs_istream_Seek(nurvofs_handle h, int64_t offset, int32_t origin);
int64_t nurvofs_istream_GetPosition(nurvofs_handle h);
int64_t nurvofs_istream_GetLength(nurvofs_handle h);
void nurvofs_istream_Close(nurvofs_handle h);

/* Output streams (readable too). */
int64_t nurvofs_ostream_Read(nurvofs_handle h, void* buf, int64_t n);
int64_t nurvofs_ostream_Write(nurvofs_handle h, const void* buf, int64_t n);
int64_t nurvofs_ostream_Seek(nurvofs_handle h, int64_t offset, int32_t origin);
int64_t nurvofs_ostream_GetPosition(nurvofs_handle h);
int64_t nurvofs_ostream_GetLength(nurvofs_handle h);
void nurvofs_ostream_Close(nurvofs_handle h);

/* File systems: packed data files and overlays. */
nurvofs_handle nurvofs_filesystem_OpenIStream(nurvofs_handle fs, const char* path);
int32_t nurvofs_filesystem_GetFileType(nurvofs_handle fs, const char* path);
int64_t nurvofs_filesystem_GetAllFiles(nurvofs_handle fs, const char* dir, char** cell);
void nurvofs_filesystem_Close(nurvofs_handle fs);

/* Packed data files. */
nurvofs_handle nurvofs_nurvodata_CreateFromNative(const char* path);
nurvofs_handle nurvofs_nurvodata_CreateFromAssetManager(const char* path);
nurvofs_bool nurvofs_nurvodata_Verify(nurvofs_handle fs);

/* Overlays. */
nurvofs_handle nurvofs_overlay_Create(void);
nurvofs_bool nurvofs_overlay_AddLayerFromAssetManager(nurvofs_handle fs, const char* dir);
nurvofs_bool nurvofs_overlay_AddLayerFromNaitve(nurvofs_handle fs, const char* dir);
nurvofs_bool nurvofs_overlay_AddLayer(nurvofs_handle fs, nurvofs_handle dataFs, const char* dir);
nurvofs_bool nurvofs_overlay_RefreshFileList(nurvofs_handle fs);
int64_t nurvofs_overlay_GetLayerVersion(nurvofs_handle fs, char** cell);
int64_t nurvofs_overlay_GetLayerFiles(nurvofs_handle fs, char** cell);
int64_t nurvofs_overlay_GetFileURI(nurvofs_handle fs, const char* path, char** cell);

/* Patch mergers. */
nurvofs_handle nurvofs_merger_CreateAndAddPatch(const char* mergeInfoJson);
nurvofs_bool nurvofs_merger_GetProgress(nurvofs_handle h, int64_t* complete, int64_t* total);
nurvofs_bool nurvofs_merger_Merge(nurvofs_handle h, const char* outDir, int64_t volumeSize);
void nurvofs_merger_Release(nurvofs_handle h);

#ifdef __cplusplus
}
#endif

#endif /* NURVOFS_H */
