#pragma once
// What the device reports about itself. Headless, the processor, memory, operating system and
// host name come from the machine the client runs on; there is no graphics device. The host or a
// test may set any value through Set (defaults come back with RestoreDefaults). Any thread.
#include <functional>
#include <string>

namespace stalwyn::engine {

enum class DeviceType : int { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

enum class GraphicsDeviceType : int {
    Direct3D11 = 2,
    Null = 4,
    OpenGLES3 = 11,
    Metal = 16,
    OpenGLCore = 17,
    Direct3D12 = 18,
    Vulkan = 21,
};

enum class NPOTSupport : int { None = 0, Restricted = 1, Full = 2 };

/// Flags.
enum class CopyTextureSupport : int {
    None = 0,
    Basic = 1,
    Copy3D = 2,
    DifferentTypes = 4,
    TextureToRT = 8,
    RTToTexture = 16,
};

enum class BatteryStatus : int {
    Unknown = 0,
    Charging = 1,
    Discharging = 2,
    NotCharging = 3,
    Full = 4
};

const char* DeviceTypeName(DeviceType type);
const char* GraphicsDeviceTypeName(GraphicsDeviceType type);
const char* NPOTSupportName(NPOTSupport support);
/// The set flags' names joined by ", " (for example "Basic, Copy3D"), or "None".
std::string CopyTextureSupportName(CopyTextureSupport support);

struct SystemInfoValues {
    std::string deviceModel;
    std::string deviceName;
    DeviceType deviceType = DeviceType::Desktop;
    std::string deviceUniqueIdentifier;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 1;
    int processorFrequency = 0;  // MHz, 0 when unknown
    int systemMemorySize = 0;    // MB
    int graphicsDeviceID = 0;
    std::string graphicsDeviceName;
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    std::string graphicsDeviceVendor;
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion;
    int graphicsMemorySize = 0;  // MB
    bool graphicsMultiThreaded = false;
    int supportedRenderTargetCount = 1;
    NPOTSupport npotSupport = NPOTSupport::Full;
    CopyTextureSupport copyTextureSupport = CopyTextureSupport::None;
    bool supportsGyroscope = false;
    bool supportsAccelerometer = false;
    bool supportsVibration = false;
    float batteryLevel = -1.0f;  // 0..1, -1 when unknown
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
};

class SystemInfo {
public:
    /// What deviceUniqueIdentifier and other texts read when the device cannot tell.
    static constexpr const char* kUnsupportedIdentifier = "n/a";

    static std::string deviceModel();
    static std::string deviceName();
    static DeviceType deviceType();
    static std::string deviceUniqueIdentifier();
    static std::string operatingSystem();
    static std::string processorType();
    static int processorCount();
    static int processorFrequency();
    static int systemMemorySize();
    static int graphicsDeviceID();
    static std::string graphicsDeviceName();
    static GraphicsDeviceType graphicsDeviceType();
    static std::string graphicsDeviceVendor();
    static int graphicsDeviceVendorID();
    static std::string graphicsDeviceVersion();
    static int graphicsMemorySize();
    static bool graphicsMultiThreaded();
    static int supportedRenderTargetCount();
    static NPOTSupport npotSupport();
    static CopyTextureSupport copyTextureSupport();
    static bool supportsGyroscope();
    static bool supportsAccelerometer();
    static bool supportsVibration();
    static float batteryLevel();
    static BatteryStatus batteryStatus();

    /// A copy of every value.
    static SystemInfoValues values();
    /// Changes values in place: SystemInfo::Set([](SystemInfoValues& v) { v.deviceModel = "X"; }).
    static void Set(const std::function<void(SystemInfoValues&)>& change);

    /// Back to what the machine reports.
    static void RestoreDefaults();
};

}  // namespace stalwyn::engine
