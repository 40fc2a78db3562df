#pragma once
// Sits on an instance that was made from a bundle/name load: it owns that load's legacy id, tells
// its listeners which bundle and asset the destroyed node came from, and then gives the id back.
// The creator fills LoadHandler, assetPackName and strName right after adding it.
#include <cstdint>
#include <string>

#include "core/runtime/BaseEventComponent.h"
#include "lua/DestroyEvent.h"

namespace stalwyn {

class AutoRelease : public BaseEventComponent {
public:
    AutoRelease() : BaseEventComponent("AutoRelease") {}

    /// The legacy id to release; 0 (or below) when there is nothing to release.
    int64_t LoadHandler = 0;
    std::string assetPackName;
    std::string strName;
    stalwyn::DestroyEvent destroyEvent;
    /// Set when the component woke: its node's destruction then runs the clean-up.
    bool canAutoDestroy = false;
    bool bDestroyed = false;

    stalwyn::DestroyEvent& DestroyEvent() { return destroyEvent; }

    /// Runs the clean-up for a component that never woke (its destruction will not); does
    /// nothing otherwise.
    void ClearAllEvents() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Fires, releases and clears, at most once.
    void CleanUp();
};

}  // namespace stalwyn
