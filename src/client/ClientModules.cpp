/*
 * Ties the subsystem modules into one ordered list and supplies the callbacks through which the
 * asset layer reaches code above it. The client's record names every subsystem as a need, so its
 * init runs after theirs and, in reverse order, its shutdown runs before theirs. Between those two
 * calls, the asset layer's milestones pass through the hooks to MilestoneReport, and its questions
 * about the content address and version are answered from CheckInConfig.
 */
#include "client/ClientModules.h"

#include "assets/AssetsModule.h"
#include "assets/package/AssetLayerHooks.h"
#include "assets/scenes/GameSceneManager.h"
#include "character/CharacterEffectFunctions.h"
#include "character/CharacterModule.h"
#include "core/CoreModule.h"
#include "environment/EnvironmentModule.h"
#include "lua/LuaManager.h"
#include "lua/libs/constraint/ConstraintStaticFunction.h"
#include "lua/LuaModule.h"
#include "lua/TemplateStaticFunctions.h"
#include "net/NetModule.h"
#include "net/tracking/TrackingType.h"
#include "patching/PatchingModule.h"
#include "patching/flow/FlowModule.h"
#include "patching/update/UpdateModule.h"
#include "rendering/RenderingModule.h"
#include "rendering/warmup/ShaderWarmupModule.h"
#include "sequences/SequencesModule.h"
#include "startup/CheckInConfig.h"
#include "startup/FunnelEvent.h"
#include "startup/MilestoneReport.h"
#include "startup/StartupModule.h"
#include "startup/entry/StartGameType.h"
#include "startup/sdk/SdkModule.h"
#include "ui/UiModule.h"
#include "ui/fonts/TextModule.h"

namespace stalwyn {

namespace {

/// How each milestone of the asset layer is counted by the tracking endpoint, the two funnel
/// services and the analytics SDK.
void ReportAssetMilestone(AssetMilestone milestone) {
    // The tracking type does not always carry the milestone's name: VersionCheck goes out as
    // Version, StartUpdate as Update and FinishUpdate as UpdateEnd. There is no default case, so a
    // milestone added to the enum reports nothing until it gets a case here.
    switch (milestone) {
        case AssetMilestone::VersionCheck:
            return MilestoneReport::Report(TrackingType::Version, FunnelEvent::VersionCheck,
                                           "version_check");
        case AssetMilestone::StartUpdate:
            return MilestoneReport::Report(TrackingType::Update, FunnelEvent::StartUpdate,
                                           "start_update");
        case AssetMilestone::FinishUpdate:
            return MilestoneReport::Report(TrackingType::UpdateEnd, FunnelEvent::FinishUpdate,
                                           "finish_update");
        case AssetMilestone::UpdateFailed:
            return MilestoneReport::Report(TrackingType::UpdateFailed, FunnelEvent::UpdateFailed,
                                           "update_failed");
        case AssetMilestone::CdnUrlEmpty:
            return MilestoneReport::Report(TrackingType::CdnUrlEmpty, FunnelEvent::CdnUrlEmpty,
                                           "cdn_url_empty");
        case AssetMilestone::CdnInitPackage:
            return MilestoneReport::Report(TrackingType::CdnInitPackage,
                                           FunnelEvent::CdnInitPackage, "cdn_init_package");
        case AssetMilestone::CdnInitFailed:
            return MilestoneReport::Report(TrackingType::CdnInitFailed, FunnelEvent::CdnInitFailed,
                                           "cdn_init_failed");
    }
}

void InstallHooks() {
    AssetLayerHooks& hooks = AssetLayerHooks::Get();
    // This hook and the next read the check-in values when they are called, not when they are
    // installed, so values filled in after init are still seen.
    hooks.contentBaseUrl = [] { return CheckInConfig::values().CdnURL; };
    hooks.resourceVersion = [] { return CheckInConfig::values().ResVersion; };
    hooks.reportMilestone = &ReportAssetMilestone;
    // The patch's gate sees every tracking post while it is installed, by the step's number.
    hooks.setTrackingGate = [](AssetLayerHooks::TrackingGate gate) {
        // An empty gate has to be passed on as null. Wrapped in the lambda below, it would look
        // like a set gate with nothing behind it to call.
        if (!gate) return MilestoneReport::SetTrackingGate(nullptr);
        // The lambda takes over the gate and hands it the step as a plain number, so the asset
        // layer needs no knowledge of TrackingType.
        MilestoneReport::SetTrackingGate([gate = std::move(gate)](TrackingType step) {
            return gate(static_cast<int32_t>(step));
        });
    };
    hooks.resetTakenEffect = [](const std::shared_ptr<engine::Node>& effect) {
        CharacterEffectFunctions::ClearParticleCharacterEffect(effect);
        TemplateStaticFunctions::SetMirrorParticle(effect, false);
        ConstraintStaticFunction::ClearAllSource(effect);
    };
    GameSceneManager::afterSingleSceneLoaded = &LuaManager::LuaGC;
}

void RemoveHooks() {
    // Assigning a fresh record clears all the asset layer's hooks at once. The tracking gate and
    // the scene callback are held by other classes, so each is cleared on its own below.
    AssetLayerHooks::Get() = AssetLayerHooks{};
    MilestoneReport::SetTrackingGate(nullptr);
    GameSceneManager::afterSingleSceneLoaded = nullptr;
}

}  // namespace

const Module& ClientModule() {
    // Built on the first call. Taking the needs through functions builds their records on demand
    // too, so nothing depends on the order in which source files initialise their statics.
    static const Module module{
        .name = "client",
        .needs = {&CoreModule(), &AssetsModule(), &LuaModule(), &NetModule(), &UiTextModule(),
                  &UiModule(), &PatchingModule(), &UpdateModule(), &FlowModule(),
                  &CharacterModule(), &SequencesModule(), &RenderingModule(),
                  &EnvironmentModule(), &ShaderWarmupModule(), &StartupModule(), &SdkModule()},
        // The entry component sits on the first scene's entry node.
        .registerTypes = &RegisterStartGameType,
        .init = &InstallHooks,
        .shutdown = &RemoveHooks,
    };
    return module;
}

const std::vector<const Module*>& ClientModules() {
    // Only the client's record is passed in; its needs bring in the rest.
    static const std::vector<const Module*> modules = ModuleOrder({&ClientModule()});
    return modules;
}

void ShutdownClientModules() {
    const auto& modules = ClientModules();
    // Going backwards takes the hooks out before the layers they lead to are shut down.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        if ((*it)->shutdown) (*it)->shutdown();
}

}  // namespace stalwyn
