#pragma once
// The public core classes the scripts reach through the binding layer's reflection path (they
// have no wrapper of their own): the id generator, the easing curves and their numbering; and the
// core data assets (the dictionary assets and CurveAsset) that content and the data-asset pool
// load by their registered names.

namespace stalwyn {

/// Idempotent; the core module registers it.
void RegisterCoreTypes();

}  // namespace stalwyn
