#pragma once
// What the asset layer needs from the layers above it, as hooks those layers install (the client's
// composition root does, at start-up): the check-in values that point at the content host, and
// the reporting of the milestones its start-up work reaches (tracking step, funnel events and the
// analytics event, which belong to the start-up and network layers), and a gate on the tracking
// posts that the start-up patch installs while it runs. Unset hooks answer "no value", report
// nothing and gate nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace stalwyn::engine {
class Node;
}

namespace stalwyn {

/// The milestones of the start-up patch and the package manager.
enum class AssetMilestone {
    VersionCheck,
    StartUpdate,
    FinishUpdate,
    UpdateFailed,
    CdnUrlEmpty,
    CdnInitPackage,
    CdnInitFailed,
};

struct AssetLayerHooks {
    /// The content host's base URL from the check-in reply.
    std::function<std::optional<std::string>()> contentBaseUrl;
    /// The resource version from the check-in reply.
    std::function<std::optional<std::string>()> resourceVersion;
    std::function<void(AssetMilestone)> reportMilestone;

    /// Asked before each tracking post, with the tracking step's number: false skips the post,
    /// and only the post (the funnel and analytics events still go out). No gate posts every step.
    using TrackingGate = std::function<bool(int32_t trackingStep)>;
    /// Installs `gate` (null takes it out) where the milestone reports of the layers above ask it.
    std::function<void(TrackingGate)> setTrackingGate;

    /// Puts an effect an effect pool hands out back to its clean state in the layers above: the
    /// character effects it applied, its particle mirroring, the constraint sources it follows.
    std::function<void(const std::shared_ptr<engine::Node>&)> resetTakenEffect;

    /// The installed hooks (one set for the process, replaced as a whole).
    static AssetLayerHooks& Get();

    static std::optional<std::string> ContentBaseUrl() {
        return Get().contentBaseUrl ? Get().contentBaseUrl() : std::nullopt;
    }
    static std::optional<std::string> ResourceVersion() {
        return Get().resourceVersion ? Get().resourceVersion() : std::nullopt;
    }
    static void Report(AssetMilestone milestone) {
        if (Get().reportMilestone) Get().reportMilestone(milestone);
    }
    static void ResetTakenEffect(const std::shared_ptr<engine::Node>& effect) {
        if (Get().resetTakenEffect) Get().resetTakenEffect(effect);
    }
    static void SetTrackingGate(TrackingGate gate) {
        if (Get().setTrackingGate) Get().setTrackingGate(std::move(gate));
    }
};

}  // namespace stalwyn
