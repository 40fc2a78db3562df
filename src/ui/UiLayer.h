#pragma once
// The UI layer as a module: Init installs the system loader as the toolkit's loader extension
// and the system's sounds and list rules into the toolkit;
// Shutdown gives back every package reference, handle and cached image and removes the
// extension. The per-frame work (the delayed release of unused UI packages) is
// WidgetManager.OnLateUpdate, which the scripts call from their late update.
namespace stalwyn::ui_layer {

void Init();
void Shutdown();

}  // namespace stalwyn::ui_layer
