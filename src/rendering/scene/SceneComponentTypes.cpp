#include "rendering/scene/SceneComponentTypes.h"

#include "platform/reflect/ClassBuilder.h"
#include "rendering/scene/CutSceneReveal.h"
#include "rendering/scene/DepthFogControl.h"
#include "rendering/scene/MaterialDrivers.h"
#include "rendering/scene/SceneEffectControl.h"
#include "rendering/scene/SceneLightComponents.h"

namespace stalwyn::rendering {

void RegisterSceneComponentTypes() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<SceneEffectControl>("SceneEffectControl").Base<engine::Component>();
        reflect::Class<DepthFogControl>("DepthFogControl")
            .Base<engine::Component>()
            .Field("DepthFogOn", &DepthFogControl::DepthFogOn)
            .Field("FogIntensity", &DepthFogControl::FogIntensity)
            .Field("LinearStart", &DepthFogControl::LinearStart)
            .Field("LinearEnd", &DepthFogControl::LinearEnd);
        reflect::Class<EnvBakedColorClear>("EnvBakedColorClear").Base<engine::Component>();
        reflect::Class<SceneLightControl>("SceneLightControl").Base<engine::Component>();
        reflect::Class<PV_CrossFadeCtrl>("PV_CrossFadeCtrl")
            .Base<engine::Component>()
            .Field("Percent", &PV_CrossFadeCtrl::Percent)
            .Field("EdgeWidth", &PV_CrossFadeCtrl::EdgeWidth);
        reflect::Class<PV_RenderLayerSortCtrl>("PV_RenderLayerSortCtrl")
            .Base<engine::Component>()
            .Field("RowsNum", &PV_RenderLayerSortCtrl::RowsNum)
            .Field("ParentPercent", &PV_RenderLayerSortCtrl::ParentPercent)
            .Field("ChildPercent", &PV_RenderLayerSortCtrl::ChildPercent);
        reflect::Class<PV_TypeMachineByObject>("PV_TypeMachineByObject")
            .Base<engine::Component>()
            .Field("TypePercent", &PV_TypeMachineByObject::TypePercent);
        reflect::Class<EmissionBreathControl>("EmissionBreathControl")
            .Base<engine::Component>()
            .Field("EmissionIntensity", &EmissionBreathControl::EmissionIntensity);
        reflect::Class<LoginShuijingController>("LoginShuijingController").Base<engine::Component>();
        reflect::Class<CloseShaderPass>("CloseShaderPass").Base<engine::Component>();
        reflect::Class<EffectMirrorComponent>("EffectMirrorComponent")
            .Base<engine::Component>()
            .Field("X", &EffectMirrorComponent::X)
            .Field("Y", &EffectMirrorComponent::Y)
            .Field("Z", &EffectMirrorComponent::Z);
        reflect::Class<AirBlockCtrl>("AirBlockCtrl").Base<engine::Component>().Field("LoopTime", &AirBlockCtrl::LoopTime);
        reflect::Class<Movewave>("Movewave")
            .Base<engine::Component>()
            .Field("MaxWobble", &Movewave::MaxWobble)
            .Field("fillAmount", &Movewave::fillAmount);
        reflect::Class<LineRenderAdditionalData>("LineRenderAdditionalData").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
