/*
 * Collects the engine's device, graphics, memory and operating system values into one multi-line
 * string and puts it into a text widget once, when the component starts. The values are a
 * snapshot: nothing refreshes the widget afterwards.
 */
#include "ui/views/PhoneSystemInfo.h"

#include "platform/device/SystemInfo.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn {

std::string PhoneSystemInfo::BuildReport() {
    using engine::SystemInfo;
    std::string report;
    // Appends with no separator of its own: every label after the first begins with its line
    // break, so a new entry must bring one too, and the report ends without a trailing break.
    auto add = [&report](const char* label, const std::string& value) {
        report += label;
        report += value;
    };
    add("设备模型：", SystemInfo::deviceModel());
    add("\n设备名称：", SystemInfo::deviceName());
    add("\n设备类型：", engine::DeviceTypeName(SystemInfo::deviceType()));
    add("\n设备唯一标识符：", SystemInfo::deviceUniqueIdentifier());
    add("\n是否支持纹理复制：", engine::CopyTextureSupportName(SystemInfo::copyTextureSupport()));
    add("\n显卡ID：", std::to_string(SystemInfo::graphicsDeviceID()));
    add("\n显卡名称：", SystemInfo::graphicsDeviceName());
    add("\n显卡类型：", engine::GraphicsDeviceTypeName(SystemInfo::graphicsDeviceType()));
    add("\n显卡供应商：", SystemInfo::graphicsDeviceVendor());
    add("\n显卡供应商ID：", std::to_string(SystemInfo::graphicsDeviceVendorID()));
    add("\n显卡版本号：", SystemInfo::graphicsDeviceVersion());
    add("\n显存大小（单位：MB）：", std::to_string(SystemInfo::graphicsMemorySize()));
    add("\n是否支持多线程渲染：", SystemInfo::graphicsMultiThreaded() ? "True" : "False");
    add("\n支持的渲染目标数量：", std::to_string(SystemInfo::supportedRenderTargetCount()));
    add("\nGPU支持的NPOT纹理：", engine::NPOTSupportName(SystemInfo::npotSupport()));
    add("\n系统内存大小（单位：MB）：", std::to_string(SystemInfo::systemMemorySize()));
    add("\n操作系统：", SystemInfo::operatingSystem());
    return report;
}

void PhoneSystemInfo::Start() {
    // The widget is held weakly; if it is gone or was never set, the report isn't even built.
    if (auto widget = text.lock()) widget->setText(BuildReport());
}

}  // namespace stalwyn
