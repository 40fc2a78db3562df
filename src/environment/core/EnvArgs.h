#pragma once
// The arguments of a weather request: a list of boxed values. Numbers are one kind: a whole
// number fills a float slot as well as a fractional one (scripts and configuration files give
// whole seconds as integers).
#include <string>
#include <variant>
#include <vector>

namespace stalwyn::environment {

using EnvArg = std::variant<std::monostate, bool, double, std::string>;
using EnvArgs = std::vector<EnvArg>;

/// The name of the kind an argument holds, for messages: "null", "bool", "float" or "string".
inline const char* EnvArgTypeName(const EnvArg& arg) {
    switch (arg.index()) {
        case 1:
            return "bool";
        case 2:
            return "float";
        case 3:
            return "string";
        default:
            return "null";
    }
}

}  // namespace stalwyn::environment
