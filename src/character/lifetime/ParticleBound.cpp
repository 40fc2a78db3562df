/*
 * Passes a box to a particle renderer as its local bounds and teaches the reflection layer to read
 * and write that box. Awake looks up the renderer and applies the box already stored, while
 * setBounds stores a new one and applies it through the same Apply, so a box set before the
 * renderer is known is kept and takes effect at Awake.
 */
#include "character/lifetime/ParticleBound.h"

#include <mutex>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/ValueTraits.h"

namespace stalwyn::reflect {

/// A box crosses as a map of its centre and half extents; a missing entry is zero.
template <>
struct ValueTraits<render::Bounds> : detail::Unnamed {
    static constexpr ValueKind kind = ValueKind::Map;
    static Value ToValue(const render::Bounds& b) {
        return Value(ValueMap{{"center", Value(b.center)}, {"extents", Value(b.extents)}});
    }
    /// A Vector3, or the [x, y, z] a content file gives.
    static Vector3 Point(const Value& item, const Where& where) {
        // ToValue stores real Vector3 values while content gives number lists, so both forms have
        // to be accepted for a written box to be read back.
        if (const Vector3* vec = item.get<Vector3>()) return *vec;
        const ValueList* list = item.asList();
        if (list == nullptr || list->size() != 3) ThrowWrongKind(where, "Vector3", item);
        Vector3 out;
        for (int i = 0; i < 3; ++i) out[i] = ValueTraits<float>::FromValue((*list)[i], where.Element(i));
        return out;
    }
    static render::Bounds FromValue(const Value& v, const Where& where) {
        const ValueMap* map = v.asMap();
        if (map == nullptr) ThrowWrongKind(where, "Map", v);
        render::Bounds out;
        for (const auto& [key, item] : *map) {
            // Unknown keys are an error, so a misspelt "extent" is reported instead of silently
            // leaving the extents at their default.
            if (key != "center" && key != "extents") ThrowAt(where, "unknown entry \"" + key + "\"");
            (key == "center" ? out.center : out.extents) = Point(item, where);
        }
        return out;
    }
};

}  // namespace stalwyn::reflect

namespace stalwyn::character {

void ParticleBound::Awake() {
    if (node()) {
        particleSystem = node()->GetComponent<engine::ParticleSystem>();
        particleSystemRenderer = node()->GetComponent<render::ParticleSystemRenderer>();
    }
    Apply();
}

void ParticleBound::setBounds(const render::Bounds& box) {
    bounds = box;
    Apply();
}

void ParticleBound::Apply() {
    if (engine::IsAlive(particleSystemRenderer)) particleSystemRenderer->setLocalBounds(bounds);
}

void RegisterParticleBoundType() {
    // The flag lets several callers, even on different threads, ask for registration while the
    // class is built once.
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::Class<ParticleBound>("ParticleBound")
            .Base<engine::Component>()
            .Field("bounds", &ParticleBound::bounds);
    });
}

}  // namespace stalwyn::character
