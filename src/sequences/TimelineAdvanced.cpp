/*
 * Applies a template's authored track-to-scene paths the first time its director plays. OnEnable
 * subscribes to the played signal, the handler calls Bind while isFirst is set, and Bind resolves
 * the paths through TimelineManager.
 */
#include "sequences/TimelineAdvanced.h"

#include <exception>
#include <map>

#include "assets/scenes/GameSceneManager.h"
#include "core/log/Log.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/timeline/PlayableDirector.h"
#include "sequences/TimelineManager.h"

namespace stalwyn {

void TimelineAdvanced::Awake() {
    if (node()) director = node()->GetComponent<engine::PlayableDirector>();
    isFirst = true;
}

void TimelineAdvanced::OnEnable() {
    auto d = director.lock();
    if (!d) return;
    std::weak_ptr<TimelineAdvanced> self = sharedAs<TimelineAdvanced>();
    // The flag drops after the first attempt, even when Bind returned early for want of a scene or
    // root. OnDisable and OnEnable leave it alone, so enabling again does not bind again.
    playedToken_ = d->played.Add([self](engine::PlayableDirector&) {
        auto me = self.lock();
        if (!engine::IsAlive(me) || !me->isFirst) return;
        me->Bind();
        me->isFirst = false;
    });
}

void TimelineAdvanced::OnDisable() {
    if (auto d = director.lock()) d->played.Remove(playedToken_);
    playedToken_ = 0;
}

void TimelineAdvanced::Bind() {
    if (sceneBindDic.empty() || node() == nullptr) return;
    const auto scene = GameSceneManager::GetActiveSceneName();
    if (!scene) return;
    auto root = GameSceneManager::GetSceneRootSceneNode(*scene);
    if (!engine::IsAlive(root)) return;
    std::map<std::string, std::string> paths;
    // emplace keeps the first entry of a repeated key: {"A", "x"} followed by {"A", "y"} binds A
    // to x.
    for (const auto& entry : sceneBindDic) paths.emplace(entry.Key, entry.Value);
    try {
        // An unresolved path throws before any track is touched, so catching it here leaves all
        // the bindings as they were.
        TimelineManager::BindTimelineByFullPath(node()->shared(), paths, root);
    } catch (const std::exception& e) {
        Log::LogError("TimelineAdvanced", e.what());
    }
}

void RegisterTimelineAdvancedType() {
    reflect::Record<SceneBindPair>("SceneBindPair").Field("Key", &SceneBindPair::Key).Field("Value", &SceneBindPair::Value);
    reflect::Class<TimelineAdvanced>("TimelineAdvanced")
        .Base<engine::Component>()
        .Field("sceneBindDic", &TimelineAdvanced::sceneBindDic);
}

}  // namespace stalwyn
