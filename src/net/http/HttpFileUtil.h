#pragma once
// The scripts' file transfers: a file upload form, a log upload with a short problem description,
// a download with an authorization token, and small text files. Script paths are relative to the
// external data folder and must stay inside it: absolute paths and "../" steps that climb out are
// refused like missing files. Results reach the scripts through the callback slots; messages go
// to the engine console. Main thread only; the transfers wait in the background and resume on
// the main thread.
#include <functional>
#include <optional>
#include <string>

namespace stalwyn::NetWork::HTTP {

class HttpFileUtil {
public:
    using UploadFileSuccess = std::function<void(const std::string& result)>;
    using DownloadFileSuccess = std::function<void(const std::string& data)>;
    using Progress = std::function<void(float progress)>;

    static void SetUpLoadSuccessCallBack(UploadFileSuccess uploadFileSuccess);
    static void SetDownLoadSuccessCallBack(DownloadFileSuccess downLoadFile);

    /// Posts the file as part "file" (file name ".txt") with the field "key" = serverPath, and
    /// "Authorization: token" when the token is not empty; 60-second time-out. The callback gets
    /// the reply text on success and on failure.
    static void UploadFile(const std::string& url, const std::string& serverPath,
                           const std::string& filePath, const std::string& token);
    /// Posts project "1", reporter, content, the device name and the two files; nothing at all
    /// when the URL or a path is empty.
    static void UploadLog(const std::string& url, const std::string& logPath,
                          const std::string& dmpPath, const std::optional<std::string>& reporter,
                          const std::optional<std::string>& content);
    /// Downloads to savePath with "Authorization: token"; the file is replaced only by a complete
    /// download. A missing token sends nothing.
    static void DownLoadFile(const std::string& url, const std::optional<std::string>& token,
                             const std::string& savePath);
    /// DownLoadFile with an optional progress callback (0 to 1, and 1 at the end).
    static void DownLoadFileIn(const std::string& url, const std::optional<std::string>& token,
                               const std::string& savePath, Progress progressCallback);

    /// Writes `data` to filePath; nothing when the path has no folder part.
    static void printDataToFile(const std::string& filePath, const std::string& data);
    /// The file's text; none for an empty path, a missing file or a path that leaves the folder.
    static std::optional<std::string> readDataFromFile(const std::string& filePath);
    static bool hasFile(const std::string& filePath);

    /// The external data folder joined with `relative`; none when `relative` would leave it.
    static std::optional<std::string> ExternalFilePath(const std::string& relative);

    static inline UploadFileSuccess _loadFileSuccess;
    static inline DownloadFileSuccess _downloadFileSuccess;
};

}  // namespace stalwyn::NetWork::HTTP
