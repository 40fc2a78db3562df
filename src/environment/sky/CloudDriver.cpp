/*
 * Runs a cloud's alpha fade as a small state machine. DoInit caches the particle components,
 * DoEnable picks the direction and starting alpha, and DoUpdate advances alpha and writes it into
 * the material until the status returns to Common. The cloud is activated before a fade in starts
 * and deactivated only when a fade out has ended.
 */
#include "environment/sky/CloudDriver.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Shader.h"

namespace stalwyn::environment {

namespace {
int ColorId() {
    static const int id = render::Shader::PropertyToID("_Color");
    return id;
}
}  // namespace

void CloudDriver::DoInit() {
    BaseEnvironment::DoInit();
    if (!cloud || !cloud->IsAlive()) return;
    ps = cloud->GetComponentInChildren<engine::ParticleSystem>(false);
    psr = cloud->GetComponentInChildren<render::ParticleSystemRenderer>(false);
    moveObject = cloud->Find("Clouds/Move");
}

void CloudDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    bool show = false;
    if (!SafeGetArg(show, args, 0, "show")) {
        if (callback) callback();
        return;
    }
    if (show) {
        alpha = 0.0f;
        status = Status::FadeIn;
        if (cloud && cloud->IsAlive()) cloud->SetActive(true);
    } else {
        alpha = 1.0f;
        status = Status::Fadeout;
    }
    BaseEnvironment::DoEnable(std::move(callback), args);
}

void CloudDriver::DoUpdate(float deltaTime) {
    // Without a live cloud and particle system the fade stands still: alpha, status and the
    // pending callback stay as they are.
    if (!cloud || !cloud->IsAlive() || !ps || !ps->IsAlive()) return;
    // The callback is moved out and the member cleared before the call, so a callback stored
    // during that call is not wiped afterwards.
    auto finish = [this] {
        FadeCallback callback = std::move(m_FadeFinishedCallback);
        m_FadeFinishedCallback = nullptr;
        EventExtension::SafeInvoke(callback);
    };
    if (status == Status::FadeIn) {
        ps->Play();
        // At 0.25 s a frame alpha goes 0.25, 0.5, 0.75, 1, and the fourth update ends the fade.
        alpha = std::min(alpha + deltaTime, 1.0f);
        if (alpha >= 1.0f) {
            status = Status::Common;
            finish();
        }
    } else if (status == Status::Fadeout) {
        alpha = std::max(alpha - deltaTime, 0.0f);
        if (alpha <= 0.0f) {
            status = Status::Common;
            cloud->SetActive(false);
            finish();
        }
    }
    if (status == Status::Common || !psr || !psr->IsAlive()) return;
    if (auto material = psr->material()) {
        Color c = material->GetColor(ColorId());
        c.a = alpha;
        material->SetColor(ColorId(), c);
    }
}

}  // namespace stalwyn::environment
