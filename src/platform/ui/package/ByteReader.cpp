/*
 * Reads and writes the binary primitives of UI packages. The reader keeps a position relative to
 * its own window of a shared byte buffer, and the multi-byte reads, skips and slices pass one
 * bounds check before they touch data. The writer only appends, so block offsets and lengths that
 * aren't known yet are written as zeros and patched in place later. String references go through a
 * table that must be shared by the writers whose output is combined.
 */
#include "platform/ui/package/ByteReader.h"

#include <bit>
#include <cstring>

namespace stalwyn::ui {

ByteReader::ByteReader(Bytes bytes, size_t offset, size_t length, Strings strings)
    : bytes_(std::move(bytes)), strings_(std::move(strings)), offset_(offset), length_(length) {
    const size_t size = bytes_ ? bytes_->size() : 0;
    // Written as a subtraction after the first test, because offset + length could wrap around for
    // huge values.
    if (offset > size || length > size - offset) throw PackageFormatError("data range outside the package");
}

void ByteReader::setPosition(size_t pos) {
    if (pos > length_) throw PackageFormatError("seek past the end of the data");
    pos_ = pos;
}

void ByteReader::Need(size_t count) const {
    // pos_ never exceeds length_, so the subtraction can't wrap; with length 10 and position 8, a
    // count of 2 passes and 3 throws.
    if (count > length_ - pos_) throw PackageFormatError("read past the end of the data");
}

bool ByteReader::Seek(size_t tablePos, int index) {
    if (index < 0) return false;
    const size_t saved = pos_;
    setPosition(tablePos);
    const uint8_t count = ReadByte();
    if (index >= count) {
        pos_ = saved;
        return false;
    }
    // Offsets follow the count byte, so index 2 is read at tablePos + 1 + 8.
    Skip(static_cast<size_t>(index) * 4);
    const uint32_t offset = ReadUint();
    if (offset == 0) {
        pos_ = saved;
        return false;
    }
    // setPosition has already proved tablePos <= length_. An offset equal to the remaining length
    // is accepted and leaves the reader at the end.
    if (offset > length_ - tablePos) throw PackageFormatError("block offset outside the data");
    pos_ = tablePos + offset;
    return true;
}

uint8_t ByteReader::ReadByte() {
    Need(1);
    return (*bytes_)[offset_ + pos_++];
}

uint16_t ByteReader::ReadUshort() {
    Need(2);
    const uint8_t* p = bytes_->data() + offset_ + pos_;
    pos_ += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::ReadUint() {
    Need(4);
    const uint8_t* p = bytes_->data() + offset_ + pos_;
    pos_ += 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

float ByteReader::ReadFloat() {
    return std::bit_cast<float>(ReadUint());
}

const std::string* ByteReader::ReadS() {
    // Static, so that the returned pointer stays valid after the call; other results point into
    // the string table and live as long as it does.
    static const std::string empty;
    const uint16_t index = ReadUshort();
    if (index == kStringNone) return nullptr;
    if (index == kStringEmpty) return &empty;
    if (!strings_ || index >= strings_->size()) throw PackageFormatError("string reference outside the string table");
    return &(*strings_)[index];
}

std::string ByteReader::ReadText() {
    const std::string* s = ReadS();
    return s ? *s : std::string();
}

void ByteReader::Skip(size_t count) {
    Need(count);
    pos_ += count;
}

ByteReader ByteReader::Slice(size_t count) {
    Need(count);
    // The new reader counts positions from 0 at the current byte, so offset tables inside the
    // slice work with slice positions.
    ByteReader r(bytes_, offset_ + pos_, count, strings_);
    pos_ += count;
    return r;
}

// --- writer ------------------------------------------------------------------------------------

ByteWriter::ByteWriter(std::shared_ptr<StringTable> strings) : strings_(std::move(strings)) {}

void ByteWriter::WriteUshort(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::WriteUint(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::WriteFloat(float v) {
    WriteUint(std::bit_cast<uint32_t>(v));
}

void ByteWriter::WriteS(const std::string& s) {
    if (s.empty()) {
        WriteUshort(kStringEmpty);
        return;
    }
    WriteUshort(strings_->Intern(s));
}

uint16_t StringTable::Intern(const std::string& s) {
    if (auto it = index.find(s); it != index.end()) return it->second;
    // The limit keeps real indices below the two reserved reference values.
    if (list.size() >= kMaxStrings) throw PackageFormatError("too many distinct strings for one package");
    const auto ref = static_cast<uint16_t>(list.size());
    list.push_back(s);
    index.emplace(s, ref);
    return ref;
}

size_t ByteWriter::BeginBlocks(int count) {
    const size_t at = position();
    WriteByte(static_cast<uint8_t>(count));
    // A zero offset means absent, so a block that is never marked needs no further work.
    for (int i = 0; i < count; ++i) WriteUint(0);
    return at;
}

void ByteWriter::MarkBlock(size_t tablePos, int index) {
    // For a table at 10 and a current position of 50, block 1 stores 40 at byte 15.
    PutUintAt(tablePos + 1 + static_cast<size_t>(index) * 4, static_cast<uint32_t>(position() - tablePos));
}

size_t ByteWriter::BeginLength16() {
    const size_t at = position();
    WriteUshort(0);
    return at;
}

void ByteWriter::EndLength16(size_t at) {
    // The length excludes its own two bytes: a field at 20 with the writer now at 52 stores 30.
    const size_t length = position() - at - 2;
    if (length > 0xFFFF) throw PackageFormatError("object data longer than 65535 bytes");
    PutUshortAt(at, static_cast<uint16_t>(length));
}

size_t ByteWriter::BeginLength32() {
    const size_t at = position();
    WriteUint(0);
    return at;
}

void ByteWriter::EndLength32(size_t at) {
    PutUintAt(at, static_cast<uint32_t>(position() - at - 4));
}

void ByteWriter::PutUshortAt(size_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
}

void ByteWriter::PutUintAt(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace stalwyn::ui
