/*
 * Switches post-effect tracks off by clearing their director bindings when the matching quality
 * setting is 0. QualityKeyOf translates a track's kind into its quality key, and
 * SwitchTimelineVolume walks the director's outputs with it. A TimeLineLuaBehaviour on the node,
 * when there is one, keeps the cleared bindings and the level last applied, so that a later call
 * can start from the full set.
 */
#include "sequences/posteffect/PostEffectGate.h"

#include <array>
#include <memory>
#include <utility>

#include "core/quality/QualityConfigManager.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"

namespace stalwyn {

namespace {

// Track kind → quality key, in the order the families were added.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> _trackConfigMap{{
    {"CircleBlurTrackAsset", "CircleBlur"},
    {"DepthOfFieldTrackAsset", "DepthOfField"},
    {"GlitchAnalogNoiseTrackAsset", "GlitchAnalogNoise"},
    {"GlitchImageBlockTrackAsset", "GlitchImageBlock"},
    {"PostProcessTrackAsset", "PostProcess"},
    {"RadialBlurTrackAsset", "RadialBlur"},
    {"ScreenEffectTrackAsset", "ScreenEffect"},
    {"VignetteTrackAsset", "Vignette"},
}};

}  // namespace

std::optional<std::string_view> PostEffectGate::QualityKeyOf(std::string_view kindName) {
    for (const auto& [kind, key] : _trackConfigMap)
        if (kind == kindName) return key;
    return std::nullopt;
}

void TimelineManager::SwitchTimelineVolume(const NodePtr& node) {
    auto director = GetPlayableDirector(node);
    if (!director) return;
    const auto& asset = director->playableAsset();
    if (!asset) return;
    QualityConfigManager& quality = QualityConfigManager::Instance();
    const int level = quality.CurrentQualityLevel();

    // The component is optional. Without a live one there is no level check and no record of the
    // bindings, but gated tracks are still unbound.
    auto behaviour = node->GetComponent<TimeLineLuaBehaviour>();
    if (!engine::IsAlive(behaviour)) behaviour.reset();
    if (behaviour && !behaviour->ShouldReapplyByQualityLevel(level)) return;
    // Has to come before the loop: a track unbound under an earlier level would otherwise be read
    // as having no binding, and that empty value would be recorded in place of the real one.
    if (behaviour) behaviour->RestoreAllBindingInfo();

    bool changed = false;
    for (const auto& output : asset->outputs()) {
        const engine::TrackAsset* track = output.sourceObject;
        if (track == nullptr) continue;
        const auto key = PostEffectGate::QualityKeyOf(track->type().name);
        // A "VignetteTrackAsset" track is looked up as "Vignette" and goes on only if that setting
        // is 0; other values, and kinds outside the map, leave the track bound.
        if (!key || quality.Get(*key) != 0) continue;
        auto binding = director->GetGenericBinding(track);
        if (behaviour) behaviour->AddBindingInfo(track, binding);
        if (binding) {
            director->SetGenericBinding(track, nullptr);
            changed = true;
        }
    }
    // One rebuild after the loop covers all the tracks unbound in it, and is skipped when none was
    // or when no valid graph exists yet.
    if (changed && director->playableGraphValid()) director->RebuildGraph();
    if (behaviour) behaviour->MarkQualityLevelApplied(level);
}

}  // namespace stalwyn
