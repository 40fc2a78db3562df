#pragma once
// Pool of sequence instances. An idle sequence stays active and is switched off through its
// children instead, which is what the sequence manager expects to switch on again; the children
// it was authored with are recorded before the first switch-off.
#include <string>

#include "assets/pools/AsyncSceneNodePool.h"

namespace stalwyn {

class AsyncTimelinePool : public AsyncSceneNodePool {
public:
    AsyncTimelinePool(std::string bundle, std::string name, PoolType poolType, bool collectionCheck,
                      int maxSize);
    AsyncTimelinePool(std::string assetPath, PoolType poolType, bool collectionCheck, int maxSize);

    void PreLoadAsync(int count, PreLoadCallback callback) override;
    void PreLoadSync(int count, PreLoadCallback callback) override;
    void OnReturnedToPool(const NodePtr& node) override;
    void OnTakeFromPool(const NodePtr& node) override;
    NodePtr CreatePooledItem() override;

private:
    static void CaptureChildren(engine::Node& node);
    static PreLoadCallback Preparing(PreLoadCallback callback);
};

}  // namespace stalwyn
