/*
 * Decodes numbers, colours and string references from a byte span while a cursor moves forward.
 * The multi-byte reads ask Need for room before they touch a byte, so a read that finds too few
 * leaves the cursor in place.
 */
#include "platform/ui/text/ObjectBuffer.h"

#include <bit>
#include <cstring>

namespace stalwyn::ui {

void ObjectBuffer::Need(size_t n) const {
    // The cursor never exceeds the size, so this subtraction cannot wrap, whereas adding a huge n
    // to the cursor could.
    if (n > bytes_.size() - pos_)
        throw ObjectBufferError("object data ends at byte " + std::to_string(bytes_.size()) + ", read of " +
                                std::to_string(n) + " at " + std::to_string(pos_));
}

void ObjectBuffer::Seek(size_t position) {
    // A position equal to the size is allowed and leaves nothing to read.
    if (position > bytes_.size()) throw ObjectBufferError("seek to " + std::to_string(position) + " past the object data");
    pos_ = position;
}

uint8_t ObjectBuffer::ReadByte() {
    Need(1);
    return bytes_[pos_++];
}

uint16_t ObjectBuffer::ReadUshort() {
    Need(2);
    const uint16_t v = uint16_t((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
    pos_ += 2;
    return v;
}

int16_t ObjectBuffer::ReadShort() { return int16_t(ReadUshort()); }

int32_t ObjectBuffer::ReadInt() {
    Need(4);
    const uint32_t v = (uint32_t(bytes_[pos_]) << 24) | (uint32_t(bytes_[pos_ + 1]) << 16) |
                       (uint32_t(bytes_[pos_ + 2]) << 8) | uint32_t(bytes_[pos_ + 3]);
    pos_ += 4;
    return int32_t(v);
}

// Reinterprets the bits without converting the number: 0x3F800000 reads as 1.0.
float ObjectBuffer::ReadFloat() { return std::bit_cast<float>(ReadInt()); }

Color ObjectBuffer::ReadColor() {
    Need(4);
    Color c{bytes_[pos_] / 255.0f, bytes_[pos_ + 1] / 255.0f, bytes_[pos_ + 2] / 255.0f, bytes_[pos_ + 3] / 255.0f};
    pos_ += 4;
    return c;
}

std::optional<std::string> ObjectBuffer::ReadS() {
    const uint16_t index = ReadUshort();
    // The two reserved references are resolved before the table is consulted, so they work without
    // one; any other reference then throws.
    if (index == kNullString) return std::nullopt;
    if (index == kEmptyString) return std::string();
    auto s = strings_ ? strings_->GetString(index) : std::nullopt;
    if (!s) throw ObjectBufferError("string reference " + std::to_string(index) + " outside the string table");
    return std::string(*s);
}

}  // namespace stalwyn::ui
