/*
 * Registers the UI components with the reflection registry under the names that content uses,
 * along with the few fields it may set.
 */
#include "ui/UiTypes.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/blur/UIBackBlur.h"
#include "ui/models/SkeletalAvatarBehaviour.h"
#include "ui/models/UIModel3D.h"
#include "ui/models/WidgetVideoLoader.h"
#include "ui/world/UISpaceChangeBehaviour.h"
#include "ui/world/Widget3D.h"

namespace stalwyn {

void RegisterUiTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first one finishes, so on return the types are
    // registered. If the body throws, the next call runs it again.
    std::call_once(once, [] {
        // Engine types go first, because the classes below name engine::Component as their base.
        reflect::RegisterEngineTypes();
        skeletal::RegisterSkeletonAnimationType();
        RegisterUIModel3DType();
        RegisterUIBackBlurType();
        reflect::Class<SkeletalAvatarBehaviour>("SkeletalAvatarBehaviour").Base<engine::Component>();
        reflect::Class<UISpaceChangeBehaviour>("UISpaceChangeBehaviour").Base<engine::Component>();
        // The string is the name stored in content; renaming the member alone leaves existing
        // content valid.
        reflect::Class<Widget3D>("Widget3D").Base<engine::Component>().Field("towardCamera", &Widget3D::towardCamera);
        reflect::Class<WidgetVideoLoader>("WidgetVideoLoader").Base<engine::Component>();
        reflect::Class<ui::DisplayObjectInfo>("DisplayObjectInfo").Base<engine::Component>();
        reflect::Class<ui::UIPanel>("UIPanel")
            .Base<engine::Component>()
            .Field("packageName", &ui::UIPanel::packageName)
            .Field("componentName", &ui::UIPanel::componentName);
    });
}

}  // namespace stalwyn
