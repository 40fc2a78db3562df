#pragma once
// Pool of buff effects: built and taken like effects, but it only makes new instances once one
// has been given back, copying that remembered one; running short of preloaded buffs is a
// content mistake worth a warning with the script stack. Its idle instances hang under the
// "Generic" root.
#include <memory>
#include <string>

#include "assets/pools/AsyncEffectPool.h"

namespace stalwyn {

class AsyncBuffEffectPool : public AsyncEffectPool {
public:
    static constexpr const char* kTag = "AsyncBuffEffectPool";

    AsyncBuffEffectPool(std::string bundle, std::string name, PoolType poolType,
                        bool collectionCheck, int maxSize);
    AsyncBuffEffectPool(std::string assetPath, PoolType poolType, bool collectionCheck,
                        int maxSize);

    void OnReturnedToPool(const NodePtr& node) override;
    NodePtr CreatePooledItem() override;

    std::shared_ptr<engine::Node> _objectToInstantiate;

protected:
    bool DropsMissingCopies() const override { return false; }
};

}  // namespace stalwyn
