/*
 * Sets up an offline package with small effect and sequence templates and records what the pools
 * report while a test runs. SetUp registers the component types, opens a recording logger,
 * subscribes to the console and then builds the package from JSON written on the spot. Console
 * warnings and logger lines are kept in two separate lists, each with its own counting helper. The
 * static helpers classify an instance as idle or gone and reach the package handle it holds, so
 * that tests can follow ownership without touching pool internals.
 */
#pragma once
// The package fixture with templates for the scene-node pools: an effect with a renderer below an
// inactive child, and a sequence with one child authored active and one inactive. Console lines
// are recorded too, since the pools warn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "assets/package/ResourceLoader.h"
#include "assets/pools/SceneNodePoolManager.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/templates/TemplateTypes.h"
#include "core/log/FormattingLogger.h"
#include "platform/device/Console.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace stalwyn::test {

// The same template can be addressed by bundle and name or by path. The two forms lead to separate
// pools, so a test can use both without their counts mixing.
inline constexpr const char* kFxBundle = "assets/res/ui/fx.assetpack";
inline constexpr const char* kFxName = "Fx";
inline constexpr const char* kFxPath = "assets/res/ui/fx";
inline constexpr const char* kSeqBundle = "assets/res/ui/seq.assetpack";
inline constexpr const char* kSeqName = "Seq";
inline constexpr const char* kSeqPath = "assets/res/ui/seq";
inline constexpr const char* kPlainPath = "assets/res/ui/plain";
inline constexpr const char* kSoundBundle = "assets/res/luacode/luamain.assetpack";
inline constexpr const char* kSoundName = "luamain";
// No template is written for this path; it serves the cases where a load fails or no pool exists.
inline constexpr const char* kNoPath = "assets/res/ui/nothing";

/// Warnings and errors, the Format forms formatted, as "Warn tag: message" / "Erro tag: message".
class PoolLogLines : public FormattingLogger {
public:
    // The time is dropped so that a recorded line can be compared as fixed text.
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        lines.push_back("Warn " + std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("Erro " + std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

class SceneNodePoolTest : public AssetsTest {
protected:
    using NodePtr = std::shared_ptr<engine::Node>;

    void SetUp() override {
        AssetsTest::SetUp();
        // The templates name their components by type, such as "MeshRenderer", so the types are
        // registered before a template is instantiated.
        RegisterTemplateTypes();
        render::RegisterRenderTypes();
        poolLog = Log::OpenLogger<PoolLogLines>();
        // The callback captures this fixture, so the id is kept and TearDown must unsubscribe
        // before the fixture goes away.
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(text);
            });
        package = InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/ui/Fx.json", R"({"nodes": [{"name": "Fx",
                "position": [4, 5, 6], "children": [{"name": "Glow", "active": false,
                "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer"}]}]}]}]})");
            WriteFile(source / "assets/res/ui/Seq.json", R"({"nodes": [{"name": "Seq",
                "components": [{"type": "PlayableDirector", "fields": {"duration": 2}}],
                "children": [{"name": "On"}, {"name": "Off", "active": false}]}]})");
            // A template in a sequence pool that has no sequence player.
            WriteFile(source / "assets/res/ui/Plain.json", R"({"nodes": [{"name": "Plain",
                "children": [{"name": "On"}, {"name": "Off", "active": false}]}]})");
        });
        ASSERT_NE(package, nullptr);
        if (HasFailure()) return;
    }
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        AssetsTest::TearDown();
    }

    // Checks the node's own active flag, not whether its parents are active, because it is the
    // pool that switches the instance itself off.
    static bool Idle(const NodePtr& node) {
        return engine::IsAlive(node) && !node->IsDestroyPending() && !node->activeSelf();
    }
    // Destroy takes effect later than the call, so a node waiting for its destruction already
    // counts as gone.
    static bool Gone(const NodePtr& node) {
        return !engine::IsAlive(node) || node->IsDestroyPending();
    }
    static NodePtr TypeRootOf(const NodePtr& node) { return node ? node->parentShared() : nullptr; }
    /// The package handle a location-form instance (or its only child) holds.
    static std::shared_ptr<pkg::AssetHandle> HandleOf(const NodePtr& node) {
        // The search includes inactive nodes, since an idle instance is switched off. The result
        // is null when there is no loader or it holds no handle, so callers check before using it.
        auto loader = node->GetComponentInChildren<TemplateLoader>(true);
        if (!loader || !loader->assetHandle) return nullptr;
        return loader->assetHandle->assetHandle;
    }
    // Compares whole texts, while LogLines below matches the start of a line.
    size_t Warnings(const std::string& text) const {
        return static_cast<size_t>(std::count(warnings.begin(), warnings.end(), text));
    }
    /// Log lines starting with `prefix`.
    size_t LogLines(const std::string& prefix) const {
        const auto& lines = poolLog->lines;
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // Holds console warnings; lines sent through the logger go to poolLog instead.
    std::vector<std::string> warnings;
    std::shared_ptr<PoolLogLines> poolLog;
    std::shared_ptr<pkg::Package> package;

private:
    uint64_t consoleId_ = 0;
};

}  // namespace stalwyn::test
