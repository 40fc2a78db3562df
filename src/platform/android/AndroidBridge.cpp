/*
 * Keeps one process-wide bridge slot and answers with a desktop fallback while that slot is empty.
 * The slot shares ownership, but Current hands out a plain reference, so a reference kept across
 * SetCurrent may outlive its bridge.
 */
#include "platform/android/AndroidBridge.h"

namespace stalwyn::android {
namespace {

[[noreturn]] void NotAndroid() {
    throw AndroidException("not Android");
}

// A function-local static is built on first use, so a bridge can be installed even from another
// file's static initialiser.
std::shared_ptr<AndroidBridge>& Installed() {
    static std::shared_ptr<AndroidBridge> bridge;
    return bridge;
}

}  // namespace

AndroidBridge& AndroidBridge::Current() {
    // Tested on each call, so installing null brings the desktop bridge back at once.
    if (auto& bridge = Installed()) return *bridge;
    static DesktopAndroidBridge desktop;
    return desktop;
}

void AndroidBridge::SetCurrent(std::shared_ptr<AndroidBridge> bridge) {
    Installed() = std::move(bridge);
}

void DesktopAndroidBridge::CallStatic(const std::string&, const std::string&,
                                      const std::optional<std::string>&) {
    NotAndroid();
}

int32_t DesktopAndroidBridge::GetStaticIntField(const std::string&, const std::string&) {
    NotAndroid();
}

MediaStore& DesktopAndroidBridge::Media() {
    NotAndroid();
}

std::string DesktopAndroidBridge::PublicPicturesDirectory() {
    NotAndroid();
}

void DesktopAndroidBridge::ScanFile(const std::string&, const std::string&) {
    NotAndroid();
}

void DesktopAndroidBridge::RequestPermission(const std::string&,
                                             std::function<void(PermissionResult)> answer) {
    if (answer) answer(PermissionResult::Denied);
}

}  // namespace stalwyn::android
