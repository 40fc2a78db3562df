#include "assets/scenes/SceneTypes.h"

#include "assets/scenes/NavMeshRuntimeLoader.h"
#include "assets/scenes/SceneBase.h"
#include "assets/scenes/SceneInfo.h"
#include "assets/scenes/TemplateSceneRoot.h"
#include "environment/ExponentialHeightFogController.h"
#include "platform/nav/NavTypes.h"
#include "platform/render/RenderTypes.h"
#include "rendering/LightAddtiveComponent.h"
#include "rendering/LightMutexLock.h"

namespace stalwyn {

void RegisterSceneTypes() {
    render::RegisterRenderTypes();
    nav::RegisterNavTypes();
    rendering::RegisterLightAddtiveComponentType();
    rendering::RegisterLightMutexLockType();
    environment::RegisterExponentialHeightFogControllerType();
    RegisterSceneBaseType();
    RegisterNavMeshRuntimeLoaderType();
    RegisterSceneInfoType();
    RegisterTemplateSceneRootType();
}

}  // namespace stalwyn
