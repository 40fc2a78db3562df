/*
 * Keeps one program-wide table from exact class to environment kind; an unmarked class reads as
 * None.
 */
#include "environment/scene/EnvironmentAttributes.h"

#include <map>

namespace stalwyn::environment {

namespace {
// Built on first use, so it is ready even for marks declared while other globals are still being
// constructed.
std::map<std::type_index, EnvironmentType>& Marks() {
    static std::map<std::type_index, EnvironmentType> marks;
    return marks;
}
}  // namespace

void EnvironmentTypeAttribute::DeclareFor(const std::type_info& type, EnvironmentType kind) {
    Marks().emplace(std::type_index(type), kind);
}

EnvironmentType EnvironmentTypeAttribute::getTypeFlagByType(const std::type_info& type) {
    auto it = Marks().find(std::type_index(type));
    return it == Marks().end() ? EnvironmentType::None : it->second;
}

}  // namespace stalwyn::environment
