/*
 * Captures what the code under test reports, in two separate lists: logger lines as prefixed text
 * and the text shown on the engine console. Each test gets a fresh pipeline asset with one
 * renderer as the default pipeline, so writes to it do not carry over, and the earlier default is
 * put back afterwards. A derived fixture has to run this SetUp before its own code, because that
 * code reads the pipeline installed here.
 */
#pragma once
// What the quality tests share: the `Log` lines and the engine-log lines a test produced, and a
// main camera.
#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/text/Format.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class LineLog : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view tag, std::string_view message) override {
        // One string holds level, tag and text, so a test can compare a whole line, such as "I
        // RenderingLodSettings: effect lod level set to : 3".
        lines.push_back("I " + std::string(tag) + ": " + std::string(message));
    }
    void LogInfoFormat(const text::DateTime& t, std::string_view tag, std::string_view format,
                       std::span<const text::FormatArg> args) override {
        LogInfo(t, tag, text::Format(format, args));
    }
    void LogWarningFormat(const text::DateTime& t, std::string_view tag, std::string_view format,
                          std::span<const text::FormatArg> args) override {
        LogWarning(t, tag, text::Format(format, args));
    }
    void LogWarning(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("W " + std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("E " + std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

class QualityTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        log = Log::OpenLogger<LineLog>();
        // The callback captures this, so the id is kept and TearDown unsubscribes before the
        // fixture goes away.
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
        // A pipeline of the game's kind with its forward renderer, whatever earlier tests left.
        saved_ = render::GraphicsSettings::defaultRenderPipeline();
        auto asset = std::make_shared<render::PipelineAsset>("TestPipeline");
        asset->renderers.push_back(std::make_shared<render::PipelineRenderer>());
        render::GraphicsSettings::setDefaultRenderPipeline(asset);
    }
    void TearDown() override {
        render::GraphicsSettings::setDefaultRenderPipeline(saved_);
        engine::Console::Unsubscribe(consoleId_);
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Camera> MakeMainCamera() {
        auto node = engine::Node::Create("Main Camera");
        node->setTag("MainCamera");
        // The list shares ownership of the node, so it lives on after this helper returns.
        nodes.push_back(node);
        return node->AddComponent<engine::Camera>();
    }

    std::shared_ptr<LineLog> log;
    std::vector<std::string> console;
    std::vector<std::shared_ptr<engine::Node>> nodes;

private:
    uint64_t consoleId_ = 0;
    std::shared_ptr<render::PipelineAsset> saved_;
};

}  // namespace stalwyn::test
