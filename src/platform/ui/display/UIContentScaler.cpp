/*
 * Fits the driven camera to the stage's aspect ratio and then derives the UI scale from the design
 * resolution. ApplyChange does both in that order, because the height cut for a narrow screen
 * feeds the scale. It is reached directly, through SetDesignResolution, or from WatchCamera when
 * the field of view changes or a change is pending.
 */
#include "platform/ui/display/UIContentScaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/pipeline/Camera.h"
#include "platform/device/Screen.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/text/TextSettings.h"

namespace stalwyn::ui {

float UIContentScaler::yScale = 1.0f;
float UIContentScaler::minScreenRatio = 1.7778f;
float UIContentScaler::preCameraFOV = 30.0f;

void UIContentScaler::ResetStatics() {
    yScale = 1.0f;
    minScreenRatio = 1.7778f;
    preCameraFOV = 30.0f;
}

std::shared_ptr<engine::Camera> UIContentScaler::DrivenCamera() {
    if (auto main = engine::Camera::main()) return main;
    return Stage::exists() ? Stage::inst().baseCamera.lock() : nullptr;
}

void UIContentScaler::SetDesignResolution(int x, int y, ScreenMatchMode match) {
    designResolutionX = x;
    designResolutionY = y;
    screenMatchMode = match;
    scaleMode = ScaleMode::ScaleWithScreenSize;
    ApplyChange();
}

void UIContentScaler::ApplyChange() {
    float w, h;
    if (Stage::exists()) {
        w = Stage::inst().width();
        h = Stage::inst().height();
    } else {
        w = static_cast<float>(engine::Screen::width());
        h = static_cast<float>(engine::Screen::height());
    }
    // The negated tests also turn away NaN; the previous scale and camera settings then stay.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    const float aspect = w / h;
    auto camera = DrivenCamera();
    if (aspect < minScreenRatio) {
        // For 1024x768, 1.3333 / 1.7778 gives about 0.75: the band starts at 0.125, and h becomes
        // 576 so that the UI scale fits the band.
        yScale = aspect / minScreenRatio;
        if (camera) {
            camera->rect = Rect{0.0f, (1.0f - yScale) * 0.5f, 1.0f, yScale};
            camera->usePhysicalProperties = false;
        }
        h = std::ceil(h * yScale);
    } else {
        yScale = 1.0f;
        if (camera) {
            camera->usePhysicalProperties = true;
            float d = aspect * kDesignHeight;
            // A 2400x1080 stage gives d = 2400 and a sensor width of 2400 / 1920 * 43.8 = 54.75.
            d = d >= kDesignWidth ? std::min(d, kSpaceMaxDesignWidth) : kDesignWidth;
            camera->gateFit = engine::Camera::GateFitMode::Horizontal;
            camera->sensorSize = Vector2(d / kDesignWidth * kDesignSensorX, kDesignSensorY);
            const float halfFov = camera->fieldOfView * 0.5f * 0.017453292f;
            // The focal length is derived from the current field of view in radians, which is why
            // WatchCamera applies again when that angle changes.
            camera->focalLength = kDesignSensorY * 0.5f / std::tan(halfFov);
            camera->rect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
        }
    }
    // Without a design resolution the camera is still fitted, but the scale stays and onApplied is
    // not called.
    if (designResolutionX == 0 || designResolutionY == 0) return;
    float dx = static_cast<float>(designResolutionX);
    float dy = static_cast<float>(designResolutionY);
    // Here h is already cut to the band: 1080x1920 compares 1080 with 608 and counts as landscape.
    // Equal sides never swap.
    if (!ignoreOrientation && ((w > h && dx < dy) || (w < h && dx > dy))) std::swap(dx, dy);
    scaleFactor = std::min(w / dx, h / dy);
    if (scaleFactor > kMaxScaleFactor) scaleFactor = kMaxScaleFactor;
    // The bounds are exclusive: a factor of exactly 2 gives level 1, and 2.5 gives level 2.
    scaleLevel = scaleFactor > 3 ? 3 : scaleFactor > 2 ? 2 : scaleFactor > 1 ? 1 : 0;
    // Fonts that keep crisp render at this factor.
    TextSettings::contentScaleFactor() = scaleFactor;
    if (Stage::exists()) Stage::inst().RaiseScreenSizeVersion();
    if (onApplied) onApplied(scaleFactor);
}

void UIContentScaler::WatchCamera() {
    if (auto camera = DrivenCamera(); camera && camera->fieldOfView != preCameraFOV) {
        preCameraFOV = camera->fieldOfView;
        pendingChange = true;
    }
    if (pendingChange) {
        // Cleared before applying, so that a request made from onApplied survives until the next
        // frame.
        pendingChange = false;
        ApplyChange();
    }
}

}  // namespace stalwyn::ui
