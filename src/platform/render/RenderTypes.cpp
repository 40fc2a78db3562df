/*
 * Registers the render enums, components and volume component types with the reflection layer, and
 * converts a volume's profile between its object form and the nested table content uses. Reading
 * goes through ProfileFields; writing goes through SetProfileFields and checking through
 * CheckProfileFields, which share MakeProfile and so apply the same rules. Parameters split into
 * two groups on both paths: those ReadVolumeParameter can express as a number, and the shaped ones
 * (colours, vectors, 2-vectors) handled by helpers here.
 */
#include "platform/render/RenderTypes.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/reflect/AssetResolver.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/engine/Node.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RawImage.h"
#include "platform/render/pipeline/PipelineTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/volume/Bloom.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/MotionBlur.h"
#include "platform/render/volume/PaniniProjection.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeComponentTypes.h"

namespace stalwyn::reflect {

/// A string-keyed table taken as it comes, for the volume's profile: its setter checks what the
/// table holds. Only this file converts tables for a field.
template <>
struct ValueTraits<ValueMap> : detail::Unnamed {
    static constexpr ValueKind kind = ValueKind::Map;
    static Value ToValue(const ValueMap& m) { return Value(m); }
    // Copies the table out and looks only at the outer kind; the names and values inside are
    // judged later by MakeProfile.
    static ValueMap FromValue(const Value& v, const Where& where) {
        if (const ValueMap* m = v.asMap()) return *m;
        ThrowWrongKind(where, ToString(ValueKind::Map), v);
    }
};

}  // namespace stalwyn::reflect

