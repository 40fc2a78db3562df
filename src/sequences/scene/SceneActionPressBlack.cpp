#include "sequences/scene/SceneActionPressBlack.h"

#include "platform/reflect/ClassBuilder.h"
#include <algorithm>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace stalwyn {

namespace {
Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
}  // namespace

int SceneActionPressBlack::TintID() {
    static const int id = render::Shader::PropertyToID("_Tint");
    return id;
}

void SceneActionPressBlack::Init() {
    engine::Node* owner = node();
    if (owner == nullptr) return;
    for (const auto& renderer : owner->GetComponentsInChildren<render::SkinnedMeshRenderer>()) {
        Color tint{1, 1, 1, 1};
        for (const auto& material : renderer->sharedMaterials)
            if (material && material->HasProperty(TintID())) {
                tint = material->GetColor(TintID());
                break;
            }
        _initialBlackAmounts[renderer] = tint;
        render::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        _propertyBlocks[renderer] = block;
    }
}

void SceneActionPressBlack::Play() {
    if (_isBlackening) {
        engine::Console::LogWarning("已经在变黑中！");
        return;
    }
    if (!(black >= 0.0f && black <= 1.0f)) {
        engine::Console::LogWarning("黑色值必须介于0和1之间！");
        return;
    }
    _darkening = StartCoroutine(Darken(sharedAs<SceneActionPressBlack>()));
}

engine::Routine SceneActionPressBlack::Darken(std::weak_ptr<SceneActionPressBlack> self) {
    auto action = self.lock();
    if (!engine::IsAlive(action)) co_return;
    action->_isBlackening = true;
    const float black = action->black;
    const float duration = action->duration;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        action->ApplyFactor(1.0f - black * std::clamp(elapsed / duration, 0.0f, 1.0f));
        action.reset();
        co_await engine::NextFrame{};
        action = self.lock();
        if (!engine::IsAlive(action)) co_return;
    }
    action->ApplyFactor(1.0f - black);
    action->_isBlackening = false;
    action->_darkening = {};
    action->SetRunning(false);
}

void SceneActionPressBlack::ApplyFactor(float factor) {
    for (auto& [key, block] : _propertyBlocks) {
        auto renderer = key.lock();
        if (!engine::IsAlive(renderer)) continue;
        auto initial = _initialBlackAmounts.find(key);
        if (initial == _initialBlackAmounts.end()) continue;
        block.SetColor(TintID(), Scaled(initial->second, factor));
        renderer->SetPropertyBlock(block);
    }
}

void SceneActionPressBlack::Stop() {
    if (_darkening.valid()) StopCoroutine(_darkening);
    _darkening = {};
    _isBlackening = false;
    engine::Node* owner = node();
    if (owner == nullptr) return;
    for (const auto& renderer : owner->GetComponentsInChildren<render::SkinnedMeshRenderer>()) {
        auto block = _propertyBlocks.find(renderer);
        auto initial = _initialBlackAmounts.find(renderer);
        if (block == _propertyBlocks.end() || initial == _initialBlackAmounts.end()) continue;
        block->second.SetColor(TintID(), initial->second);
        renderer->SetPropertyBlock(block->second);
    }
}

void SceneActionPressBlack::OnDestroy() { Stop(); }

void RegisterSceneActionPressBlackType() {
    reflect::Class<SceneActionPressBlack>("SceneActionPressBlack")
        .Base<SceneActionBehaviour>()
        .Field("black", &SceneActionPressBlack::black)
        .Field("duration", &SceneActionPressBlack::duration);
}

}  // namespace stalwyn
