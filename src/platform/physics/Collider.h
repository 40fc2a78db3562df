#pragma once
// Base of the collider components. An enabled collider on an active node takes part in the
// physics world: ray casts find it and, when it or the other collider of a pair is a trigger,
// overlaps raise trigger events on both nodes (see TriggerReceiver).
//
// Layer filtering of contacts: two colliders interact only when each one's includeLayers holds
// the other's node layer and its excludeLayers does not. includeLayers starts as every layer, so
// a collider set to the single bit of one layer interacts with that layer alone. Ray casts filter
// by their own layer mask, not by these.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/WorldShape.h"

namespace stalwyn::physics {

class Collider : public engine::Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    int includeLayers = ~0;
    int excludeLayers = 0;

    /// The shape where the node's world transform puts it now.
    virtual WorldShape worldShape() const = 0;
    /// worldShape(), built again only when the collider's shape values or the local transform of
    /// its node or of an ancestor changed (compared bit for bit) since the last call, so queries
    /// over a world that stands still do not rebuild every shape.
    const WorldShape& cachedWorldShape() const;

    /// True when this collider accepts contacts with a collider on `layer` (0..31).
    bool InteractsWithLayer(int layer) const;

protected:
    explicit Collider(std::string name) : Component(std::move(name)) {}

    void OnEnable() override;
    void OnDisable() override;

    /// Every value worldShape() reads besides the node's transform chain, written into `out`;
    /// the number written, or -1 (the default) for a shape that is built on every call.
    using ShapeParams = std::array<float, 8>;
    virtual int shapeParams(ShapeParams& out) const;

private:
    friend class PhysicsWorld;
    bool ShapeKeyMatches(const ShapeParams& params, int count) const;

    mutable std::vector<float> shapeKey_;
    mutable WorldShape shape_;
    mutable bool shapeKeyed_ = false;
    uint32_t worldProxy_ = UINT32_MAX;  // the physics world's record of this collider
};

}  // namespace stalwyn::physics
