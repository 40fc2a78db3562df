/*
 * Shows, hides and dims a list of objects by the region's fading factors. Init hands over the
 * region and prepares the items, a change of environment marks them for another look, and OnUpdate
 * turns the factors into one share per marked item. That share drives both the object's active
 * state and its light's intensity.
 */
#include "environment/core/ShowHideController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "environment/core/EnvironmentRegion.h"
#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::environment {

void ShowHideItem::Init() {
    if (!_go || !_go->IsAlive()) return;
    light = _go->GetComponentInChildren<render::Light>(false);
    // The share multiplies this stored intensity, not the current one, so dimming doesn't compound
    // from frame to frame.
    if (light) initValue = light->intensity;
}

void ShowHideController::Init(EnvironmentRegion* owner) {
    region = owner;
    for (auto& item : showHideItem) item.Init();
}

void ShowHideController::OnEnvironmnetChg(BaseEnvironment*) {
    for (auto& item : showHideItem) item.fading = true;
}

void ShowHideController::OnUpdate() {
    if (!region) return;
    // The smallest positive float: anything at or below it counts as hidden.
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    for (auto& item : showHideItem) {
        if (!item.fading) continue;
        const auto flags = static_cast<int32_t>(item._ShowCondition);
        const float d = region->GetFadingFactor(EnvironmentType::Day2Night);
        float a;
        if (HasCondition(flags, ShowCondition::Day)) {
            a = std::max(0.0f, 1.0f - d);
            // With both flags the larger part wins: at a factor of 0.5 the item has a share of
            // 0.5.
            if (HasCondition(flags, ShowCondition::Night)) a = std::max(a, d);
        } else {
            a = HasCondition(flags, ShowCondition::Night) ? std::max(0.0f, d) : 0.0f;
        }
        // Without its weather's flag the object fades out as that weather fades in.
        float b = 1.0f;
        for (auto [condition, type] : {std::pair{ShowCondition::Rain, EnvironmentType::Rain},
                                       std::pair{ShowCondition::Snow, EnvironmentType::Snow},
                                       std::pair{ShowCondition::Dust, EnvironmentType::Dust}})
            if (!HasCondition(flags, condition)) b = std::min(b, 1.0f - region->GetFadingFactor(type));
        // The stronger restriction decides: a Day item at a night factor of 0.2, without the Rain
        // flag in rain at 0.7, gets min(0.8, 0.3) = 0.3.
        const float m = std::min(a, b);
        const bool alive = item._go && item._go->IsAlive();
        if (!(m > kEpsilon)) {
            if (alive) item._go->SetActive(false);
            item.fading = false;
            continue;
        }
        if (item.light && item.light->IsAlive()) item.light->intensity = m * item.initValue;
        if (alive) item._go->SetActive(true);
        if (m > 0.999f) item.fading = false;
    }
}

}  // namespace stalwyn::environment
