/*
 * Runs the registrations in sequence, render and navigation types ahead of the scene components,
 * whose own static guards keep repeated calls from registering them twice.
 */
#include "assets/scenes/SceneTypes.h"

#include "assets/scenes/NavMeshRuntimeLoader.h"
#include "assets/scenes/SceneBase.h"
#include "assets/scenes/SceneInfo.h"
#include "assets/scenes/TemplateSceneRoot.h"
#include "platform/nav/NavTypes.h"
#include "platform/render/RenderTypes.h"

namespace stalwyn {

void RegisterSceneTypes() {
    render::RegisterRenderTypes();
    nav::RegisterNavTypes();
    RegisterSceneBaseType();
    RegisterNavMeshRuntimeLoaderType();
    RegisterSceneInfoType();
    RegisterTemplateSceneRootType();
}

}  // namespace stalwyn
