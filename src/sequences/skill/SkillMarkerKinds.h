#pragma once
// The marker kinds of skills in sequence files: "BulletEventMarker" and "HitEventMarker", whose
// "asset" objects carry the markers' authored fields (docs/CONTENT.md). The marker's signal is
// its notification id.
namespace stalwyn {

/// Registers both kinds (idempotent).
void RegisterSkillMarkerKinds();
void UnregisterSkillMarkerKinds();

}  // namespace stalwyn
