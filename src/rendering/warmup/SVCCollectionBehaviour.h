#pragma once
// The holder of the game's shader-variant collections, one list per warm-up stage. It lives on
// the holder template of the asset packages; content names the collections by their asset
// locations ({"asset": "assets/ta/shaders/svc/..."}). The component has no behaviour of its own.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::Render {

class SVCCollectionBehaviour final : public engine::Component {
public:
    SVCCollectionBehaviour() : Component("SVCCollectionBehaviour") {}

    std::vector<std::string> _stage1SvcList;
    std::vector<std::string> _stage2SvcList;
    std::vector<std::string> _stage3SvcList;

    const std::vector<std::string>& Stage1SvcList() const { return _stage1SvcList; }
    const std::vector<std::string>& Stage2SvcList() const { return _stage2SvcList; }
    const std::vector<std::string>& Stage3SvcList() const { return _stage3SvcList; }
};

/// Registers the component for content; idempotent.
void RegisterWarmupTypes();

}  // namespace stalwyn::Render
