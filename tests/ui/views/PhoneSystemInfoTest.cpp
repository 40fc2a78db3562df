// The device report: every label with the engine's value, in order, shown once the component starts.
#include "ui/views/PhoneSystemInfo.h"

#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/device/SystemInfo.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/UiLayerFixture.h"

namespace stalwyn::test {
namespace {

class PhoneSystemInfoTest : public UiLayerTest {};

TEST_F(PhoneSystemInfoTest, TheReportListsEveryValueAndReachesTheTextWidget) {
    StartOn(1920, 1080);
    engine::SystemInfo::Set([](engine::SystemInfoValues& v) {
        v.deviceModel = "Model-X";
        v.systemMemorySize = 4096;
        v.graphicsMultiThreaded = true;
    });
    const std::string report = PhoneSystemInfo::BuildReport();
    EXPECT_EQ(report.rfind("设备模型：Model-X\n设备名称：", 0), 0u) << report;
    EXPECT_NE(report.find("\n是否支持多线程渲染：True\n支持的渲染目标数量："), std::string::npos);
    EXPECT_NE(report.find("\n系统内存大小（单位：MB）：4096\n操作系统："), std::string::npos);
    size_t lines = 1;
    for (char c : report) lines += c == '\n';
    EXPECT_EQ(lines, 17u);

    auto text = std::dynamic_pointer_cast<ui::GTextField>(ui::UIObjectFactory::NewObject(ui::ObjectType::Text));
    auto node = engine::Node::Create("Info");
    auto info = node->AddComponent<PhoneSystemInfo>();
    info->text = text;
    Step();
    EXPECT_EQ(text->text(), report);
}

}  // namespace
}  // namespace stalwyn::test
