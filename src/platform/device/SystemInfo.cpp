/*
 * Probes the machine once, on first use, and then answers every query from a stored copy of the
 * values. Two sets are held: the probed one, which stays untouched, and the current one, which Set
 * replaces and RestoreDefaults copies back from the probe. One mutex guards the current set, and
 * readers get copies, so nothing they hold changes under them. The name functions at the top level
 * turn enum values into text and use no shared state.
 */
#include "platform/device/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <thread>

namespace stalwyn::engine {

namespace {

// Cuts spaces, tabs and line ends from both ends; text made up only of these becomes empty.
std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\r';
    };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The reverse search stops at the last character to keep, and base() points just past it, so
    // the erase starts at the trailing blanks.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// A file that is missing or unreadable gives an empty string, which the caller takes as the cue
// for its fallback.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

std::string CpuModelName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // With a start position of 0, rfind can match only at the beginning of the line, so the
        // rest is not searched. A line "model name : Foo 3000" yields "Foo 3000", and the first
        // such line wins, since the entry repeats for each logical processor.
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon != std::string::npos) return Trim(line.substr(colon + 1));
    }
    return {};
}

// The machine is asked once; RestoreDefaults goes back to these values.
SystemInfoValues ProbeMachine() {
    SystemInfoValues v;
    utsname uts{};
    // When uname fails, the texts built from it below use fixed words instead.
    const bool haveUname = ::uname(&uts) == 0;

    v.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (v.deviceModel.empty()) v.deviceModel = "Linux PC";

    char host[256] = {};
    // One byte less than the buffer is offered because gethostname may leave a truncated name
    // unterminated; the last byte then stays zero.
    if (::gethostname(host, sizeof host - 1) == 0 && host[0] != '\0')
        v.deviceName = host;
    else
        v.deviceName = SystemInfo::kUnsupportedIdentifier;

    v.deviceType = DeviceType::Desktop;
    v.deviceUniqueIdentifier = SystemInfo::kUnsupportedIdentifier;
    // System name, release and machine joined by spaces, for example "Linux 6.1.0 x86_64".
    v.operatingSystem = haveUname ? std::string(uts.sysname) + " " + uts.release + " " + uts.machine
                                  : std::string("Linux");
    v.processorType = CpuModelName();
    // On some architectures /proc/cpuinfo has no "model name" line, so the machine name stands in.
    if (v.processorType.empty()) v.processorType = haveUname ? uts.machine : "unknown";
    // hardware_concurrency may return 0 when the count is not known; callers see at least 1.
    v.processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 on failure, and the size then stays 0. The product is computed in long
    // long before dividing: 4194304 pages of 4096 bytes give 16384 MB.
    if (pages > 0 && pageSize > 0)
        v.systemMemorySize =
            static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));

    // Headless: no graphics device, no sensors, no battery.
    v.graphicsDeviceName = "Null Device";
    v.graphicsDeviceType = GraphicsDeviceType::Null;
    v.graphicsDeviceVersion = "NULL 1.0";
    return v;
}

struct InfoState {
    // Recursive so that a Set callback may read other values.
    std::recursive_mutex mutex;
    // Must be declared before values, because members are initialized in declaration order and
    // values copies this one.
    SystemInfoValues machine = ProbeMachine();
    SystemInfoValues values = machine;
};

// The first call runs the probe, file reads included; the language makes other threads wait until
// it is done.
InfoState& State() {
    static InfoState state;
    return state;
}

// Reads one field, chosen by a pointer to member, under the lock. It returns by value so that no
// reference to a string outlives the lock.
template <class T>
T Get(T SystemInfoValues::*field) {
    InfoState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.*field;
}

}  // namespace

const char* DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown:
            return "Unknown";
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

const char* GraphicsDeviceTypeName(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::Direct3D11:
            return "Direct3D11";
        case GraphicsDeviceType::Null:
            return "Null";
        case GraphicsDeviceType::OpenGLES3:
            return "OpenGLES3";
        case GraphicsDeviceType::Metal:
            return "Metal";
        case GraphicsDeviceType::OpenGLCore:
            return "OpenGLCore";
        case GraphicsDeviceType::Direct3D12:
            return "Direct3D12";
        case GraphicsDeviceType::Vulkan:
            return "Vulkan";
    }
    return "Null";
}

const char* NPOTSupportName(NPOTSupport support) {
    switch (support) {
        case NPOTSupport::None:
            return "None";
        case NPOTSupport::Restricted:
            return "Restricted";
        case NPOTSupport::Full:
            return "Full";
    }
    return "None";
}

