#pragma once
// The UI package file: PackageData to bytes and back. Decoding reads every field of every block
// with bounds checks and throws PackageFormatError on the first fault, so a package either
// decodes whole or not at all. The layout is documented in docs/CONTENT.md ("UI packages").
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/package/ByteReader.h"
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

inline constexpr uint8_t kPackageMagic[4] = {'S', 'W', 'U', 'I'};
inline constexpr uint16_t kPackageFormatVersion = 1;

/// Blocks of the package file.
enum PackageBlock : int { kBlockStrings = 0, kBlockInfo = 1, kBlockItems = 2, kBlockVariables = 3, kPackageBlockCount = 4 };
/// Blocks of a component's data.
enum ComponentBlock : int {
    kComponentProps = 0,
    kComponentControllers = 1,
    kComponentDisplayList = 2,
    kComponentTransitions = 3,
    kComponentExtension = 4,
    kComponentBlockCount = 5,
};
/// Blocks of one object's data in a display list.
enum ObjectBlock : int {
    kObjectBase = 0,
    kObjectGear = 1,
    kObjectRelations = 2,
    kObjectReserved = 3,
    kObjectOverrides = 4,
    kObjectSetup = 5,
    kObjectText = 6,
    kObjectBlockCount = 7,
};

std::vector<uint8_t> EncodePackage(const PackageData& package);
std::vector<uint8_t> EncodeComponent(const ComponentData& component, ByteWriter& writer, uint16_t packageVersion);

/// A decoded package and, per component item (by item index), where its raw data lies in
/// `bytes`, for readers that scan it without building the component.
struct DecodedPackage {
    PackageData data;
    ByteReader::Bytes bytes;
    ByteReader::Strings strings;
    std::vector<std::pair<size_t, size_t>> componentRanges;  // (offset, length); (0, 0) for others
};

DecodedPackage DecodePackage(std::vector<uint8_t> bytes);
/// Decodes a component's data from its raw reader (positioned anywhere; the reader's position is
/// restored). Used by DecodePackage.
ComponentData DecodeComponent(ByteReader& raw, uint16_t packageVersion);
/// Reads one display-list child's data.
ObjectData DecodeObject(ByteReader& object, uint16_t packageVersion);

}  // namespace stalwyn::ui
