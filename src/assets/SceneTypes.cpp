/*
 * Gathers the type registrations the scene layer relies on into one call, which runs each module's
 * own registration function in turn: render and navigation types, then light and fog components,
 * then the scene components.
 */
#include "assets/SceneTypes.h"

#include "assets/NavMeshRuntimeLoader.h"
#include "assets/SceneBase.h"
#include "assets/SceneInfo.h"
#include "assets/TemplateSceneRoot.h"
#include "environment/ExponentialHeightFogController.h"
#include "platform/nav/NavTypes.h"
#include "platform/render/RenderTypes.h"
#include "rendering/LightAddtiveComponent.h"

namespace stalwyn {

void RegisterSceneTypes() {
    render::RegisterRenderTypes();
    nav::RegisterNavTypes();
    rendering::RegisterLightAddtiveComponentType();
    environment::RegisterExponentialHeightFogControllerType();
    RegisterSceneBaseType();
    RegisterNavMeshRuntimeLoaderType();
    RegisterSceneInfoType();
    RegisterTemplateSceneRootType();
}

}  // namespace stalwyn
