/*
 * Writes the console lines that trace a clip's exposed references, one when a reference is
 * collected and one when it is looked up.
 */
#include "sequences/skill/DTBaseClipAsset.h"

#include <string>

#include "platform/device/Console.h"

namespace stalwyn::skill_detail {

namespace {
std::string Describe(const engine::ExposedReference& value) {
    // Without an exposed name, the default path identifies the reference.
    return value.exposedName.empty() ? value.defaultPath : value.exposedName;
}
}  // namespace

void LogFoundReference(std::string_view field, const engine::ExposedReference& value) {
    engine::Console::Log("Found ExposedReference field: " + std::string(field) + " = " + Describe(value));
}

void LogResolveReference(std::string_view field, const engine::ExposedReference& value) {
    engine::Console::Log("Trying to resolve field: " + std::string(field) + ", found: " + Describe(value));
}

}  // namespace stalwyn::skill_detail