std::string CopyTextureSupportName(CopyTextureSupport support) {
    // The order of this table is the order of the names in the result.
    static constexpr std::pair<int, const char*> kFlags[] = {
        {1, "Basic"}, {2, "Copy3D"}, {4, "DifferentTypes"}, {8, "TextureToRT"}, {16, "RTToTexture"},
    };
    const int bits = static_cast<int>(support);
    std::string text;
    for (const auto& [bit, name] : kFlags) {
        // Each set bit adds its name: 19 is 1 + 2 + 16 and gives "Basic, Copy3D, RTToTexture".
        // Bits outside the table are skipped, so 32 alone reads "None".
        if ((bits & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

std::string SystemInfo::deviceModel() {
    return Get(&SystemInfoValues::deviceModel);
}
std::string SystemInfo::deviceName() {
    return Get(&SystemInfoValues::deviceName);
}
DeviceType SystemInfo::deviceType() {
    return Get(&SystemInfoValues::deviceType);
}
std::string SystemInfo::deviceUniqueIdentifier() {
    return Get(&SystemInfoValues::deviceUniqueIdentifier);
}
std::string SystemInfo::operatingSystem() {
    return Get(&SystemInfoValues::operatingSystem);
}
std::string SystemInfo::processorType() {
    return Get(&SystemInfoValues::processorType);
}
int SystemInfo::processorCount() {
    return Get(&SystemInfoValues::processorCount);
}
int SystemInfo::processorFrequency() {
    return Get(&SystemInfoValues::processorFrequency);
}
int SystemInfo::systemMemorySize() {
    return Get(&SystemInfoValues::systemMemorySize);
}
int SystemInfo::graphicsDeviceID() {
    return Get(&SystemInfoValues::graphicsDeviceID);
}
std::string SystemInfo::graphicsDeviceName() {
    return Get(&SystemInfoValues::graphicsDeviceName);
}
GraphicsDeviceType SystemInfo::graphicsDeviceType() {
    return Get(&SystemInfoValues::graphicsDeviceType);
}
std::string SystemInfo::graphicsDeviceVendor() {
    return Get(&SystemInfoValues::graphicsDeviceVendor);
}
int SystemInfo::graphicsDeviceVendorID() {
    return Get(&SystemInfoValues::graphicsDeviceVendorID);
}
std::string SystemInfo::graphicsDeviceVersion() {
    return Get(&SystemInfoValues::graphicsDeviceVersion);
}
int SystemInfo::graphicsMemorySize() {
    return Get(&SystemInfoValues::graphicsMemorySize);
}
bool SystemInfo::graphicsMultiThreaded() {
    return Get(&SystemInfoValues::graphicsMultiThreaded);
}
int SystemInfo::supportedRenderTargetCount() {
    return Get(&SystemInfoValues::supportedRenderTargetCount);
}
NPOTSupport SystemInfo::npotSupport() {
    return Get(&SystemInfoValues::npotSupport);
}
CopyTextureSupport SystemInfo::copyTextureSupport() {
    return Get(&SystemInfoValues::copyTextureSupport);
}
bool SystemInfo::supportsGyroscope() {
    return Get(&SystemInfoValues::supportsGyroscope);
}
bool SystemInfo::supportsAccelerometer() {
    return Get(&SystemInfoValues::supportsAccelerometer);
}
bool SystemInfo::supportsVibration() {
    return Get(&SystemInfoValues::supportsVibration);
}
float SystemInfo::batteryLevel() {
    return Get(&SystemInfoValues::batteryLevel);
}
BatteryStatus SystemInfo::batteryStatus() {
    return Get(&SystemInfoValues::batteryStatus);
}

// Copies all fields under one lock, so they belong together; separate getter calls could have a
// Set from another thread fall between them.
SystemInfoValues SystemInfo::values() {
    InfoState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values;
}

void SystemInfo::Set(const std::function<void(SystemInfoValues&)>& change) {
    // Calling an empty std::function would throw, so an empty change does nothing.
    if (!change) return;
    InfoState& s = State();
    std::lock_guard lock(s.mutex);
    // Change a copy so a callback that throws leaves the values as they were.
    SystemInfoValues next = s.values;
    // Runs with the lock held, so other threads' reads wait for it. Getters called from inside the
    // callback still return the values from before the change.
    change(next);
    s.values = std::move(next);
}

void SystemInfo::RestoreDefaults() {
    InfoState& s = State();
    std::lock_guard lock(s.mutex);
    s.values = s.machine;
}

}  // namespace stalwyn::engine
