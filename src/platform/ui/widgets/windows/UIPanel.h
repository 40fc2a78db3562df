#pragma once
// A scene component that shows one component of one UI package in a container of its own (for
// UI placed in the 3D scene). Whether the package is there before the content is made is the
// layer above's business: the ensure step is a hook (by default the content is made when the
// package is loaded), and so is the panel's destruction.
//
// The ensure step runs when the panel is enabled and at its start (while its content is not
// made), when the content is first asked for before it was made, and when the content is made
// again (CreateUI).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Camera;
}

namespace stalwyn::ui {

class Container;
class GComponent;

class UIPanel : public engine::Component {
public:
    enum class RenderMode : uint8_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    enum class FitScreen : uint8_t { None = 0, FitSize = 1, FitWidthAndSetMiddle = 2, FitHeightAndSetMiddle = 3 };

    struct Hooks {
        /// Makes sure the package is there, then creates the content.
        std::function<void(UIPanel&)> ensure;
        /// Runs when the panel is destroyed, before its content and container go.
        std::function<void(UIPanel&)> destroyed;
    };
    static Hooks& hooks();

    std::string packageName;
    std::string componentName;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::weak_ptr<engine::Camera> renderCamera;
    FitScreen fitScreen = FitScreen::None;

    /// The panel's package reference kept through the UI layer: 1 once asked for.
    int32_t _isUIPkgRef = 0;
    bool _isPkgLoading = false;
    bool _isPkgReady = false;
    bool _isDestroyed = false;

    const std::shared_ptr<Container>& container() const { return container_; }
    /// The content, made now when it was not.
    std::shared_ptr<GComponent> ui();
    bool contentCreated() const { return created_; }
    /// Disposes the content and makes it again.
    void CreateUI();
    /// Makes the content from the package now (nothing when the package does not have it).
    void CreateContent();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Ensure();
    void DisposeContent();

    std::shared_ptr<Container> container_;
    std::shared_ptr<GComponent> ui_;
    bool created_ = false;
};

}  // namespace stalwyn::ui
