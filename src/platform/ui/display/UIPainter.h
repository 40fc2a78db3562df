#pragma once
// UIPainter: UI drawn onto the mesh of a scene node (a curved screen, a sign in the world). It
// builds its component from a package by name the first time it is asked for it, keeps that
// component's display tree under its node, and disposes it when the node goes.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::ui {

class GComponent;

class UIPainter : public engine::Component {
public:
    UIPainter() : Component("UIPainter") {}

    std::string packageName;
    std::string componentName;

    /// The painted component, built on first use; null when the package has no such component.
    std::shared_ptr<GComponent> ui();
    /// Builds the component again from the names.
    void CreateUI();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<GComponent> ui_;
};

}  // namespace stalwyn::ui
