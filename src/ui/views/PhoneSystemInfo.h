#pragma once
// Shows the device and graphics report in the text widget beside it when it starts.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::ui {
class GTextField;
}

namespace stalwyn {

class PhoneSystemInfo : public engine::Component {
public:
    /// The text widget the report goes to.
    std::weak_ptr<ui::GTextField> text;

    /// Each label followed by the engine's value, in the report's order.
    static std::string BuildReport();

protected:
    void Start() override;
};

}  // namespace stalwyn
