/*
 * Plays one burst of random flashes as a coroutine and adds the flash colour through the
 * environment system. DoEnable starts or stops the routine, and _flashing keeps a second one from
 * starting alongside it. The routine waits a second, flickers for a random time, then sets the
 * colour back to zero and ends the request itself.
 */
#include "environment/sky/FlashDriver.h"

#include "environment/core/EnvironmentDriver.h"
#include "platform/math/Random.h"

namespace stalwyn::environment {

namespace {
/// A driver gone mid-flash leaves no flash colour behind.
void ClearFlash() {
    if (auto* system = EnvironmentDriver::GetInstance()) system->SetFlashAddedColor({0.0f, 0.0f, 0.0f, 0.0f});
}
}  // namespace

void FlashDriver::DoInit() {
    _flashBrightness = 0.0f;
    ApplyFlashColor();
    _flashing = false;
}

void FlashDriver::ApplyFlashColor() {
    auto* system = EnvironmentDriver::GetInstance();
    if (!system) return;
    const float k = _flashBrightness;
    system->SetFlashAddedColor({m_FlashColor.r * k, m_FlashColor.g * k, m_FlashColor.b * k, m_FlashColor.a * k});
}

void FlashDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    if (args.size() != 1) {
        m_Enable = false;
        if (callback) callback();
        return;
    }
    m_Enable = true;
    bool on = false;
    if (!SafeGetArg(on, args, 0, "enabled")) {
        m_Enable = false;
        if (callback) callback();
        return;
    }
    if (on) {
        // A repeated request during a burst replaces the callback but lets the running routine go
        // on.
        m_FadeFinishedCallback = callback;
        if (!_flashing) {
            std::shared_ptr<engine::Component> host;
            if (auto* system = EnvironmentDriver::GetInstance()) host = system->sharedAs<engine::Component>();
            if (!host) host = sharedAs<engine::Component>();
            // Remembered because the stop has to go to the same component that started the
            // routine, which is the system when there is one and this driver otherwise.
            _routineHost = host;
            _routine = host->StartCoroutine(FlashEnumerator(sharedAs<FlashDriver>()));
            _flashing = true;
        }
    } else if (_flashing) {
        if (auto host = _routineHost.lock()) host->StopCoroutine(_routine);
        _flashing = false;
        _routine = {};
        FinishFade();
        if (callback) callback();
        m_Enable = false;
    }
    _flashBrightness = 0.0f;
    ApplyFlashColor();
}

// Holds the driver weakly and locks it only between waits, so a sleeping routine does not keep it
// alive; each wake checks again that it still exists.
engine::Routine FlashDriver::FlashEnumerator(std::weak_ptr<FlashDriver> self) {
    co_await engine::WaitForSeconds{1.0f};
    float burst = 0.0f;
    {
        auto d = self.lock();
        if (!d || !d->IsAlive()) {
            ClearFlash();
            co_return;
        }
        burst = engine::Random::Global().Range(d->m_FlashIntervalTimeRange.x, d->m_FlashIntervalTimeRange.y);
    }
    // A drawn time of 0.12 gives three flashes, leaving 0.07, 0.02 and -0.03. Zero or less gives
    // none.
    while (burst > 0.0f) {
        burst -= 0.05f;
        {
            auto d = self.lock();
            if (!d || !d->IsAlive()) {
            ClearFlash();
            co_return;
        }
            d->_flashBrightness = engine::Random::Global().Range(0.0f, d->m_FlashIntensity);
            d->ApplyFlashColor();
        }
        co_await engine::WaitForSeconds{0.05f};
    }
    auto d = self.lock();
    if (!d || !d->IsAlive()) {
            ClearFlash();
            co_return;
        }
    d->_flashBrightness = 0.0f;
    d->ApplyFlashColor();
    d->_flashing = false;
    d->_routine = {};
    d->FinishFade();
    d->m_Enable = false;
}

}  // namespace stalwyn::environment
