/*
 * Describes the environment drivers to the reflection system, pairing each registered name with a
 * pointer to the member that holds the value. The whole registration is one lambda that
 * initialises a static local, so calling the function repeatedly is harmless to the tables and
 * costs almost nothing after the first time. Shared types are registered first, then each driver,
 * with nested records placed ahead of the driver they belong to. Only configuration is listed;
 * running state such as the rain and snow fade shares stays out.
 */
#include "environment/weather/WeatherDriverTypes.h"

#include "environment/sky/CloudDriver.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/sky/FlashDriver.h"
#include "environment/sky/LensFlareDriver.h"
#include "environment/sky/TimeDriver.h"
#include "environment/weather/DustDriver.h"
#include "environment/weather/RainDriver.h"
#include "environment/weather/SnowDriver.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/Renderer.h"

namespace stalwyn::environment {

void RegisterWeatherDriverTypes() {
    // The language runs this initialiser once, even when several threads arrive together; the
    // others wait for it. Nothing called from the lambda may call RegisterWeatherDriverTypes
    // again, because re-entering the initialisation of a static local is undefined behaviour.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        // Comes before the classes below because the rain and snow drivers have fields of type
        // ComEnvir.
        RegisterComEnvirTypes();
        using R = RainDriver;
        // The string is the registered name and the pointer selects the member. Renaming a member
        // breaks the build until its pointer is updated, but a changed or misspelt string still
        // compiles and registers the field under another name. Names therefore repeat the member's
        // exact spelling, as with m_NnormalNormalStart. A new configuration member needs its own
        // line here to be registered.
        reflect::Class<R>("RainDriver")
            .Base<engine::Component>()
            .Field("m_DayEnvir", &R::m_DayEnvir)
            .Field("m_NightEnvir", &R::m_NightEnvir)
            .Field("m_Strength", &R::m_Strength)
            .Field("m_ColorStart", &R::m_ColorStart)
            .Field("m_ColorRange", &R::m_ColorRange)
            .Field("m_SmoothStrength", &R::m_SmoothStrength)
            .Field("m_roughness", &R::m_roughness)
            .Field("m_SmoothNormalStart", &R::m_SmoothNormalStart)
            .Field("m_SmoothNormalRange", &R::m_SmoothNormalRange)
            .Field("m_NormalStrength", &R::m_NormalStrength)
            .Field("m_ObjNormalStrength", &R::m_ObjNormalStrength)
            .Field("m_NnormalNormalStart", &R::m_NnormalNormalStart)
            .Field("m_NormalNormalRange", &R::m_NormalNormalRange)
            .Field("m_NormalMap", &R::m_NormalMap)
            .Field("m_NormalUVTilling1", &R::m_NormalUVTilling1)
            .Field("m_NormalUVTilling2", &R::m_NormalUVTilling2)
            .Field("m_NormalSheetRowCol", &R::m_NormalSheetRowCol)
            .Field("m_NormalSheetFPS", &R::m_NormalSheetFPS)
            .Field("m_NoiseMap", &R::m_NoiseMap)
            .Field("m_NoiseUVTilling", &R::m_NoiseUVTilling)
            .Field("m_NoiseUVSpeed", &R::m_NoiseUVSpeed)
            .Field("m_RainCameraPS", &R::m_RainCameraPS)
            .Field("m_RainDisappearPS", &R::m_RainDisappearPS)
            .Field("m_RainHideRenders", &R::m_RainHideRenders);
        using S = SnowDriver;
        // The base named here is engine::Component, not BaseEnvironment, so the fade fields a
        // request fills, such as m_FadeIn and m_TotalFadeTime, are not registered through this
        // chain. They are set anew by each accepted request, whereas the fields listed here are
        // the driver's lasting settings.
        reflect::Class<S>("SnowDriver")
            .Base<engine::Component>()
            .Field("m_DayEnvir", &S::m_DayEnvir)
            .Field("m_NightEnvir", &S::m_NightEnvir)
            .Field("m_Strength", &S::m_Strength)
            .Field("m_NormalStart", &S::m_NormalStart)
            .Field("m_NormalRange", &S::m_NormalRange)
            .Field("m_ColorStart", &S::m_ColorStart)
            .Field("m_ColorRange", &S::m_ColorRange)
            .Field("m_roughness", &S::m_roughness)
            .Field("m_SnowColor", &S::m_SnowColor)
            .Field("m_SnowTexSize", &S::m_SnowTexSize)
            .Field("m_SnowTex", &S::m_SnowTex)
            .Field("m_ExposureAdd", &S::m_ExposureAdd)
            .Field("m_SnowCameraPS", &S::m_SnowCameraPS)
            .Field("m_SnowDisappearPS", &S::m_SnowDisappearPS)
            .Field("m_SnowPausePS", &S::m_SnowPausePS)
            .Field("m_SnowPauseBehaviours", &S::m_SnowPauseBehaviours)
            .Field("m_SnowHideRenders", &S::m_SnowHideRenders);
        using D = DustDriver;
        // A nested type is registered as a record, without a base, and its name carries the
        // owner's name with a dot. It precedes DustDriver, which registers m_DustData.
        reflect::Record<D::DustData>("DustDriver.DustData")
            .Field("m_NoiseTexName", &D::DustData::m_NoiseTexName)
            .Field("m_DustColor", &D::DustData::m_DustColor)
            .Field("m_NoiseWeightVec", &D::DustData::m_NoiseWeightVec)
            .Field("m_SpeedXYVec", &D::DustData::m_SpeedXYVec);
        reflect::Class<D>("DustDriver")
            .Base<engine::Component>()
            .Field("m_DayEnvir", &D::m_DayEnvir)
            .Field("m_NightEnvir", &D::m_NightEnvir)
            .Field("m_DustData", &D::m_DustData)
            .Field("m_DustCameraPS", &D::m_DustCameraPS)
            .Field("m_DustDisappearPS", &D::m_DustDisappearPS)
            .Field("m_DustPauseBehaviours", &D::m_DustPauseBehaviours)
            .Field("m_DustHideRenders", &D::m_DustHideRenders);
        using N = DayAndNightDriver;
        reflect::Class<N>("DayAndNightDriver")
            .Base<engine::Component>()
            .Field("m_DayBaseEnvir", &N::m_DayBaseEnvir)
            .Field("m_NightBaseEnvir", &N::m_NightBaseEnvir)
            .Field("m_DayWeatherDefaultEnvir", &N::m_DayWeatherDefaultEnvir)
            .Field("m_NightWeatherDefaultEnvir", &N::m_NightWeatherDefaultEnvir)
            .Field("m_DisappearPSInNight", &N::m_DisappearPSInNight)
            .Field("m_NightHideRenders", &N::m_NightHideRenders);
        // Same order as for the dust data: the nested record first, then the driver that owns it.
        // The spelling of the name follows the C++ type.
        reflect::Record<TimeDriver::SunSimulaton>("TimeDriver.SunSimulaton")
            .Field("m_Lights", &TimeDriver::SunSimulaton::m_Lights);
        reflect::Class<TimeDriver>("TimeDriver").Base<engine::Component>().Field("m_Sun", &TimeDriver::m_Sun);
        using F = FlashDriver;
        reflect::Class<F>("FlashDriver")
            .Base<engine::Component>()
            .Field("m_FlashColor", &F::m_FlashColor)
            .Field("m_FlashIntensity", &F::m_FlashIntensity)
            .Field("m_FlashIntervalTimeRange", &F::m_FlashIntervalTimeRange);
        using L = LensFlareDriver;
        // Apart from the flare itself, there is one flag for each pairing of day or night with
        // default, rain, snow or dust, eight in all. Another weather would need a day and a night
        // flag here.
        reflect::Class<L>("LensFlareDriver")
            .Base<engine::Component>()
            .Field("m_LensFlare", &L::m_LensFlare)
            .Field("m_DayDefaultEnabled", &L::m_DayDefaultEnabled)
            .Field("m_DayRainEnabled", &L::m_DayRainEnabled)
            .Field("m_DaySnowEnabled", &L::m_DaySnowEnabled)
            .Field("m_DayDustEnabled", &L::m_DayDustEnabled)
            .Field("m_NightDefaultEnabled", &L::m_NightDefaultEnabled)
            .Field("m_NightRainEnabled", &L::m_NightRainEnabled)
            .Field("m_NightSnowEnabled", &L::m_NightSnowEnabled)
            .Field("m_NightDustEnabled", &L::m_NightDustEnabled);
        // This member has no m_ prefix, and the registered name follows it.
        reflect::Class<CloudDriver>("CloudDriver").Base<engine::Component>().Field("cloud", &CloudDriver::cloud);
        // The value carries no result; it only gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
