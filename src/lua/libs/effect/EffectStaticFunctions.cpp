#include "lua/libs/effect/EffectStaticFunctions.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/anim/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "assets/pools/ObjectRenderCacheInfo.h"
#include "lua/libs/effect/UnscaledTimeParticleSystem.h"

namespace stalwyn {

namespace {

using NodePtr = EffectStaticFunctions::NodePtr;
using RendererPtr = std::shared_ptr<render::Renderer>;

void RequireNode(const NodePtr& node, const char* operation) {
    if (!engine::IsAlive(node))
        throw std::invalid_argument(std::string(operation) + ": node is null or destroyed");
}

/// Reads the renderer's overrides, sets one float and writes them back.
void WriteFloat(render::Renderer& renderer, render::MaterialPropertyBlock& block, int id,
                float value) {
    renderer.GetPropertyBlock(block);
    block.SetFloat(id, value);
    renderer.SetPropertyBlock(block);
}

void SetFloatOnRenderers(const NodePtr& node, int id, float value) {
    render::MaterialPropertyBlock block;
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(false))
        WriteFloat(*renderer, block, id, value);
}

bool SharedHas(const render::Renderer& renderer, int id) {
    auto shared = renderer.sharedMaterial();
    return shared && shared->HasProperty(id);
}

void SortDescendants(const engine::Node& root, const std::string& layer, int add) {
    root.VisitSubtree([&root, &layer, add](const engine::Node& node) {
        if (&node == &root) return engine::Node::Visit::Into;
        if (auto renderer = node.GetComponent<render::Renderer>(); renderer && renderer->sortingLayerName != layer) {
            renderer->sortingLayerName = layer;
            renderer->sortingOrder += add;
        }
        return engine::Node::Visit::Into;
    });
}

}  // namespace

int EffectStaticFunctions::EmissionIntensity() {
    static const int id = render::Shader::PropertyToID("_EnvEmissionIntensity");
    return id;
}

std::string EffectStaticFunctions::FloatTweenId(const engine::Node& node, int propertyId) {
    return std::to_string(node.GetInstanceID()) + "_" + std::to_string(propertyId);
}

void EffectStaticFunctions::setFaceTocamera(const NodePtr& go) {
    RequireNode(go, "setFaceTocamera");
    if (!go->GetComponent<FaceToCamera>()) go->AddComponent<FaceToCamera>();
}

void EffectStaticFunctions::setEffectSpeed(const NodePtr& go, float speed) {
    RequireNode(go, "setEffectSpeed");
    for (const auto& animator : go->GetComponentsInChildren<engine::Animator>(false))
        animator->speed = speed;
    for (const auto& particles : go->GetComponentsInChildren<engine::ParticleSystem>(false))
        particles->simulationSpeed = speed;
}

void EffectStaticFunctions::setEffectDeltaTimeUnScaled(const NodePtr& go, float speed) {
    RequireNode(go, "setEffectDeltaTimeUnScaled");
    for (const auto& animator : go->GetComponentsInChildren<engine::Animator>(false)) {
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        animator->speed = speed;
    }
    for (const auto& particles : go->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // A second call adds a second driver; every driver on the node takes the last speed.
        particles->node()->AddComponent<UnscaledTimeParticleSystem>();
        for (const auto& driver : particles->node()->GetComponents<UnscaledTimeParticleSystem>())
            driver->speed = speed;
    }
}

void EffectStaticFunctions::PauseEffect(const NodePtr& go, bool isPause) {
    RequireNode(go, "PauseEffect");
    auto cache = go->GetComponent<ObjectRenderCacheInfo>();
    if (!cache) return;
    for (const auto& particles : cache->particles) {
        if (!engine::IsAlive(particles)) continue;
        if (isPause)
            particles->Pause();
        else
            particles->Play();
    }
    for (const auto& animator : cache->animators)
        if (engine::IsAlive(animator)) animator->speed = isPause ? 0.0f : 1.0f;
}

void EffectStaticFunctions::PlayEffect(const NodePtr& go, float startTime) {
    RequireNode(go, "PlayEffect");
    auto cache = go->GetComponent<ObjectRenderCacheInfo>();
    if (!cache) return;
    for (const auto& particles : cache->particles) {
        if (!engine::IsAlive(particles)) continue;
        particles->Simulate(startTime, true, true);
        particles->Play();
    }
    for (const auto& animator : cache->animators) {
        if (!engine::IsAlive(animator)) continue;
        const std::string state = animator->currentStateName();
        if (!state.empty()) animator->PlayInFixedTime(state, startTime);
    }
}

void EffectStaticFunctions::ChangeEffectSortingLayer(const NodePtr& target,
                                                     const std::string& sortingLayerName,
                                                     int addSortingOrder) {
    if (!engine::IsAlive(target)) return;
    SortDescendants(*target, sortingLayerName, addSortingOrder);
}

