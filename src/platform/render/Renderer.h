#pragma once
// Base of the renderer components: the shared materials, the draw settings game code switches
// and the world bounds of what it draws.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace stalwyn::render {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class MotionVectorGenerationMode { Camera = 0, Object = 1, ForceNoMotion = 2 };
/// CustomProvided: the renderer's property blocks carry its ambient light (spherical-harmonics
/// constants) in place of the scene's probes.
enum class LightProbeUsage { Off = 0, BlendProbes = 1, CustomProvided = 4 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1 };

class Renderer : public engine::Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    /// The first shared material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Makes `material` the only shared material (null clears them).
    void setSharedMaterial(std::shared_ptr<Material> material);

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    bool allowOcclusionWhenDynamic = true;
    MotionVectorGenerationMode motionVectorGenerationMode = MotionVectorGenerationMode::Object;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;

    /// The entry of the scene's lightmap list this renderer samples (-1: none) and where in it.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    /// Draw order among renderers of one sorting layer (UI content sorts by these).
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    /// World-space bounds; a renderer with nothing to draw gives an empty box at its node.
    virtual Bounds bounds() const = 0;

    /// The renderer's own material instances: the first time a slot is asked for, its shared
    /// material is copied and the copy takes its place, so writes never reach the shared asset.
    std::vector<std::shared_ptr<Material>> materials();
    /// The instance of the first slot, or null without materials.
    std::shared_ptr<Material> material();
    /// Whether `material` is one of the instances this renderer made.
    bool OwnsInstance(const Material* material) const;

    /// Override values drawn in place of the materials' own.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    /// The override values of one material slot, drawn over the renderer-wide block; an index
    /// without a block of its own reads as an empty block. A negative index is ignored.
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    /// Whether the renderer-wide block or any slot's block holds a value.
    bool HasPropertyBlock() const;

protected:
    explicit Renderer(std::string name) : Component(std::move(name)) {}
    /// The instances this renderer made go with it.
    void OnObjectDestroyed() override;
    /// An empty box at the node's position.
    Bounds EmptyBounds() const;

private:
    std::vector<std::weak_ptr<Material>> instances_;
    MaterialPropertyBlock propertyBlock_;
    std::map<int, MaterialPropertyBlock> slotBlocks_;
};

}  // namespace stalwyn::render
