#pragma once
// UI packages the real way: JSON sources packed by the UI packer into description files, written
// with PNG textures into an asset package's source, built by the package builder and loaded
// offline through the real package manager. Every test ends with every package, handle and
// texture given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "assets/AssetsTestSupport.h"
#include "assets/package/FrameTask.h"
#include "platform/engine/Time.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/package/PackageSource.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/WidgetManager.h"
#include "ui/packages/WidgetLoader.h"

namespace stalwyn::test {

/// A package source with one image "icon" (file "atlas0.png") and a component "Main"; `extra`
/// goes into the items array, `deps` is the dependencies array.
inline std::string UiSource(const std::string& id, const std::string& name, const std::string& deps = "[]",
                            const std::string& extra = "") {
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "version": 3, "dependencies": )" + deps +
           R"(, "items": [
      {"type": "image", "id": "i1", "name": "icon", "file": "atlas0.png", "width": 4, "height": 2,
       "drawRect": [0, 0, 4, 2], "uv": [0, 0, 1, 1]},
      {"type": "component", "id": "m0", "name": "Main", "width": 100, "height": 50, "children": [
        {"type": "image", "src": "i1", "name": "img_bgFullScreen", "x": 0, "y": 0}]})" +
           extra + "]}";
}

inline std::string PngBytes(int w, int h) {
    auto png = engine::Texture2D(w, h).EncodeToPNG();
    return std::string(png.begin(), png.end());
}

class UiPackageTest : public AssetsTest {
protected:
    void TearDown() override {
        WidgetLoader::Unregister();
        WidgetManager::ResetPackages();
        WidgetManager::atlasCfg.reset();
        ui::UIPackage::RemoveAllPackages();
        AssetsTest::TearDown();
    }

    /// Each (name, source) becomes "assets/res/ui/package/<lower name>_fui.bytes" plus its
    /// texture "<lower name>atlas0.png" (unless `withTextures` is false); `files` adds any other
    /// file of the asset package source.
    void Build(const std::map<std::string, std::string>& packages, bool withTextures = true,
               const std::map<std::string, std::string>& files = {}) {
        InitOffline("v1", [&](const std::filesystem::path& root) {
            for (const auto& [name, source] : packages) {
                std::string lower = name;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                auto bytes = ui::PackPackageSource(source);
                WriteFile(root / ("assets/res/ui/package/" + lower + "_fui.bytes"), std::string(bytes.begin(), bytes.end()));
                if (withTextures) WriteFile(root / ("assets/res/ui/package/" + lower + "atlas0.png"), PngBytes(4, 2));
            }
            for (const auto& [path, content] : files) WriteFile(root / path, content);
        });
    }

    /// Steps until no package is loading and no frame task waits.
    bool Settle() {
        return StepUntil([] { return FrameTask::pendingCount() == 0; });
    }
    /// Steps frames of `seconds` of unscaled time in quarters (exact in binary), calling
    /// OnLateUpdate as the scripts do.
    void Advance(float seconds) {
        const int frames = static_cast<int>(seconds * 4.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step(1, 0.25f);
            WidgetManager::OnLateUpdate();
        }
    }
    std::size_t Errors(const std::string& message) const {
        return log->Count("Erro WidgetManager: " + message);
    }
};

}  // namespace stalwyn::test
