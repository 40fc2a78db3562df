#pragma once
// A bounds-checked reader over the bytes of one object in a UI package, with string references
// into the package's string table. Numbers are big-endian. A read past the end throws
// ObjectBufferError, so a truncated or corrupt package never reads outside its bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

class ObjectBufferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The package's string table as the object reader sees it.
class IStringTable {
public:
    virtual ~IStringTable() = default;
    /// The string at `index`; nullopt for an index outside the table.
    virtual std::optional<std::string_view> GetString(uint16_t index) const = 0;
};

class ObjectBuffer {
public:
    /// String references: 65534 is "no string", 65533 the empty string.
    static constexpr uint16_t kNullString = 65534;
    static constexpr uint16_t kEmptyString = 65533;

    ObjectBuffer(std::span<const uint8_t> bytes, const IStringTable* strings, int version = 0)
        : version(version), bytes_(bytes), strings_(strings) {}

    size_t position() const { return pos_; }
    void Seek(size_t position);
    size_t remaining() const { return bytes_.size() - pos_; }

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    int16_t ReadShort();
    uint16_t ReadUshort();
    int32_t ReadInt();
    float ReadFloat();
    /// Four bytes R, G, B, A.
    Color ReadColor();
    /// A 2-byte string reference; nullopt for "no string". A reference outside the table throws.
    std::optional<std::string> ReadS();

    /// The package format version the object comes from.
    int version;

private:
    void Need(size_t n) const;
    std::span<const uint8_t> bytes_;
    const IStringTable* strings_;
    size_t pos_ = 0;
};

}  // namespace stalwyn::ui
