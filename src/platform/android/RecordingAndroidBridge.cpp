/*
 * Plays the Android side from tables the test fills in and logs what was asked of it. Static calls
 * and fields are looked up under "class.member" keys, while the nested store and its row streams
 * work on the owner's rows and append to its one media log. That shared log shows the order of
 * operations across rows.
 */
#include "platform/android/RecordingAndroidBridge.h"

#include <fstream>

namespace stalwyn::android {

void RecordingAndroidBridge::CallStatic(const std::string& className, const std::string& methodName,
                                        const std::optional<std::string>& argument) {
    // Recorded before the checks, so a call that then throws still appears in the record.
    calls.push_back({className, methodName, argument});
    const std::string key = className + "." + methodName;
    // This table is consulted first: a method listed only in throwingMethods fails as missing, not
    // with its scripted message.
    if (!methods.count(key)) throw AndroidException("java.lang.NoSuchMethodError: " + key);
    if (const auto it = throwingMethods.find(key); it != throwingMethods.end())
        throw AndroidException(it->second);
}

int32_t RecordingAndroidBridge::GetStaticIntField(const std::string& className,
                                                  const std::string& fieldName) {
    const auto it = intFields.find(className + "." + fieldName);
    if (it == intFields.end())
        throw AndroidException("java.lang.NoSuchFieldError: " + className + "." + fieldName);
    return it->second;
}

std::string RecordingAndroidBridge::PublicPicturesDirectory() {
    if (picturesDirectory.empty()) throw AndroidException("no external storage");
    return picturesDirectory;
}

void RecordingAndroidBridge::ScanFile(const std::string& path, const std::string& mimeType) {
    scans.emplace_back(path, mimeType);
}

bool RecordingAndroidBridge::HasPermission(const std::string& permission) {
    return grantedPermissions.count(permission) != 0;
}

void RecordingAndroidBridge::RequestPermission(const std::string& permission,
                                               std::function<void(PermissionResult)> answer) {
    permissionRequests.push_back(permission);
    // The grant is stored before the answer runs, so a callback that asks HasPermission already
    // sees it. The callback runs inside this call.
    if (requestAnswer == PermissionResult::Granted) grantedPermissions.insert(permission);
    if (answer) answer(requestAnswer);
}

namespace {

// Holds references into the row and the log. Map nodes stay put when other rows are inserted, but
// the stream must not be written to after its row is deleted.
class RowStream : public MediaOutputStream {
public:
    RowStream(std::vector<uint8_t>& bytes, std::vector<std::string>& log, bool writeThrows)
        : bytes_(bytes), log_(log), writeThrows_(writeThrows) {}
    void Write(std::span<const uint8_t> bytes) override {
        log_.push_back("write");
        // The attempt is already logged, and the row's bytes stay as they were.
        if (writeThrows_) throw AndroidException("java.io.IOException: no space left");
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void Flush() override { log_.push_back("flush"); }

private:
    std::vector<uint8_t>& bytes_;
    std::vector<std::string>& log_;
    bool writeThrows_;
};

}  // namespace

// The row number advances only on success: the first row ends in /1, a refused insert uses up
// nothing, and the next success ends in /2. Numbers of deleted rows are not reused.
std::optional<std::string> RecordingAndroidBridge::Store::Insert(const ContentValues& values) {
    owner_.mediaLog.push_back("insert");
    if (owner_.Fault(MediaFault::InsertThrows)) throw AndroidException("insert failed");
    if (owner_.Fault(MediaFault::InsertRefused)) return std::nullopt;
    const std::string uri = "content://media/external/images/media/" + std::to_string(next_++);
    owner_.rows[uri].values = values;
    return uri;
}

std::unique_ptr<MediaOutputStream> RecordingAndroidBridge::Store::OpenOutputStream(
    const std::string& uri) {
    owner_.mediaLog.push_back("open");
    const auto it = owner_.rows.find(uri);
    if (it == owner_.rows.end() || owner_.Fault(MediaFault::OpenRefused)) return nullptr;
    // The write fault is sampled here, so changing the script later does not affect a stream that
    // is already open.
    return std::make_unique<RowStream>(it->second.bytes, owner_.mediaLog,
                                       owner_.Fault(MediaFault::WriteThrows));
}

int RecordingAndroidBridge::Store::Update(const std::string& uri, const ContentValues& values) {
    owner_.mediaLog.push_back("update");
    if (owner_.Fault(MediaFault::UpdateThrows)) throw AndroidException("update failed");
    const auto it = owner_.rows.find(uri);
    if (it == owner_.rows.end()) return 0;
    // Merges column by column: a row {a=1, b=2} updated with {b=3} becomes {a=1, b=3}.
    for (const auto& [key, value] : values) it->second.values[key] = value;
    return 1;
}

int RecordingAndroidBridge::Store::Delete(const std::string& uri) {
    owner_.mediaLog.push_back("delete");
    if (owner_.Fault(MediaFault::DeleteThrows)) throw AndroidException("delete failed");
    // Erasing by key yields 1, or 0 for an unknown URI.
    return static_cast<int>(owner_.rows.erase(uri));
}

}  // namespace stalwyn::android
