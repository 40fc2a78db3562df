#pragma once
// A region's show/hide controller: objects shown, hidden and dimmed as day turns to night and as
// rain, snow or dust fade in and out in the region. Each item says in which part of the day its
// object shows and which weathers it stays through; its light (if any) is dimmed by the share it
// is shown. An item settles once fully hidden or shown and is looked at again after one of the
// region's drivers is enabled.
#include <cstdint>
#include <memory>
#include <vector>

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::render {
class Light;
}

namespace stalwyn::environment {

class BaseEnvironment;
class EnvironmentRegion;

enum class ShowCondition : int32_t {
    Day = 1,
    Night = 2,
    Rain = 4,
    Snow = 8,
    Dust = 16,
};
constexpr bool HasCondition(int32_t flags, ShowCondition c) { return (flags & static_cast<int32_t>(c)) != 0; }

struct ShowHideItem {
    using ContentRecord = void;  // content writes it as a nested object
    std::shared_ptr<engine::Node> _go{};
    /// When the object is visible: ShowCondition flags.
    ShowCondition _ShowCondition{};
    bool fading = true;
    std::shared_ptr<render::Light> light{};
    float initValue = 0.0f;

    /// Finds the first light on the object or its active children and remembers its intensity.
    void Init();
};

class ShowHideController {
public:
    using ContentRecord = void;  // content writes its items
    EnvironmentRegion* region = nullptr;
    std::vector<ShowHideItem> showHideItem;

    void Init(EnvironmentRegion* owner);
    /// Every item is looked at again.
    void OnEnvironmnetChg(BaseEnvironment* changed);
    void OnUpdate();
};

}  // namespace stalwyn::environment
