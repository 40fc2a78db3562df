#pragma once
// The scripts' access to the materials of scene nodes: reading them, giving an effect's renderers
// their own copies, and writing the few values the game's shaders take from scripts. Writes of
// colours, liquid heights and main textures go to the renderers' own material instances, never
// to the shared assets. Every operation that takes a node treats a null one as an error.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"

namespace stalwyn::eventsystem {
class Image;
}

namespace stalwyn {

class MaterialStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using MaterialPtr = std::shared_ptr<render::Material>;
    using Materials = std::vector<MaterialPtr>;

    /// Shader value id of "_scaleRuleNum".
    static int ScaleRuleNum();

    /// The shared material of the node's renderer; a node without one is an error.
    static MaterialPtr Get(const NodePtr& node);
    /// The material set on the UI image; null for a null image.
    static MaterialPtr GetImageMaterial(const std::shared_ptr<eventsystem::Image>& image);
    /// The shared material of every renderer below the node, the node's own first.
    static Materials GetMaterialsInChildren(const NodePtr& node, bool includeInactive);
    /// Each renderer found gets a copy of its shared material as its only material; the copies
    /// come back in renderer order, or nothing at all when no renderer was found.
    static std::optional<Materials> CopyAndUseMaterialsInChildren(const NodePtr& node,
                                                                  bool includeInactive);
    static std::optional<Materials> CopyAndUseMeshRendererMaterialsInChildren(
        const NodePtr& node, bool includeInactive);
    /// Particle renderers also get a copy of their trail material, listed after their own.
    static std::optional<Materials> CopyAndUseParticleSystemRendererMaterialsInChildren(
        const NodePtr& node, bool includeInactive);

    static void SetScaleRuleNum(const MaterialPtr& material, int scaleRuleNum);
    /// Runs or freezes the global effect clock.
    static void SetEffectTimeUpdate(bool isUpdate);
    /// -1 leaves a height as it is.
    static void ChangeLiquidProgressValue(const NodePtr& go, float liquidHeight,
                                          float backGroundHeight);
    /// Every colour slot the game's effect shaders use that a material has takes `color`.
    static void ChangeMaterialColor(const NodePtr& go, Color color);
    /// Loads the texture and makes it the main texture of the node's renderer, then calls `cb`.
    /// Nothing happens (and the load is given back) when the node or renderer is gone by then.
    static void ChangeMainTexture(const NodePtr& go, const std::string& assetPath,
                                  std::function<void()> cb);
};

}  // namespace stalwyn
