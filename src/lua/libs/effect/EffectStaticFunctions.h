#pragma once
// The scripts' steering of effect instances: playback speed and clock, pause and replay, sorting
// layers, animator states, material values written per renderer (property blocks, so materials
// stay shared) or tweened, sprite and main-texture swaps and line end points. Each acts on the
// node and its active descendants unless told otherwise. Only ChangeEffectSortingLayer and the
// float tween accept a null node; the others treat it as an error.
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class EffectStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    static constexpr const char* kSpriteTag = "ChangeSpriteOfSpriteRender";

    /// Shader value id of "_EnvEmissionIntensity".
    static int EmissionIntensity();
    /// Id of the float tween of a node's property: "<instance id>_<property id>".
    static std::string FloatTweenId(const engine::Node& node, int propertyId);

    /// Adds the billboard FaceToCamera when the node has none.
    static void setFaceTocamera(const NodePtr& go);
    static void setEffectSpeed(const NodePtr& go, float speed = 1.0f);
    /// Animators switch to the unscaled clock; every particle node gets one more
    /// UnscaledTimeParticleSystem driving it at `speed`.
    static void setEffectDeltaTimeUnScaled(const NodePtr& go, float speed = 1.0f);
    /// Through the node's render cache; nothing without one. Resuming sets animators to speed 1.
    static void PauseEffect(const NodePtr& go, bool isPause);
    static void PlayEffect(const NodePtr& go, float startTime = 0.0f);
    /// Descendants (inactive ones too, not the node itself) whose renderer is in another layer
    /// move into `sortingLayerName` with `addSortingOrder` added to their order.
    static void ChangeEffectSortingLayer(const NodePtr& target,
                                         const std::string& sortingLayerName = "UI",
                                         int addSortingOrder = 0);
    static void PlayAnimatorState(const NodePtr& node, const std::string& stateName);
    static void SetEmissionIntensity(const NodePtr& node, float intensity);
    static void SetMaterialFloatProperty(const NodePtr& go, int propertyId, float value);
    /// Tweens the value from the shared material's own to `targetValue`, replacing a running
    /// tween of the same node and property.
    static void SetMaterialFloatPropertyTween(const NodePtr& go, int propertyId, float targetValue,
                                              float time);
    /// Loads the sprite (or, failing that, a texture made into a full sprite, with a warning)
    /// and shows it on the node's sprite renderer; neither found clears the sprite.
    static void ChangeSpriteOfSpriteRender(const NodePtr& go, const std::string& ab,
                                           const std::string& abName);
    /// Loads the texture and makes it the "_MainTex" override of the node's renderer.
    static void ChangeMainTex(const NodePtr& go, const std::string& assetPath);
    /// Point 1 of every line renderer := world point `pos` + offset, in the line's own space.
    static void setLineRender(const NodePtr& go, Vector3 pos, float offsetX = 0.0f,
                              float offsetY = 0.0f, float offsetZ = 0.0f);
};

}  // namespace stalwyn
