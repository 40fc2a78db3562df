#pragma once
// Steers the radial screen blur of the post-process node: a fixed centre ("fix"), the centre of a
// unit's renderer bounds ("enemy") or of a transform ("aim") on the main camera's viewport, kept
// current each frame; the empty type leaves the centre alone.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/render/volume/VolumeProfile.h"

namespace stalwyn {

/// How the manager reaches the radial blur's volume component, whose type belongs to the rendering
/// layer above: it installs these when it starts.
struct RadialBlurAccess {
    std::shared_ptr<render::VolumeComponent> (*find)(const render::VolumeProfile& profile) = nullptr;
    void (*setCenter)(render::VolumeComponent& blur, float x, float y) = nullptr;
    void (*setRadius)(render::VolumeComponent& blur, float radius, float startRadius) = nullptr;
};

class CameraBlurManager : public engine::Component {
public:
    static void InstallRadialBlurAccess(RadialBlurAccess access);

    CameraBlurManager() : Component("CameraBlurManager") {}

    std::shared_ptr<engine::Node> unit() const { return _unit.lock(); }
    void setUnit(const std::shared_ptr<engine::Node>& unit) { _unit = unit; }
    std::shared_ptr<render::VolumeComponent> blurComponent() const { return _blurComponent; }
    void setBlurComponent(std::shared_ptr<render::VolumeComponent> blur) { _blurComponent = std::move(blur); }
    const std::string& blurType() const { return _blurType; }
    void setBlurType(std::string type) { _blurType = std::move(type); }
    std::shared_ptr<engine::Node> aimTransform() const { return _aimTransform.lock(); }
    void setAimTransform(const std::shared_ptr<engine::Node>& aim) { _aimTransform = aim; }

    /// The blur centre in viewport units. Nothing without a blur component.
    void SetBlurComponentPosition(float x, float y);
    void SetBlurComponentRadius(float radius, float startRadius);

protected:
    void Start() override;
    void Update() override;

private:
    std::weak_ptr<engine::Node> _unit;
    std::shared_ptr<render::VolumeComponent> _blurComponent;
    std::string _blurType;
    std::weak_ptr<engine::Node> _aimTransform;
};

}  // namespace stalwyn