void EffectStaticFunctions::PlayAnimatorState(const NodePtr& node, const std::string& stateName) {
    RequireNode(node, "PlayAnimatorState");
    if (auto animator = node->GetComponent<engine::Animator>()) animator->Play(stateName);
}

void EffectStaticFunctions::SetEmissionIntensity(const NodePtr& node, float intensity) {
    RequireNode(node, "SetEmissionIntensity");
    SetFloatOnRenderers(node, EmissionIntensity(), intensity);
}

void EffectStaticFunctions::SetMaterialFloatProperty(const NodePtr& go, int propertyId,
                                                     float value) {
    RequireNode(go, "SetMaterialFloatProperty");
    SetFloatOnRenderers(go, propertyId, value);
}

void EffectStaticFunctions::SetMaterialFloatPropertyTween(const NodePtr& go, int propertyId,
                                                          float targetValue, float time) {
    if (!engine::IsAlive(go)) return;
    auto renderers = go->GetComponentsInChildren<render::Renderer>(true);
    if (renderers.empty()) return;
    const render::Renderer* source = nullptr;
    for (const auto& renderer : renderers)
        if (SharedHas(*renderer, propertyId)) {
            source = renderer.get();
            break;
        }
    if (!source) return;
    const float start = source->sharedMaterial()->GetFloat(propertyId);

    const std::string id = FloatTweenId(*go, propertyId);
    tween::TweenManager::Get().KillById(id, false);

    // The tween owns its renderer list, its current value and its block until it ends.
    struct State {
        std::vector<std::weak_ptr<render::Renderer>> renderers;
        render::MaterialPropertyBlock block;
        float value = 0.0f;
    };
    auto state = std::make_shared<State>();
    state->value = start;
    for (const auto& renderer : renderers)
        if (SharedHas(*renderer, propertyId)) state->renderers.push_back(renderer);
    auto tweener = tween::To([state] { return state->value; },
                             [state, propertyId](float v) {
                                 state->value = v;
                                 for (const auto& weak : state->renderers)
                                     if (auto renderer = weak.lock(); engine::IsAlive(renderer))
                                         WriteFloat(*renderer, state->block, propertyId, v);
                             },
                             targetValue, time, go);
    tweener->SetId(id);
    tweener->SetTarget(go);
}

void EffectStaticFunctions::ChangeSpriteOfSpriteRender(const NodePtr& go, const std::string& ab,
                                                       const std::string& abName) {
    RequireNode(go, "ChangeSpriteOfSpriteRender");
    auto renderer = go->GetComponent<render::SpriteRenderer>();
    if (!renderer) return;
    // The load ids are kept for the life of the process: the sprite may be shown for as long.
    std::shared_ptr<engine::Sprite> sprite;
    ResourceLoader::LoadAssetSync<engine::Sprite>(ab, abName, sprite);
    if (!sprite) {
        std::shared_ptr<engine::Texture2D> texture;
        ResourceLoader::LoadAssetSync<engine::Texture2D>(ab, abName, texture);
        if (texture) {
            sprite = std::make_shared<engine::Sprite>(texture->name(), texture);
            Log::LogWarning(kSpriteTag,
                         abName + " 无法找到Sprite，但找到了Texture，请检查纹理类型或者修改特效");
        }
    }
    renderer->sprite = sprite;
}

void EffectStaticFunctions::ChangeMainTex(const NodePtr& go, const std::string& assetPath) {
    RequireNode(go, "ChangeMainTex");
    auto renderer = go->GetComponent<render::Renderer>();
    if (!renderer) return;
    std::weak_ptr<render::Renderer> weak = renderer;
    ResourceLoader::LoadAssetAsync<engine::Texture2D>(
        assetPath, [weak](std::shared_ptr<engine::Texture2D> texture,
                          ResourceLoader::AssetHandlePtr handle) {
            auto target = weak.lock();
            if (!engine::IsAlive(target)) {
                if (handle) handle->Release();
                return;
            }
            // Replaces every other override of the renderer; the handle stays held while shown.
            render::MaterialPropertyBlock block;
            block.SetTexture(render::Shader::PropertyToID("_MainTex"), texture);
            target->SetPropertyBlock(block);
        });
}

void EffectStaticFunctions::setLineRender(const NodePtr& go, Vector3 pos, float offsetX,
                                          float offsetY, float offsetZ) {
    RequireNode(go, "setLineRender");
    const Vector3 world = pos + Vector3(offsetX, offsetY, offsetZ);
    for (const auto& line : go->GetComponentsInChildren<render::LineRenderer>(false))
        line->SetPosition(1, line->node()->InverseTransformPoint(world));
}

}  // namespace stalwyn
