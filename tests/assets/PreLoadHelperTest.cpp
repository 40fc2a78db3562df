// The preload trace file in the streaming-assets folder.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "assets/templates/PreLoadHelper.h"
#include "core/paths/PathTool.h"
#include "platform/device/Application.h"

namespace stalwyn::test {
namespace {

// Checks that adding the component deletes the trace an earlier run left behind, and that the
// static line writes and the quit call then build a new file in call order.
class PreLoadHelperTest : public EngineTest {};

TEST_F(PreLoadHelperTest, StartsAfreshAndEndsWithEnd) {
    const std::filesystem::path file =
        PathTool::PathCombine(engine::Application::streamingAssetsPath(), "PreLoad.txt");
    WriteFile(file, "old run\n");
    auto node = engine::Node::Create("Helper");
    auto helper = node->AddComponent<PreLoadHelper>();
    EXPECT_FALSE(std::filesystem::exists(file));
    PreLoadHelper::WriteLine("assets/res/ui/main");
    // An empty string still writes its newline, which is the blank line expected before End.
    PreLoadHelper::WriteLine("");
    helper->OnApplicationQuit();
    EXPECT_EQ(ReadFile(file), "assets/res/ui/main\n\nEnd\n");
}

}  // namespace
}  // namespace stalwyn::test
