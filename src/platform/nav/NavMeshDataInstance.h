#pragma once
// The handle of navigation-mesh data added to the navigation system; id 0 is no instance.
#include <cstdint>

namespace stalwyn::nav {

struct NavMeshDataInstance {
    int32_t id = 0;

    /// True while the instance is registered.
    bool valid() const;
    /// Takes the data out of the navigation system and makes the handle invalid.
    void Remove();

    bool operator==(const NavMeshDataInstance&) const = default;
};

}  // namespace stalwyn::nav
