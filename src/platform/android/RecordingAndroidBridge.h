#pragma once
// A scripted Android side for tests: records every static call, answers from tables of classes,
// methods and fields, keeps an in-memory media store whose rows carry the pending flag, writes
// "public pictures" into a folder of the test's choosing and answers permission requests with a
// scripted result.
#include <set>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace stalwyn::android {

class RecordingAndroidBridge : public AndroidBridge {
public:
    struct Call {
        std::string className, methodName;
        std::optional<std::string> argument;
    };
    struct MediaRow {
        ContentValues values;
        std::vector<uint8_t> bytes;
    };
    /// Where a scripted media-store failure happens.
    enum class MediaFault { None, InsertRefused, InsertThrows, OpenRefused, WriteThrows, UpdateThrows, DeleteThrows };

    // --- script ---------------------------------------------------------------------------------
    /// Methods that exist, as "class.method"; a call of any other throws.
    std::set<std::string> methods;
    /// A method whose call throws with this message although it exists.
    std::map<std::string, std::string> throwingMethods;
    std::map<std::string, int32_t> intFields;  // "class.field" -> value
    std::string picturesDirectory;             // empty: the folder lookup throws
    std::set<std::string> grantedPermissions;
    PermissionResult requestAnswer = PermissionResult::Denied;
    std::set<MediaFault> mediaFaults;

    // --- record ---------------------------------------------------------------------------------
    std::vector<Call> calls;
    std::vector<std::string> permissionRequests;
    std::vector<std::pair<std::string, std::string>> scans;  // path, MIME type
    std::vector<std::string> mediaLog;                       // "insert", "open", "write", ...
    std::map<std::string, MediaRow> rows;                    // by URI

    bool IsAndroid() const override { return true; }
    void CallStatic(const std::string& className, const std::string& methodName,
                    const std::optional<std::string>& argument) override;
    int32_t GetStaticIntField(const std::string& className, const std::string& fieldName) override;
    MediaStore& Media() override { return media_; }
    std::string PublicPicturesDirectory() override;
    void ScanFile(const std::string& path, const std::string& mimeType) override;
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission,
                           std::function<void(PermissionResult)> answer) override;

private:
    class Store : public MediaStore {
    public:
        explicit Store(RecordingAndroidBridge& owner) : owner_(owner) {}
        std::optional<std::string> Insert(const ContentValues& values) override;
        std::unique_ptr<MediaOutputStream> OpenOutputStream(const std::string& uri) override;
        int Update(const std::string& uri, const ContentValues& values) override;
        int Delete(const std::string& uri) override;

    private:
        RecordingAndroidBridge& owner_;
        int next_ = 1;
    };
    bool Fault(MediaFault fault) const { return mediaFaults.count(fault) != 0; }
    Store media_{*this};
};

}  // namespace stalwyn::android
