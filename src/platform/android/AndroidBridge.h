#pragma once
// The client's way into the Android side: static calls and fields of Android-side classes, the
// current activity's media store, the public pictures folder with its media scanner, and the
// runtime permissions. A device build installs a bridge over the Java runtime; the desktop build
// has DesktopAndroidBridge, which says "not Android" to every call; tests install
// RecordingAndroidBridge with scripted answers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

namespace stalwyn::android {

/// A failed call into the Android side: a missing class, method or field, or an exception the
/// Android side raised. Carries the Android side's message.
class AndroidException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The answers to a runtime permission request.
enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };

/// The columns of one media-store row: text or integer values by column name.
using ContentValues = std::map<std::string, std::variant<std::string, int32_t>>;

/// An open output stream on a media-store row.
class MediaOutputStream {
public:
    virtual ~MediaOutputStream() = default;
    virtual void Write(std::span<const uint8_t> bytes) = 0;
    virtual void Flush() = 0;
};

/// The images collection of the media store, as the current activity's content resolver sees it.
/// Rows are named by their content URI. Every operation may throw AndroidException.
class MediaStore {
public:
    virtual ~MediaStore() = default;
    /// The URI of a new row, or none when the store refused it.
    virtual std::optional<std::string> Insert(const ContentValues& values) = 0;
    /// A stream on the row ("w" mode), or none when it could not be opened.
    virtual std::unique_ptr<MediaOutputStream> OpenOutputStream(const std::string& uri) = 0;
    /// Number of rows changed.
    virtual int Update(const std::string& uri, const ContentValues& values) = 0;
    virtual int Delete(const std::string& uri) = 0;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual bool IsAndroid() const = 0;
    /// Calls the static method `methodName(String)` of `className` with `argument` (null when
    /// none). Throws AndroidException when the call fails.
    virtual void CallStatic(const std::string& className, const std::string& methodName,
                            const std::optional<std::string>& argument) = 0;
    /// A static int field, such as "SDK_INT" of "android.os.Build$VERSION". Throws on failure.
    virtual int32_t GetStaticIntField(const std::string& className, const std::string& fieldName) = 0;
    /// The current activity's media store; throws when there is no activity.
    virtual MediaStore& Media() = 0;
    /// The absolute path of the public pictures folder. Throws on failure.
    virtual std::string PublicPicturesDirectory() = 0;
    /// Asks the media scanner to pick up one file.
    virtual void ScanFile(const std::string& path, const std::string& mimeType) = 0;
    virtual bool HasPermission(const std::string& permission) = 0;
    /// Asks the user; the answer arrives later on the main thread.
    virtual void RequestPermission(const std::string& permission,
                                   std::function<void(PermissionResult)> answer) = 0;

    /// The bridge of this process; the desktop bridge until one is installed.
    static AndroidBridge& Current();
    /// Installs a bridge (null restores the desktop one). The caller keeps it alive meanwhile.
    static void SetCurrent(std::shared_ptr<AndroidBridge> bridge);
};

/// The desktop build: not Android. Every call into the Android side throws AndroidException
/// "not Android"; no permission is held and a request is denied at once.
class DesktopAndroidBridge : public AndroidBridge {
public:
    bool IsAndroid() const override { return false; }
    void CallStatic(const std::string& className, const std::string& methodName,
                    const std::optional<std::string>& argument) override;
    int32_t GetStaticIntField(const std::string& className, const std::string& fieldName) override;
    MediaStore& Media() override;
    std::string PublicPicturesDirectory() override;
    void ScanFile(const std::string& path, const std::string& mimeType) override;
    bool HasPermission(const std::string&) override { return false; }
    void RequestPermission(const std::string& permission,
                           std::function<void(PermissionResult)> answer) override;
};

}  // namespace stalwyn::android
