#pragma once
// Bounds-checked reading of UI package bytes: little-endian numbers, 2-byte string references
// into the package's string table, and blocks behind an offset table. Every read past the end,
// every seek outside the data and every reference outside the string table throws
// PackageFormatError.
//
// An offset table is a one-byte block count followed by one 4-byte offset per block, relative to
// the table's own position; offset 0 marks an absent block.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace stalwyn::ui {

class PackageFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// String references: an index into the table, or one of these.
inline constexpr uint16_t kStringNone = 0xFFFF;
inline constexpr uint16_t kStringEmpty = 0xFFFE;
inline constexpr uint16_t kMaxStrings = 0xFFFD;

class ByteReader {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    using Strings = std::shared_ptr<const std::vector<std::string>>;

    ByteReader() = default;
    /// Reads [offset, offset + length) of `bytes`; the range must lie inside.
    ByteReader(Bytes bytes, size_t offset, size_t length, Strings strings = nullptr);

    size_t position() const { return pos_; }
    void setPosition(size_t pos);
    size_t length() const { return length_; }
    size_t remaining() const { return length_ - pos_; }
    void setStrings(Strings strings) { strings_ = std::move(strings); }
    const Strings& strings() const { return strings_; }

    /// Moves to block `index` of the offset table at `tablePos`; false (position unchanged) when
    /// the table has fewer blocks or the block is absent.
    bool Seek(size_t tablePos, int index);

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    int16_t ReadShort() { return static_cast<int16_t>(ReadUshort()); }
    uint16_t ReadUshort();
    int32_t ReadInt() { return static_cast<int32_t>(ReadUint()); }
    uint32_t ReadUint();
    float ReadFloat();
    uint32_t ReadColor() { return ReadUint(); }
    /// A string reference: null for none.
    const std::string* ReadS();
    /// A string reference as text: empty for none.
    std::string ReadText();
    void Skip(size_t count);
    /// A reader over the next `count` bytes (sharing the data and strings); this one moves past
    /// them.
    ByteReader Slice(size_t count);

private:
    void Need(size_t count) const;

    Bytes bytes_;
    Strings strings_;
    size_t offset_ = 0;
    size_t length_ = 0;
    size_t pos_ = 0;
};

/// Writes what ByteReader reads; strings are interned into a table shared by every writer of one
/// package.
struct StringTable {
    std::vector<std::string> list;
    std::unordered_map<std::string, uint16_t> index;
    /// The reference of `s`, added when new.
    uint16_t Intern(const std::string& s);
};

class ByteWriter {
public:

    explicit ByteWriter(std::shared_ptr<StringTable> strings = std::make_shared<StringTable>());

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    size_t position() const { return bytes_.size(); }
    const std::shared_ptr<StringTable>& strings() const { return strings_; }

    void WriteByte(uint8_t v) { bytes_.push_back(v); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteShort(int16_t v) { WriteUshort(static_cast<uint16_t>(v)); }
    void WriteUshort(uint16_t v);
    void WriteInt(int32_t v) { WriteUint(static_cast<uint32_t>(v)); }
    void WriteUint(uint32_t v);
    void WriteFloat(float v);
    void WriteColor(uint32_t v) { WriteUint(v); }
    /// A string reference; an empty text is the empty reference.
    void WriteS(const std::string& s);
    void WriteNullS() { WriteUshort(kStringNone); }
    void WriteBytes(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    /// Writes an offset table of `count` absent blocks; returns its position.
    size_t BeginBlocks(int count);
    /// Block `index` of the table at `tablePos` starts here.
    void MarkBlock(size_t tablePos, int index);
    /// Reserves a 2-byte (or 4-byte) length to be filled by End.
    size_t BeginLength16();
    void EndLength16(size_t at);
    size_t BeginLength32();
    void EndLength32(size_t at);

private:
    void PutUshortAt(size_t at, uint16_t v);
    void PutUintAt(size_t at, uint32_t v);

    std::vector<uint8_t> bytes_;
    std::shared_ptr<StringTable> strings_;
};

}  // namespace stalwyn::ui
