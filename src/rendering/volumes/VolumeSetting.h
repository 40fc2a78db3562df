#pragma once
// The base of the game's volume components: a volume component that says whether it has
// anything to draw.
#include <string>

#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::rendering {

/// Where the editor offers the components.
namespace VolumeComponentPath {
inline constexpr const char* Root = "Corvane-PostProcess/";
inline constexpr const char* Blur = "Corvane-PostProcess/Blur/";
inline constexpr const char* Glitch = "Corvane-PostProcess/Glitch/";
}  // namespace VolumeComponentPath

template <class Derived>
class VolumeSetting : public render::VolumeComponentOf<Derived> {
public:
    virtual bool IsActive() const = 0;
    virtual bool IsTileCompatible() const { return false; }

protected:
    explicit VolumeSetting(std::string typeName) : render::VolumeComponentOf<Derived>(std::move(typeName)) {}
};

}  // namespace stalwyn::rendering
