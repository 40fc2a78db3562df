#include "sequences/AsyncTimelinePool.h"

#include <utility>

#include "platform/timeline/PlayableDirector.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"

namespace stalwyn {

AsyncTimelinePool::AsyncTimelinePool(std::string bundle, std::string name, PoolType poolType,
                                     bool collectionCheck, int maxSize)
    : AsyncSceneNodePool(std::move(bundle), std::move(name), poolType, collectionCheck, maxSize,
                         SceneNodeType::Timeline) {}

AsyncTimelinePool::AsyncTimelinePool(std::string assetPath, PoolType poolType, bool collectionCheck,
                                     int maxSize)
    : AsyncSceneNodePool(std::move(assetPath), poolType, collectionCheck, maxSize,
                         SceneNodeType::Timeline) {}

void AsyncTimelinePool::CaptureChildren(engine::Node& node) {
    auto behaviour = node.GetComponent<TimeLineLuaBehaviour>();
    if (!behaviour) behaviour = node.AddComponent<TimeLineLuaBehaviour>();
    behaviour->CaptureInitialChildActiveStates();
}

AsyncSceneNodePool::PreLoadCallback AsyncTimelinePool::Preparing(PreLoadCallback callback) {
    return [callback = std::move(callback)](const Instances* instances) {
        if (instances) {
            for (const auto& copy : *instances) {
                if (!Usable(copy)) continue;
                CaptureChildren(*copy);
                // Only a copy with a sequence player is a sequence to switch off; its graph is
                // made ready at the start so a later take can play it at once.
                auto director = copy->GetComponent<engine::PlayableDirector>();
                if (!director) continue;
                if (!director->playableGraphValid()) {
                    director->setTime(0.0);
                    director->RebuildGraph();
                }
                TimelineManager::SetTimelineActive(copy, false);
            }
        }
        if (callback) callback(instances);
    };
}

void AsyncTimelinePool::PreLoadAsync(int count, PreLoadCallback callback) {
    AsyncSceneNodePool::PreLoadAsync(count, Preparing(std::move(callback)));
}

void AsyncTimelinePool::PreLoadSync(int count, PreLoadCallback callback) {
    AsyncSceneNodePool::PreLoadSync(count, Preparing(std::move(callback)));
}

void AsyncTimelinePool::OnTakeFromPool(const NodePtr& node) {
    AsyncSceneNodePool::OnTakeFromPool(node);
    if (!Usable(node)) return;
    node->SetParent(nullptr, true);
    node->setPosition(Vector3(0.0f));
    node->setLocalScale(Vector3(1.0f));
    node->setRotation(math::Identity());
}

void AsyncTimelinePool::OnReturnedToPool(const NodePtr& node) {
    // The node itself stays active: the sequence is switched off through its children.
    if (!Usable(node)) return;
    if (const NodePtr root = GetRootTransform()) node->SetParent(root, true);
    TimelineManager::SetTimelineActive(node, false);
    if (auto behaviour = node->GetComponent<TimeLineLuaBehaviour>()) {
        behaviour->ClearAllCallback();
        // What the quality gate saved belongs to this user's targets; the next user binds its own.
        behaviour->ForgetBindingInfo();
    }
    TimelineManager::ClearAllBind(node);
}

AsyncSceneNodePool::NodePtr AsyncTimelinePool::CreatePooledItem() {
    NodePtr node = AsyncSceneNodePool::CreatePooledItem();
    if (node) CaptureChildren(*node);
    return node;
}

}  // namespace stalwyn
