#pragma once
// Marker component on templates; it carries no data and does nothing.
#include "platform/engine/Component.h"

namespace stalwyn {

class MaldoTemplateProcessor : public engine::Component {
public:
    MaldoTemplateProcessor() : Component("MaldoTemplateProcessor") {}
};

}  // namespace stalwyn
