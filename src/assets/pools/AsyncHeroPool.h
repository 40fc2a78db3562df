#pragma once
// Pool of characters. The render cache is built once per instance when it is made, so taking and
// giving back never walk the character's tree; a character given back is put back at the origin
// on layer 0 with its rigging switched off, ready for whoever takes it next, and taking it switches
// the rigging back on.
#include <string>

#include "assets/pools/AsyncSceneNodePool.h"

namespace stalwyn {

class AsyncHeroPool : public AsyncSceneNodePool {
public:
    AsyncHeroPool(std::string bundle, std::string name, PoolType poolType, bool collectionCheck,
                  int maxSize);
    AsyncHeroPool(std::string assetPath, PoolType poolType, bool collectionCheck, int maxSize);

    void PreLoadAsync(int count, PreLoadCallback callback) override;
    void PreLoadSync(int count, PreLoadCallback callback) override;
    void OnTakeFromPool(const NodePtr& node) override;
    void OnReturnedToPool(const NodePtr& node) override;
    NodePtr CreatePooledItem() override;

private:
    static void Prepare(engine::Node& node);
    static PreLoadCallback Preparing(PreLoadCallback callback);
};

}  // namespace stalwyn
