#include "platform/render/RenderTypes.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RawImage.h"
#include "platform/render/pipeline/PipelineTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn::render {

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
            .Field("priority", &Volume::priority);
    });
}

}  // namespace stalwyn::render
