/*
 * Switches the override flag of every listed parameter, leaving values alone.
 */
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

void VolumeComponent::SetAllOverridesTo(bool state) {
    for (auto* p : parameters_) p->overrideState = state;
}

}  // namespace stalwyn::render
