#pragma once
// The package fixture with a few more templates for the instancing and pre-loader tests: one
// whose root carries a TemplateLoader of its own, and one placed away from the origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "assets/package/ResourceLoader.h"
#include "assets/templates/TemplateTypes.h"
#include "core/log/FormattingLogger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn::test {

inline constexpr const char* kMainBundle = "assets/res/ui/main.assetpack";
inline constexpr const char* kMainName = "Main";
inline constexpr const char* kMainLocation = "assets/res/ui/main";
inline constexpr const char* kCarriedBundle = "assets/res/ui/carried.assetpack";
inline constexpr const char* kCarriedLocation = "assets/res/ui/carried";
inline constexpr const char* kPlacedBundle = "assets/res/ui/placed.assetpack";
inline constexpr const char* kPlacedLocation = "assets/res/ui/placed";
/// A text asset: there, but not a template.
inline constexpr const char* kTextBundle = "assets/res/luacode/luamain.assetpack";
inline constexpr const char* kTextLocation = "assets/res/luacode/luamain";
inline constexpr const char* kMissingBundle = "assets/res/ui/nothing.assetpack";
inline constexpr const char* kMissingLocation = "assets/res/ui/nothing";

/// Every error line, the Format forms formatted, as "Erro tag: message".
class ErrorLines : public FormattingLogger {
public:
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("Erro " + std::string(tag) + ": " + std::string(message));
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;
};

class TemplateTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterTemplateTypes();
        errors = Log::OpenLogger<ErrorLines>();
        package = InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/ui/Carried.json", R"({"nodes": [{"name": "Carried",
                "components": [{"type": "TemplateLoader",
                                "fields": {"assetPackName": "stored", "assetName": "kept"}}]}]})");
            WriteFile(source / "assets/res/ui/Placed.json",
                      R"({"nodes": [{"name": "Placed", "position": [1, 2, 3]}]})");
        });
        ASSERT_NE(package, nullptr);
        if (HasFailure()) return;
    }

    /// Live roots of the active scene called `name`.
    static int RootsNamed(const std::string& name) {
        int n = 0;
        for (const auto& root : engine::SceneManager::GetActiveScene()->rootNodes())
            if (engine::IsAlive(root) && !root->IsDestroyPending() && root->name() == name) ++n;
        return n;
    }

    /// Runs an unload pass: whatever no handle or id holds any more is gone afterwards.
    void SweepUnused() {
        auto unload = manager->UnloadUnusedAssetsAsync();
        ASSERT_NE(unload, nullptr);
        ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    }

    size_t Errors(const std::string& message) const {
        return errors->Count("Erro TemplateLoader: " + message);
    }

    std::shared_ptr<ErrorLines> errors;
    std::shared_ptr<pkg::Package> package;
};

}  // namespace stalwyn::test
