/*
 * Holds the current look for several outputs and writes it when asked. The brightness and light
 * drivers write to a command buffer on DoApply, the first one only while enabled. The sky driver
 * writes materials instead: its setters store values and mark it dirty, and Update writes once and
 * clears the mark. InitSkyBoxData has to supply the materials first, otherwise a write changes
 * nothing.
 */
#include "environment/drivers/OutputDrivers.h"

namespace stalwyn::environment {

void GlobalBrightnessDriver::Enable(bool enable) {
    m_Enabled = enable;
    // Switching off also drops a flash in progress, so it does not reappear on enabling.
    if (!enable) {
        m_CurEnvColor = EnvColor::Default();
        m_FlashAddedColor = {0, 0, 0, 1};
    }
}

void GlobalBrightnessDriver::DoApply(render::CommandBuffer& cmd) const {
    if (m_Enabled) ApplyData(cmd);
}

void GlobalBrightnessDriver::ApplyData(render::CommandBuffer& cmd) const {
    m_CurEnvColor.ApplyParams(cmd, m_FlashAddedColor);
}

void LightingDriver::DoApply(render::CommandBuffer& cmd) const {
    m_LightColor.ApplyParams(cmd, m_LightData.m_MainLight.get(), m_LightData.m_FillLight.get(), m_EnvColor);
}

SkyBox SkyBoxDriver::Zero() {
    SkyBox s;
    s.m_SkyColor = s.m_CloudColor = s.m_SunColor = s.m_HillColor = {0, 0, 0, 0};
    s.m_SunSize = 0.0f;
    s.m_VolumeLightStrength = 0.0f;
    return s;
}

void SkyBoxDriver::InitSkyBoxData(const SkyBoxData& data, std::shared_ptr<engine::Object> volume, bool reset) {
    if (reset || data.m_Skybox != m_SkyBoxData.m_Skybox) {
        m_Dirty = true;
        const auto& box = data.m_Skybox;
        if (box && box->IsAlive() && box->material) {
            // The component keeps the copy made for it the first time; a later initialisation
            // takes that copy again instead of copying a copy.
            if (box->material != ownSkyCopy_.lock()) {
                box->material = render::Material::Copy(*box->material);
                // Held weakly, so this member alone does not keep the copy alive; once the copy is
                // gone, lock() gives null and the next material is copied afresh.
                ownSkyCopy_ = box->material;
            }
            m_MtrSky = box->material;
        } else {
            m_MtrSky = nullptr;
        }
        if (m_MtrSky && m_MtrSky != render::SkyboxSettings::skybox()) render::SkyboxSettings::setSkybox(m_MtrSky);
    }
    if (reset || data.m_Sun != m_SkyBoxData.m_Sun) {
        m_Dirty = true;
        m_MtrSun = data.m_Sun && data.m_Sun->IsAlive() && data.m_Sun->sharedMaterial() ? data.m_Sun->material() : nullptr;
    }
    if (reset || data.m_Hill != m_SkyBoxData.m_Hill) {
        m_Dirty = true;
        m_MtrHill =
            data.m_Hill && data.m_Hill->IsAlive() && data.m_Hill->sharedMaterial() ? data.m_Hill->material() : nullptr;
    }
    if (volume != m_PostProcessVolume) m_Dirty = true;
    // Stored only after the comparisons above, which need the previous pieces.
    m_SkyBoxData = data;
    m_PostProcessVolume = std::move(volume);
}

void SkyBoxDriver::ApplyData() {
    ++applied_;
    SkyBox::ApplyParams(m_MtrSky.get(), m_MtrSun.get(), m_MtrHill.get(), m_SkyBoxStart, m_SkyBoxEnd, m_Percentage);
}

void SkyBoxDriver::Update() {
    if (m_Enabled && m_Dirty) {
        ApplyData();
        m_Dirty = false;
    }
}

// Writes at once in both directions, even with nothing marked dirty.
void SkyBoxDriver::Enable(bool enable) {
    m_Enabled = enable;
    ApplyData();
    m_Dirty = false;
}

void SkyBoxDriver::SetSkyBoxData(const SkyBoxData& data, std::shared_ptr<engine::Object> volume) {
    m_Dirty = true;
    InitSkyBoxData(data, std::move(volume), false);
    if (m_Enabled) ApplyData();
}

void SkyBoxDriver::SetSkyBox(const SkyBox& start, const SkyBox& end, float percent) {
    // Compared with the stored looks, not the last ones passed in, so small drifts within the tint
    // tolerance add up until one counts.
    if (m_SkyBoxStart.IsSame(start) && m_SkyBoxEnd.IsSame(end) && m_Percentage == percent) return;
    m_SkyBoxStart.AssignFrom(start);
    m_SkyBoxEnd.AssignFrom(end);
    m_Percentage = percent;
    m_Dirty = true;
}

void SkyBoxDriver::SetSkyBox(const SkyBox& sky) {
    // At percentage 0 only the start look is written, so the end look need not be compared.
    if (m_SkyBoxStart.IsSame(sky) && m_Percentage == 0.0f) return;
    m_SkyBoxStart.AssignFrom(sky);
    m_SkyBoxEnd.AssignFrom(sky);
    m_Percentage = 0.0f;
    m_Dirty = true;
}

void SkyBoxDriver::Destroy() {
    // Without materials a later ApplyData writes nothing. The render settings are not touched
    // here, so the sky material set there stays.
    m_MtrSky = m_MtrSun = m_MtrHill = nullptr;
    m_SkyBoxData.Reset();
    m_PostProcessVolume = nullptr;
}

}  // namespace stalwyn::environment
