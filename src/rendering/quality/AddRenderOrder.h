#pragma once
// Offsets the sorting order of every renderer under a node from the orders they had when the
// component was made; writes do not accumulate. Renderers destroyed since are skipped.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Renderer.h"

namespace stalwyn::rendering {

class AddRenderOrder : public engine::Component {
public:
    AddRenderOrder() : Component("AddRenderOrder") {}

    /// Each recorded renderer's order becomes its recorded order + value.
    void setAddValue(int value);
    /// The value last written (0 before any).
    int AddValue() const { return addValue_; }
    /// The node's component (added when missing) gets the value.
    static void AddOrder(const std::shared_ptr<engine::Node>& node, int value);

    const std::vector<std::weak_ptr<render::Renderer>>& renderers() const { return _renderers; }
    const std::vector<int>& baseOrderList() const { return baseOrderList_; }

protected:
    void Awake() override;

private:
    std::vector<std::weak_ptr<render::Renderer>> _renderers;
    std::vector<int> baseOrderList_;
    int addValue_ = 0;
};

void RegisterAddRenderOrderType();

}  // namespace stalwyn::rendering
