#pragma once
// Evaluates the enabled volumes into a stack.
//
// Evaluation starts every component of the stack from its initial values, then applies the
// volumes in ascending priority (ties in the order they were enabled): for each active component
// of a volume's profile, every overridden parameter moves the stack's value towards the
// profile's by the volume's weight. A volume of weight 1 therefore replaces what lower volumes
// left, and one of weight 0.5 goes half way from it.
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/render/volume/VolumeStack.h"

namespace stalwyn::render {

class Volume;

class VolumeManager {
public:
    static VolumeManager& instance();

    /// The stack the cameras share.
    VolumeStack& stack() { return stack_; }

    /// Blends the enabled global volumes whose node layer is in `layerMask` into `stack`.
    void Update(VolumeStack& stack, int layerMask = ~0);
    void Update(int layerMask = ~0) { Update(stack_, layerMask); }
    /// The same for a camera at `position`: local volumes weigh in by their distance to it.
    void Update(VolumeStack& stack, int layerMask, Vector3 position);

    /// Enabled volumes in the order they were enabled.
    std::vector<std::shared_ptr<Volume>> volumes() const;

    void Register(Volume& volume);
    void Unregister(Volume& volume);

private:
    VolumeManager() = default;

    void Blend(VolumeStack& stack, int layerMask, const Vector3* position);

    std::vector<std::weak_ptr<Volume>> volumes_;
    std::vector<Volume*> raw_;  // the same volumes, parallel
    std::vector<Volume*> ordered_;  // scratch of one evaluation
    VolumeStack stack_;
};

}  // namespace stalwyn::render
