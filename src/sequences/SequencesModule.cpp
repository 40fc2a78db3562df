#include "sequences/SequencesModule.h"

#include <memory>
#include <string>

#include "assets/pools/SceneNodePoolManager.h"
#include "character/CharacterModule.h"
#include "sequences/AsyncTimelinePool.h"

namespace stalwyn {

namespace {

using Pools = SceneNodePoolManager;

/// Sequence instances pool through the sequence pool, which switches them off through their
/// children and drops their callbacks and bound characters when they come back.
void Init() {
    Pools::SetPoolMaker(
        SceneNodeType::Timeline,
        {.byName = [](const std::string& bundle, const std::string& name,
                      int limit) -> Pools::PoolPtr {
             return std::make_shared<AsyncTimelinePool>(bundle, name, Pools::kPoolType,
                                                        Pools::kCollectionCheck, limit);
         },
         .byPath = [](const std::string& assetPath, int limit) -> Pools::PoolPtr {
             return std::make_shared<AsyncTimelinePool>(assetPath, Pools::kPoolType,
                                                        Pools::kCollectionCheck, limit);
         }});
}

void Shutdown() { Pools::SetPoolMaker(SceneNodeType::Timeline, {}); }

}  // namespace

const Module& SequencesModule() {
    static const Module module{
        .name = "sequences",
        .needs = {&CharacterModule()},
        .init = &Init,
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
