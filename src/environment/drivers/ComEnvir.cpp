/*
 * Describes the look and its parts to the reflection layer by pairing a name string with a member
 * pointer for each stored field. One function does all the work inside a single one-time block:
 * the four parts first, then the ComEnvir that holds them, then the separate light and sky pieces
 * of a scene. The strings are independent of the C++ identifiers, so renaming a member leaves the
 * registered name as it was until the string is edited too.
 */
#include "environment/drivers/ComEnvir.h"

#include <mutex>

#include "platform/reflect/RecordBuilder.h"

namespace stalwyn::environment {

void RegisterComEnvirTypes() {
    static std::once_flag once;
    // call_once makes repeated and concurrent calls harmless: one caller runs the block and the
    // others wait until it has finished. If the block throws, the flag stays unset and the next
    // call runs it again from the top.
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        // Only stored inputs are listed. The character, skin and effect colours are methods
        // computed from these fields on demand, so they have no entry to fall out of step.
        reflect::Record<EnvColor>("EnvColor")
            .Field("m_Queue", &EnvColor::m_Queue)
            .Field("m_SceneColor", &EnvColor::m_SceneColor)
            .Field("m_CharacterIntensity", &EnvColor::m_CharacterIntensity)
            .Field("m_CharacterSaturate", &EnvColor::m_CharacterSaturate)
            .Field("m_SkinSaturate", &EnvColor::m_SkinSaturate);
        reflect::Record<LightColor>("LightColor")
            .Field("m_Queue", &LightColor::m_Queue)
            .Field("m_MainLightColor", &LightColor::m_MainLightColor)
            .Field("m_MainLightIntensity", &LightColor::m_MainLightIntensity)
            .Field("m_CharacterIntensity", &LightColor::m_CharacterIntensity)
            .Field("m_SkinIntensity", &LightColor::m_SkinIntensity)
            .Field("m_FillLightColor", &LightColor::m_FillLightColor)
            .Field("m_FillLightIntensity", &LightColor::m_FillLightIntensity);
        reflect::Record<Fog>("Fog")
            .Field("m_Queue", &Fog::m_Queue)
            .Field("m_Enabled", &Fog::m_Enabled)
            .Field("m_Start", &Fog::m_Start)
            .Field("m_DistanceEV", &Fog::m_DistanceEV)
            .Field("m_HeightEnabled", &Fog::m_HeightEnabled)
            .Field("m_HeightBase", &Fog::m_HeightBase)
            .Field("m_HeightDistanceEV", &Fog::m_HeightDistanceEV)
            .Field("m_FogColor", &Fog::m_FogColor);
        // The texture fields are registered along with the tints, unlike in the JSON profile,
        // whose skyBox part accepts tints and sizes only.
        reflect::Record<SkyBox>("SkyBox")
            .Field("m_Queue", &SkyBox::m_Queue)
            .Field("m_SkyTex", &SkyBox::m_SkyTex)
            .Field("m_SkyColor", &SkyBox::m_SkyColor)
            .Field("m_CloudTex", &SkyBox::m_CloudTex)
            .Field("m_CloudColor", &SkyBox::m_CloudColor)
            .Field("m_SunTex", &SkyBox::m_SunTex)
            .Field("m_SunColor", &SkyBox::m_SunColor)
            .Field("m_SunSize", &SkyBox::m_SunSize)
            .Field("m_HillTex", &SkyBox::m_HillTex)
            .Field("m_HillColor", &SkyBox::m_HillColor)
            .Field("m_VolumeLightStrength", &SkyBox::m_VolumeLightStrength);
        reflect::Record<ComEnvir>("ComEnvir")
            .Field("m_EnvColor", &ComEnvir::m_EnvColor)
            .Field("m_LightColor", &ComEnvir::m_LightColor)
            .Field("m_Fog", &ComEnvir::m_Fog)
            .Field("m_SkyBox", &ComEnvir::m_SkyBox);
        reflect::Record<LightData>("LightData")
            .Field("m_MainLight", &LightData::m_MainLight)
            .Field("m_FillLight", &LightData::m_FillLight);
        reflect::Record<SkyBoxData>("SkyBoxData")
            .Field("m_Skybox", &SkyBoxData::m_Skybox)
            .Field("m_Sun", &SkyBoxData::m_Sun)
            .Field("m_Hill", &SkyBoxData::m_Hill);
    });
}

}  // namespace stalwyn::environment