namespace stalwyn::render {

namespace {

/// A colour, vector or 2-vector parameter's value; none for the number kinds.
std::optional<reflect::Value> ReadShapedParameter(const VolumeParameterBase& parameter) {
    // The static_casts rest on the lane alone, so a parameter that reports the Color or Vector4
    // lane must really be a VolumeParameter of that type. A 2-vector has no case of its own here
    // and is recognised by dynamic_cast.
    switch (parameter.lane()) {
        case ParameterLane::Color: return reflect::Value(static_cast<const VolumeParameter<Color>&>(parameter).value);
        case ParameterLane::Vector4:
            return reflect::Value(static_cast<const VolumeParameter<Vector4>&>(parameter).value);
        default:
            if (const auto* v2 = dynamic_cast<const VolumeParameter<Vector2>*>(&parameter)) return reflect::Value(v2->value);
            return std::nullopt;
    }
}

/// The numbers of a list of `min` to `max` numbers, or none.
std::optional<std::vector<float>> NumberList(const reflect::Value& value, size_t min, size_t max) {
    const reflect::ValueList* list = value.asList();
    // Covers both a value that is no list and a list of the wrong length, so callers may index up
    // to min - 1 without a check and need to test the size only for the optional last number.
    if (list == nullptr || list->size() < min || list->size() > max) return std::nullopt;
    std::vector<float> out;
    for (const auto& item : *list) {
        if (!item.isNumber()) return std::nullopt;
        const double d = item.asNumber();
        // Tested while still a double, because converting a value beyond the float range is
        // undefined behaviour. 1e39 and NaN are refused, while 0.1 passes and is merely rounded.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        out.push_back(static_cast<float>(d));
    }
    return out;
}

/// Sets a colour ([r, g, b] or [r, g, b, a]), vector ([x, y, z] or [x, y, z, w]; a centre gives
/// three) or 2-vector parameter and marks it overridden; false when the parameter is of another
/// kind or the value does not fit.
bool WriteShapedParameter(VolumeParameterBase& parameter, const reflect::Value& value) {
    // Each case first takes a value that already has the parameter's own type and only then tries
    // a list of numbers. Nothing is written until the value is known to fit, so on false the
    // parameter keeps its value and override state.
    switch (parameter.lane()) {
        case ParameterLane::Color: {
            auto& p = static_cast<VolumeParameter<Color>&>(parameter);
            // The comma operator runs Override and then returns true.
            if (const Color* c = value.get<Color>()) return p.Override(*c), true;
            const auto n = NumberList(value, 3, 4);
            if (!n) return false;
            // The fourth number defaults to 1 here, so [1, 0.5, 0] is opaque; the vector case
            // below defaults it to 0 instead.
            p.Override(Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f});
            return true;
        }
        case ParameterLane::Vector4: {
            auto& p = static_cast<VolumeParameter<Vector4>&>(parameter);
            if (const Vector4* v = value.get<Vector4>()) return p.Override(*v), true;
            const auto n = NumberList(value, 3, 4);
            if (!n) return false;
            p.Override(Vector4{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 0.0f});
            return true;
        }
        default:
            if (auto* v2 = dynamic_cast<VolumeParameter<Vector2>*>(&parameter)) {
                if (const Vector2* v = value.get<Vector2>()) return v2->Override(*v), true;
                // Exactly two numbers are taken: [0.5, 0.5] fits, [0.5, 0.5, 0] does not.
                const auto n = NumberList(value, 2, 2);
                if (!n) return false;
                v2->Override(Vector2{(*n)[0], (*n)[1]});
                return true;
            }
            return false;
    }
}

/// A volume's profile as content writes it: component class name → {field: value}.
reflect::ValueMap ProfileFields(const Volume& volume) {
    reflect::ValueMap out;
    // A volume without a profile reads as an empty table. Writing that table back gives the volume
    // a profile with no components, not a null one.
    if (!volume.profile) return out;
    for (const auto& component : volume.profile->components()) {
        const VolumeComponentType* type = FindVolumeComponentType(component->typeName());
        // A component whose type is not registered has no field list to walk, so it is left out of
        // the table.
        if (type == nullptr) continue;
        reflect::ValueMap fields;
        // Only overridden parameters are written out. A component with none still gets an entry
        // with an empty table, which MakeProfile turns back into the component at its initial
        // values.
        for (const auto& field : type->fields)
            if (const VolumeParameterBase* p = FindVolumeParameter(*component, field); p && p->overrideState) {
                // The numeric form is tried first and the shaped form second; a parameter that has
                // neither is skipped without an error.
                if (const auto number = ReadVolumeParameter(*p))
                    fields[field] = *number;
                else if (auto shaped = ReadShapedParameter(*p))
                    fields[field] = std::move(*shaped);
            }
        // Keyed by type name, so of two components with the same name the later one would replace
        // the earlier in the table.
        out[component->typeName()] = std::move(fields);
    }
    return out;
}

/// A new profile with the listed components, each at its initial values but for the fields
/// given (those take part in blending). Unknown names and values that do not fit are refused.
std::shared_ptr<VolumeProfile> MakeProfile(const reflect::ValueMap& content, const std::string& name) {
    // The profile stays local until everything has been read; an exception part way discards it
    // and touches no volume.
    auto profile = std::make_shared<VolumeProfile>(name);
    for (const auto& [typeName, fields] : content) {
        const VolumeComponentType* type = FindVolumeComponentType(typeName);
        // Messages carry the path to the problem, growing from the component to the field, so that
        // a failed load points at the entry in the content.
        if (type == nullptr) throw reflect::ReflectError("Volume.profile: no volume component \"" + typeName + "\"");
        const reflect::ValueMap* values = fields.asMap();
        if (values == nullptr)
            throw reflect::ReflectError("Volume.profile." + typeName + ": expected a table of fields");
        auto component = type->make();
        for (const auto& [field, value] : *values) {
            VolumeParameterBase* p = FindVolumeParameter(*component, field);
            if (p == nullptr)
                throw reflect::ReflectError("Volume.profile." + typeName + ": no field \"" + field + "\"");
            bool written = false;
            // Called only to learn whether the parameter is of a numeric kind; the number it
            // returns is not used.
            if (ReadVolumeParameter(*p)) {
                // A bool counts as 1 or 0, so true hands 1.0 to WriteVolumeParameter and 0.25 goes
                // through as it is. The last 0.0 is a filler for other kinds.
                const double number = value.kind() == reflect::ValueKind::Bool ? (value.asBool() ? 1.0 : 0.0)
                                      : value.isNumber()                       ? value.asNumber()
                                                                               : 0.0;
                // The kind is tested again before the write, and && stops there, so the filler 0.0
                // is never stored: a string given to a numeric field is refused instead of
                // becoming zero.
                written = (value.isNumber() || value.kind() == reflect::ValueKind::Bool) && WriteVolumeParameter(*p, number);
            } else {
                written = WriteShapedParameter(*p, value);
            }
            // Both branches report through the same flag, so a wrong kind, a wrong length and a
            // number refused by WriteVolumeParameter all end in this one error.
            if (!written)
                throw reflect::ReflectError("Volume.profile." + typeName + "." + field + ": the value does not fit");
        }
        profile->AddComponent(std::move(component));
    }
    return profile;
}

// Replaces the whole profile instead of merging: components and overrides missing from the content
// are gone afterwards. Other holders of the old shared profile keep it unchanged. The assignment
// happens after MakeProfile returns, so if that throws, the volume keeps its old profile. The new
// one is named after the node, or "VolumeProfile" when the volume is on none.
void SetProfileFields(Volume& volume, const reflect::ValueMap& content) {
    volume.profile = MakeProfile(content, volume.node() ? volume.node()->name() : "VolumeProfile");
}

/// Content's profile is made once at load, so a template or scene that names an unknown
/// component or a value that does not fit fails its load (and the packer refuses it).
void CheckProfileFields(const reflect::Value& content) {
    // Only the exceptions of MakeProfile matter here, so the profile it makes is dropped. A value
    // that is no table passes this check; refusing that kind is the job of
    // ValueTraits<ValueMap>::FromValue.
    if (const reflect::ValueMap* map = content.asMap()) (void)MakeProfile(*map, "VolumeProfile");
}

}  // namespace

