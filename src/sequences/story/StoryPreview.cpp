/*
 * Opens a packaged story as a live node tree and holds what it loaded until that tree is
 * destroyed. Open checks the subtitle configuration and loads the story before it makes a node,
 * then has Build fill an inactive root, and last switches the root on and starts the timeline. The
 * build steps depend on each other through node names: PlaceActors names each node after its actor
 * id, and BindTimeline finds the nodes by those names. Afterwards timeline events reach the UI
 * root through a callback, and LateUpdate delivers a subtitle that had to wait for the panel.
 */
#include "sequences/story/StoryPreview.h"

#include <map>
#include <vector>

#include "assets/package/ResourceLoader.h"
#include "assets/templates/TemplateLoader.h"
#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "sequences/TimeLineEventBehaviour.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
#include "sequences/events/UIEvent.h"
#include "sequences/skill/units/RoleUnitControl.h"
#include "sequences/story/StoryActorProxies.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefLuaConfigImporter.h"
#include "sequences/story/StoryUIRoot.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "StoryPreview";

// The scene object a scene-item actor stands for: a path whose first segment is a root of the
// active scene.
std::shared_ptr<engine::Node> SceneObject(const std::string& path) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr || path.empty()) return nullptr;
    const size_t slash = path.find('/');
    // Without a slash the count is npos, which makes the whole path the first segment.
    const std::string first = path.substr(0, slash);
    for (const auto& root : scene->rootNodes()) {
        // Several roots may share a name, so a root that lacks the rest of the path does not end
        // the search. For "Map/Door" each live root named "Map" is asked for "Door" until one has
        // it.
        if (!engine::IsAlive(root) || root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (auto found = root->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::Node> StoryPreview::Open(const std::string& location, const std::string& configFolder) {
    // The configuration first: a refused one must leave nothing behind. The preview reads the
    // package only; an empty folder would mean the working copy.
    if (configFolder.empty()) throw StoryConfigError("story '" + location + "': the configuration folder is not set");
    // The records read here are dropped; the call is made for the exception it throws on a refused
    // configuration. MakeUIRoot later gives the same folder to the UI root as its subtitle source.
    StoryConfigLimits source;
    source.packageFolder = configFolder;
    StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>(StoryUIRoot::SubtitleConfigName, source);

    const auto handle = ResourceLoader::LoadAssetSync(location);
    // A missing handle, a failed load and an asset of another type all end as a null story; "not a
    // story" is reported when the loader itself has no error to give.
    std::shared_ptr<StoryRef> story = handle && handle->IsValid() ? handle->GetAssetObject<StoryRef>() : nullptr;
    if (!story) {
        const std::string error = handle ? handle->LastError() : "no asset package";
        const std::string reason = error.empty() ? "not a story" : error;
        throw StoryPreviewError("story '" + location + "' does not load: " + reason);
    }

    auto root = engine::Node::Create("Story_" + story->storyId);
    // Stays inactive until Build is done, so the tree is switched on complete and a failure never
    // shows half a story.
    root->SetActive(false);
    auto preview = root->AddComponent<StoryPreview>();
    preview->story_ = story;
    // Held for the life of the preview so that the story's asset is not let go while story_ is in
    // use; OnDestroy gives it back.
    preview->storyHandle_ = handle;
    try {
        preview->Build(configFolder);
    } catch (...) {
        // Build may fail after some actors are already placed. Destroying the root takes them
        // along, and the rethrow keeps the original exception type for the caller.
        engine::Object::DestroyImmediate(root);
        throw;
    }
    // The UI root wakes with the preview off; the preview turns it on.
    root->SetActive(true);
    preview->uiRoot_->SetDialoguePreviewEnabled(true);
    // A story without a timeline still gets a director, but one with no asset, and is shown
    // without playing.
    if (auto director = root->GetComponent<engine::PlayableDirector>(); director && director->playableAsset())
        director->Play();
    return root;
}

// The order matters. RoleUnitControl must be there before PlaceActors asks for it, the actor nodes
// must exist before BindTimeline looks them up, and MakeUIRoot must have set uiRoot_ before Open
// uses it.
void StoryPreview::Build(const std::string& configFolder) {
    engine::Node* root = node();
    root->setLocalPosition(story_->rootPosition);
    root->setLocalEulerAngles(story_->rootRotation);
    root->AddComponent<RoleUnitControl>();
    PlaceActors();
    auto director = root->AddComponent<engine::PlayableDirector>();
    root->AddComponent<TimeLineEventBehaviour>();  // the owner's lists the sequence's clips report to
    if (!story_->timelineLocation.empty()) {
        // timelineKeep_ is handed to ResolveAsset to hold what it loads for as long as the preview
        // lives. The cast also gives null for an asset that is not a timeline, which is reported
        // as a failed load.
        auto timeline = std::dynamic_pointer_cast<engine::TimelineAsset>(
            engine::PlayableDirector::ResolveAsset(story_->timelineLocation, timelineKeep_));
        if (!timeline)
            throw StoryPreviewError("story '" + story_->storyId + "': its timeline '" + story_->timelineLocation +
                                    "' does not load");
        // The loaded story is shared by every holder of its asset, so the timeline stays with
        // this preview's director rather than in the story.
        director->setPlayableAsset(timeline);
        BindTimeline(*director);
    }
    MakeUIRoot(configFolder);
}

void StoryPreview::PlaceActors() {
    auto units = node()->GetComponent<RoleUnitControl>();
    const auto root = node()->shared();
    for (const StoryActor& actor : story_->actors) {
        std::shared_ptr<engine::Node> actorNode;
        if (actor.templateName.empty()) {
            actorNode = engine::Node::Create(actor.actorId, root);
        } else {
            actorNode = TemplateLoader::LoadAndInstantiateTemplate(actor.templateName, root, true);
            if (!actorNode)
                throw StoryPreviewError("story '" + story_->storyId + "': the template '" + actor.templateName +
                                        "' of actor " + actor.actorId + " does not load");
            // The instance would otherwise keep a name that BindTimeline cannot match to the actor
            // id.
            actorNode->setName(actor.actorId);
        }
        actorNode->setLocalPosition(actor.scenePosition);
        switch (actor.actorType) {
            case ActorType::Role:
                // A role becomes a unit of the squad, based at its scene position and up.
                // A full squad (six) logs and leaves the actor a plain node.
                units->AddUnit(actorNode);
                // Asks again instead of assuming the add worked, since a refused actor has no unit
                // to set up.
                if (const auto unit = units->Contains(actorNode.get())) {
                    unit->InitPos = actor.scenePosition;
                    unit->SetUpBattle(true);
                    unit->SetPos(Vector3(0.0f));
                }
                break;
            case ActorType::SceneItem:
                if (!actor.sceneObjectPath.empty()) {
                    auto proxy = actorNode->AddComponent<SceneActorProxy>();
                    // The proxy holds a weak reference, so it does not keep the scene object
                    // alive. An object that is not found costs a warning and the story still
                    // opens.
                    proxy->targetObject = SceneObject(actor.sceneObjectPath);
                    if (proxy->targetObject.expired())
                        Log::LogWarning(kTag, "actor " + actor.actorId + ": no scene object " + actor.sceneObjectPath);
                }
                break;
            case ActorType::Weapon:
                actorNode->AddComponent<WeaponActorProxy>();
                break;
        }
    }
}

void StoryPreview::BindTimeline(engine::PlayableDirector& director) {
    // Each actor's tracks sit in a group named after its id; every track below it drives it.
    std::map<std::string, std::shared_ptr<engine::Node>> bindings;
    for (const auto& output : director.playableAsset()->outputs()) {
        if (output.sourceObject == nullptr) continue;
        // For a track at "Actor1/Body/Move" the group is "Actor1", and the full path becomes the
        // key for that actor's node. A track outside a group has no slash, so group equals path
        // and it is skipped.
        const std::string path = TrackAssetExtend::GetFullPath(*output.sourceObject);
        const std::string group = path.substr(0, path.find('/'));
        if (group == path) continue;
        // A group that matches no actor id adds no binding; emplace keeps the first node if a path
        // turns up twice.
        for (const StoryActor& actor : story_->actors)
            if (actor.actorId == group) bindings.emplace(path, node()->Find(actor.actorId));
    }
    const auto root = node()->shared();
    TimelineManager::BindTimeline(root, bindings);
}

void StoryPreview::MakeUIRoot(const std::string& configFolder) {
    const auto root = node()->shared();
    auto uiNode = engine::Node::Create("StoryUIRoot", root);
    // Inactive until the panel's package, component and render mode and the subtitle folder are
    // set, so nothing below it starts with half its settings.
    uiNode->SetActive(false);
    engine::Node::Create("Stage Camera", uiNode)->AddComponent<engine::Camera>();
    auto panel = engine::Node::Create("UIPanel_StoryTalk", uiNode)->AddComponent<ui::UIPanel>();
    panel->packageName = kTalkPackage;
    panel->componentName = kTalkComponent;
    panel->renderMode = ui::UIPanel::RenderMode::WorldSpace;
    uiRoot_ = uiNode->AddComponent<StoryUIRoot>();
    uiRoot_->subtitleSource.packageFolder = configFolder;
    uiNode->SetActive(true);

    // The sequence's subtitle events feed the preview: its start shows (op 1), its end hides
    // (op 0), the way the story editor hands them on.
    auto events = root->GetComponent<TimeLineLuaBehaviour>();
    // Reuses a behaviour the root already has, so the root does not end up with a second one.
    if (!events) events = root->AddComponent<TimeLineLuaBehaviour>();
    // The callback is stored in a component of the root; a weak reference keeps it from holding
    // the UI root alive, and an event that comes after its end is ignored.
    std::weak_ptr<StoryUIRoot> ui = uiRoot_;
    TimeLineLuaBehaviour::EventCallback callback;
    callback.native = [ui](engine::PlayableDirector* director, int type, const std::string& args) {
        const auto target = ui.lock();
        if (!target || director == nullptr) return;
        if (type == UIEvent::kStartSubtitle) target->OnTimelineEvent(*director, StoryUIRoot::OP_StartSubtitle, args);
        if (type == UIEvent::kEndSubtitle) target->OnTimelineEvent(*director, StoryUIRoot::OP_EndSubtitle, args);
    };
    events->BindingTimelineEvent(std::move(callback));
}

void StoryPreview::LateUpdate() {
    // Checked every frame because the talk UI may be made later than the subtitle arrives. The
    // null test on uiRoot_ also covers the time after OnDestroy.
    if (uiRoot_ && uiRoot_->pendingSubtitle() && uiRoot_->GetStoryTalkUI()) uiRoot_->OnPanelUICreated();
}

// Releases the assets at destruction even if someone still holds a pointer to this component. From
// then on uiRoot() answers null, while story() keeps its pointer.
void StoryPreview::OnDestroy() {
    uiRoot_.reset();
    timelineKeep_.reset();
    storyHandle_.reset();
}

}  // namespace stalwyn
