#pragma once
// The readable source of a UI package: JSON describing its items (images, components with their
// controllers, children, transitions and texts), dependencies and variables. The packer turns it
// into a package file; tests build their fixtures with the same code. docs/CONTENT.md describes
// the keys.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

class PackageSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses a source text; throws PackageSourceError naming the offending key.
PackageData ParsePackageSource(const std::string& json);
/// Source text to package bytes.
std::vector<uint8_t> PackPackageSource(const std::string& json);

}  // namespace stalwyn::ui
