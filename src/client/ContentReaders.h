#pragma once
// Reading content as the client reads it, without running the client: the packer checks every
// asset of a package with the readers the client's loads use, so a package never carries a file
// the client would refuse.
#include <cstdint>
#include <span>

#include "platform/pkg/manifest/PackageManifest.h"

namespace stalwyn {

/// Registers the client's types (every module's and library's) and installs what the modules'
/// Init installs for their readers (sequence track kinds, asset decoders). Idempotent. Nothing
/// undoes it: a program that calls it reads content and ends.
void InstallContentReaders();

/// Reads `bytes` as the client reads an asset of `asset`'s kind; throws a message naming the
/// asset, the place in it and the reason when the client would refuse it. Assets it names on
/// object fields are looked up in the package PackageBuilder is building.
void CheckContent(const pkg::AssetEntry& asset, std::span<const uint8_t> bytes);

}  // namespace stalwyn
