/*
 * Describes the holder component and its three stage lists to the reflection layer under their
 * field names, with a once flag so that repeated calls register the type a single time.
 */
#include "rendering/warmup/SVCCollectionBehaviour.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::Render {

void RegisterWarmupTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<SVCCollectionBehaviour>("SVCCollectionBehaviour")
            .Base<engine::Component>()
            .Field("_stage1SvcList", &SVCCollectionBehaviour::_stage1SvcList)
            .Field("_stage2SvcList", &SVCCollectionBehaviour::_stage2SvcList)
            .Field("_stage3SvcList", &SVCCollectionBehaviour::_stage3SvcList);
    });
}

}  // namespace stalwyn::Render
