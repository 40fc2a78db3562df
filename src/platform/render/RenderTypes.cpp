#include "platform/render/RenderTypes.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/engine/Node.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/LineRenderer.h"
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
    static ValueMap FromValue(const Value& v, const Where& where) {
        if (const ValueMap* m = v.asMap()) return *m;
        ThrowWrongKind(where, ToString(ValueKind::Map), v);
    }
};

}  // namespace stalwyn::reflect

namespace stalwyn::render {

namespace {

/// A volume's profile as content writes it: component class name → {field: number}.
reflect::ValueMap ProfileFields(const Volume& volume) {
    reflect::ValueMap out;
    if (!volume.profile) return out;
    for (const auto& component : volume.profile->components()) {
        const VolumeComponentType* type = FindVolumeComponentType(component->typeName());
        if (type == nullptr) continue;
        reflect::ValueMap fields;
        for (const auto& field : type->fields)
            if (const VolumeParameterBase* p = FindVolumeParameter(*component, field))
                if (const auto value = ReadVolumeParameter(*p); value && p->overrideState) fields[field] = *value;
        out[component->typeName()] = std::move(fields);
    }
    return out;
}

/// A new profile with the listed components, each at its initial values but for the fields
/// given (those take part in blending). Unknown names and values that do not fit are refused.
void SetProfileFields(Volume& volume, const reflect::ValueMap& content) {
    auto profile = std::make_shared<VolumeProfile>(volume.node() ? volume.node()->name() : "VolumeProfile");
    for (const auto& [typeName, fields] : content) {
        const VolumeComponentType* type = FindVolumeComponentType(typeName);
        if (type == nullptr) throw reflect::ReflectError("Volume.profile: no volume component "" + typeName + """);
        const reflect::ValueMap* values = fields.asMap();
        if (values == nullptr)
            throw reflect::ReflectError("Volume.profile." + typeName + ": expected a table of fields");
        auto component = type->make();
        for (const auto& [field, value] : *values) {
            VolumeParameterBase* p = FindVolumeParameter(*component, field);
            if (p == nullptr)
                throw reflect::ReflectError("Volume.profile." + typeName + ": no number or switch field "" + field + """);
            const double number = value.kind() == reflect::ValueKind::Bool ? (value.asBool() ? 1.0 : 0.0) : value.asNumber();
            if ((!value.isNumber() && value.kind() != reflect::ValueKind::Bool) || !WriteVolumeParameter(*p, number))
                throw reflect::ReflectError("Volume.profile." + typeName + "." + field + ": the value does not fit");
        }
        profile->AddComponent(std::move(component));
    }
    volume.profile = std::move(profile);
}

}  // namespace

void RegisterRenderTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        RegisterPipelineTypes();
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
        reflect::Class<MeshFilter>("MeshFilter").Base<engine::Component>();
        reflect::Class<DecalProjector>("DecalProjector")
            .Base<engine::Component>()
            .Field("size", &DecalProjector::size)
            .Field("pivot", &DecalProjector::pivot)
            .Field("fadeFactor", &DecalProjector::fadeFactor)
            .Field("drawDistance", &DecalProjector::drawDistance);
        reflect::Class<MeshRenderer>("MeshRenderer").Base<Renderer>();
        reflect::Class<SkinnedMeshRenderer>("SkinnedMeshRenderer").Base<Renderer>();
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
        reflect::Class<Volume>("Volume")
            .Base<engine::Component>()
            .Field("isGlobal", &Volume::isGlobal)
            .Field("weight", &Volume::weight)
            .Field("priority", &Volume::priority)
            .Property("profile", &ProfileFields, &SetProfileFields);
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