void RegisterRenderTypes() {
    // Repeated calls do nothing and concurrent callers wait for the first to finish. If the
    // registration throws, the flag stays unset and the next call starts again from the top.
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        RegisterPipelineTypes();
        // Materials and meshes content names by location (packages carry them as plain files).
        reflect::AssetResolver::NameClass<Material>("Material");
        reflect::AssetResolver::NameClass<Mesh>("Mesh");
        // The strings are the registered names and stand apart from the C++ identifiers: renaming
        // an enumerator leaves the name as it is, while editing a string changes it.
        reflect::Enum<ShadowCastingMode>("ShadowCastingMode")
            .Value("Off", ShadowCastingMode::Off)
            .Value("On", ShadowCastingMode::On)
            .Value("TwoSided", ShadowCastingMode::TwoSided)
            .Value("ShadowsOnly", ShadowCastingMode::ShadowsOnly);
        reflect::Enum<MotionVectorGenerationMode>("MotionVectorGenerationMode")
            .Value("Camera", MotionVectorGenerationMode::Camera)
            .Value("Object", MotionVectorGenerationMode::Object)
            .Value("ForceNoMotion", MotionVectorGenerationMode::ForceNoMotion);
        reflect::Enum<LightProbeUsage>("LightProbeUsage")
            .Value("Off", LightProbeUsage::Off)
            .Value("BlendProbes", LightProbeUsage::BlendProbes)
            .Value("CustomProvided", LightProbeUsage::CustomProvided);
        reflect::Enum<ReflectionProbeUsage>("ReflectionProbeUsage")
            .Value("Off", ReflectionProbeUsage::Off)
            .Value("BlendProbes", ReflectionProbeUsage::BlendProbes);
        reflect::Enum<LineAlignment>("LineAlignment")
            .Value("View", LineAlignment::View)
            .Value("TransformZ", LineAlignment::TransformZ);
        reflect::Enum<LineTextureMode>("LineTextureMode")
            .Value("Stretch", LineTextureMode::Stretch)
            .Value("Tile", LineTextureMode::Tile);

        // Registered ahead of the mesh, skinned mesh and line renderers, which name it as their
        // base and do not list these shared fields again.
        reflect::Class<Renderer>("Renderer")
            .Base<engine::Component>()
            .Field("sharedMaterials", &Renderer::sharedMaterials)
            .Field("shadowCastingMode", &Renderer::shadowCastingMode)
            .Field("receiveShadows", &Renderer::receiveShadows)
            .Field("allowOcclusionWhenDynamic", &Renderer::allowOcclusionWhenDynamic)
            .Field("motionVectorGenerationMode", &Renderer::motionVectorGenerationMode)
            .Field("lightProbeUsage", &Renderer::lightProbeUsage)
            .Field("reflectionProbeUsage", &Renderer::reflectionProbeUsage)
            .Field("sortingOrder", &Renderer::sortingOrder)
            .Field("sortingLayerName", &Renderer::sortingLayerName);
        reflect::Class<RawImage>("RawImage")
            .Base<engine::Component>()
            .Field("texture", &RawImage::texture)
            .Field("uvRect", &RawImage::uvRect)
            .Field("color", &RawImage::color);
        reflect::Class<Light>("Light")
            .Base<engine::Component>()
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range);
        // Registered by name and base only; sharedMesh is not among the reflected fields.
        reflect::Class<MeshFilter>("MeshFilter").Base<engine::Component>();
        reflect::Class<DecalProjector>("DecalProjector")
            .Base<engine::Component>()
            .Field("size", &DecalProjector::size)
            .Field("pivot", &DecalProjector::pivot)
            .Field("fadeFactor", &DecalProjector::fadeFactor)
            .Field("drawDistance", &DecalProjector::drawDistance);
        reflect::Class<MeshRenderer>("MeshRenderer").Base<Renderer>();
        reflect::Class<SkinnedMeshRenderer>("SkinnedMeshRenderer").Base<Renderer>();
        // The positions go through GetPositions and SetPositions instead of a member pointer. The
        // setter takes its vector by value and moves it on, which saves a copy of the list.
        reflect::Class<LineRenderer>("LineRenderer")
            .Base<Renderer>()
            .Property(
                "positions", [](LineRenderer& l) { return l.GetPositions(); },
                [](LineRenderer& l, std::vector<Vector3> p) { l.SetPositions(std::move(p)); })
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("loop", &LineRenderer::loop)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("widthMultiplier", &LineRenderer::widthMultiplier)
            .Field("startColor", &LineRenderer::startColor)
            .Field("endColor", &LineRenderer::endColor)
            .Field("alignment", &LineRenderer::alignment)
            .Field("textureMode", &LineRenderer::textureMode);
        // The profile is a property because the two sides differ in form: the volume holds a
        // shared VolumeProfile, while content sees a table of tables. The check runs the same
        // conversion as the setter, so content that passes it is not refused later for a name or a
        // value.
        reflect::Class<Volume>("Volume")
            .Base<engine::Component>()
            .Field("isGlobal", &Volume::isGlobal)
            .Field("weight", &Volume::weight)
            .Field("priority", &Volume::priority)
            .Property("profile", &ProfileFields, &SetProfileFields)
            .Check(&CheckProfileFields);
        // The names listed for a type are the ones ProfileFields walks. A name that
        // FindVolumeParameter cannot resolve on the component is skipped there without an error,
        // so each must match the parameter's own name exactly. These registrations must also have
        // run before MakeProfile can find the types.
        RegisterVolumeComponentType<Bloom>(
            {"threshold", "intensity", "scatter", "clamp", "tint", "highQualityFiltering", "downscale", "maxIterations"});
        RegisterVolumeComponentType<DepthOfField>({"gaussianStart", "gaussianEnd", "gaussianMaxRadius",
                                                   "highQualitySampling", "mode", "focusDistance", "aperture",
                                                   "focalLength", "bladeCount", "bladeCurvature", "bladeRotation"});
        RegisterVolumeComponentType<PaniniProjection>({"distance", "cropToFit"});
        RegisterVolumeComponentType<MotionBlur>({"quality", "intensity", "clamp"});
        RegisterVolumeComponentType<Vignette>({"color", "center", "intensity", "smoothness", "rounded"});
    });
}

}  // namespace stalwyn::render
