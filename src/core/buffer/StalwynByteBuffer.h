#pragma once
// Growable byte buffer for building and parsing byte-level data: game-server protocol bodies and
// the file loggers' pending lines.
//
// One array holds head room, unread bytes [readIndex, writeIndex) and tail room. The head room
// lets a finished message get its length prepended without copying the body. Appends compact the
// unread bytes back to the head-room mark before they grow the array, and growth adds whole
// 1024-byte steps on top of the old capacity.
//
// The bytes parsed here come from game servers, so every read and every index move is checked
// against the array: a short input raises TruncatedMessage, a negative or oversized move or size
// raises NegativeSize or IndexExceeded, and no call touches memory outside the array. A failed call
// leaves the buffer as it was, except TryReadUncompact_Uint32, which keeps the bytes it consumed.
//
// Byte orders are part of the wire contract and deliberately mixed: all fixed-width reads are
// big-endian; WriteUInt16, WriteInt16 and WriteUInt32 write little-endian, the other fixed-width
// writes big-endian. Varints are base-128, lowest group first, at most 5 bytes, zigzag for the
// signed forms.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/buffer/ByteBufferException.h"

namespace stalwyn {

class StalwynByteBuffer {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr int32_t CHEAPPREPEND = 10;

    /// A new array of size + cheapPrepend bytes, with both indices at the head-room mark.
    StalwynByteBuffer(int32_t size, int32_t cheapPrepend);
    /// Wraps the caller's array without copying: every byte is unread and there is no head room.
    /// Writes through Buffer() are visible to the caller until the buffer has to grow.
    explicit StalwynByteBuffer(std::shared_ptr<Bytes> bytes);

    StalwynByteBuffer(const StalwynByteBuffer&) = delete;
    StalwynByteBuffer& operator=(const StalwynByteBuffer&) = delete;
    /// The moved-from buffer is left empty and usable.
    StalwynByteBuffer(StalwynByteBuffer&& other) noexcept;
    StalwynByteBuffer& operator=(StalwynByteBuffer&& other) noexcept;
    virtual ~StalwynByteBuffer() = default;
    /// Exchanges the contents of two buffers, allocating nothing.
    friend void swap(StalwynByteBuffer& a, StalwynByteBuffer& b) noexcept {
        std::swap(a.kCheapPrepend, b.kCheapPrepend);
        a.buffer.swap(b.buffer);
        std::swap(a.readIndex, b.readIndex);
        std::swap(a.writeIndex, b.writeIndex);
    }

    /// Unread byte count.
    int32_t Length() const { return writeIndex - readIndex; }
    int32_t Capacity() const { return static_cast<int32_t>(buffer->size()); }
    /// The storage itself (shared, not copied); replaced by a larger array when the buffer grows.
    const std::shared_ptr<Bytes>& Buffer() const { return buffer; }
    int32_t ReadIndex() const { return readIndex; }
    int32_t WriteIndex() const { return writeIndex; }

    // --- index and space -----------------------------------------------------------------------
    /// Makes room for n bytes behind the write index.
    bool TailSpace(int32_t n);
    /// Makes at least n bytes of head room in front of the read index.
    bool HeadSpace(int32_t n);
    /// Consumes k bytes (a negative k steps back over bytes already read). Emptying the buffer puts
    /// both indices back at the head-room mark.
    void MoveReadIndex(int32_t k);
    /// Commits k bytes the caller wrote into Buffer() at the write index (a negative k drops
    /// unread bytes from the end).
    void MoveWriteIndex(int32_t k);

    // --- reads (consume on success, nothing on failure) ---------------------------------------
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    int16_t ReadInt16();
    uint32_t ReadUInt32();
    int32_t ReadInt32();
    uint64_t ReadUInt64();
    int64_t ReadInt64();
    uint32_t ReadCompactUInt32() {
        // The common case first and alone: more than 5 unread bytes (so no varint can run past
        // them or take the last one, and one check serves the whole value) and a value below
        // 128. The index is read once and stored once. No call on the way (the throws leave
        // it): a loop of reads keeps the index, the end and the array in registers.
        const int32_t at = readIndex;
        // Indices are never negative, so writeIndex - 5 cannot overflow.
        const uint8_t* const data = buffer->data();
        if (at < writeIndex - 5) [[likely]] {
            const uint32_t first = data[static_cast<uint32_t>(at)];
            if (first < 0x80) [[likely]] {
                readIndex = at + 1;
                return first;
            }
            int32_t count = 0;
            const uint32_t v = DecodeVarint5(data + static_cast<uint32_t>(at), count);
            readIndex = at + count;
            return v;
        }
        int32_t count = 0;
        const int32_t end = writeIndex;
        const uint32_t v = DecodeVarintShort(data + static_cast<uint32_t>(at), end - at, count);
        // Emptying the buffer puts both indices back at the head-room mark.
        const int32_t next = at + count;
        if (next == end) {
            readIndex = writeIndex = kCheapPrepend;
        } else {
            readIndex = next;
        }
        return v;
    }
    int32_t ReadCompactInt32() {
        const uint32_t v = ReadCompactUInt32();
        return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1u)));
    }
    /// Reads values.size() varints in one go, as many ReadCompactUInt32 calls would. On a short
    /// or malformed input it raises what ReadCompactUInt32 would and consumes nothing (the
    /// values written so far are left in `values`).
    void ReadCompactUInt32s(std::span<uint32_t> values);
    /// UTF-8 text of exactly length bytes; ill-formed sequences decode to U+FFFD.
    std::string ReadString(int32_t length);
    /// A new (size, cheapPrepend) buffer holding a copy of the next size bytes.
    StalwynByteBuffer ReadByteBuffer(int32_t size, int32_t cheapPrepend);

    // --- peeking and length readers ------------------------------------------------------------
    /// Decodes the varint starting offset bytes after the read index without consuming it.
    uint32_t TryReadCompactUInt32(int32_t& byteCount, int32_t offset);
    /// The zigzag-decoded varint at the read index, without consuming it.
    int32_t TryReadCompactInt32(int32_t& byteCount);
    /// Reads and consumes a varint byte by byte from the read index (offset only raises the
    /// minimum unread length). Of a fifth byte only the low 4 bits count; bytes consumed before a
    /// failure stay consumed.
    uint32_t TryReadUncompact_Uint32(int32_t& byteCount, int32_t offset);

    // --- writes --------------------------------------------------------------------------------
    void WriteByte(uint8_t b);
    void WriteUInt16(uint16_t v);  // little-endian
    void WriteInt16(int16_t v);    // little-endian
    void WriteUInt32(uint32_t v);  // little-endian
    void WriteUInt32B(uint32_t v);
    void WriteInt32(int32_t v);
    void WriteUInt64(uint64_t v);
    void WriteInt64(int64_t v);
    void WriteCompactUInt32(uint32_t v);
    void WriteCompactInt32(int32_t v);
    /// The text's UTF-8 bytes: no length, no terminator, no byte-order mark.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes);
    /// Appends a copy of other's unread bytes; other is left unchanged.
    void WriteByteBuffer(const StalwynByteBuffer& other);
    /// Places the varint of v directly in front of the unread bytes.
    void PrependCompactUInt32(uint32_t v);
    void PrependCompactInt32(int32_t v);

protected:
    int32_t kCheapPrepend;
    std::shared_ptr<Bytes> buffer;
    int32_t readIndex;
    int32_t writeIndex;

private:
    void RequireUnread(int64_t n) const;
    // Decodes a varint from at least 5 readable bytes; gives the byte count through n.
    static uint32_t DecodeVarint5(const uint8_t* p, int32_t& n) {
        uint32_t value = p[0];
        if (value < 0x80) {
            n = 1;
            return value;
        }
        value &= 0x7F;
        for (int32_t i = 1; i < 4; ++i) {
            const uint32_t b = p[i];
            value |= (b & 0x7F) << (7 * i);
            if (b < 0x80) {
                n = i + 1;
                return value;
            }
        }
        if (p[4] > 15) ThrowMalformedVarint();
        n = 5;
        return value | (uint32_t(p[4]) << 28);
    }
    // Decodes a varint from the last `unread` (at most 5) bytes, checking each byte read: a
    // varint running past them is truncated, a fifth byte above 15 malformed.
    static uint32_t DecodeVarintShort(const uint8_t* p, int32_t unread, int32_t& n) {
        uint32_t value = 0;
        for (int32_t i = 0; i < 4; ++i) {
            if (i == unread) ThrowTruncatedMessage();
            const uint32_t b = p[i];
            value |= (b & 0x7F) << (7 * i);
            if (b < 0x80) {
                n = i + 1;
                return value;
            }
        }
        if (unread < 5) ThrowTruncatedMessage();
        if (p[4] > 15) ThrowMalformedVarint();
        n = 5;
        return value | (uint32_t(p[4]) << 28);
    }
    [[noreturn, gnu::noinline, gnu::cold]] static void ThrowMalformedVarint();
    [[noreturn, gnu::noinline, gnu::cold]] static void ThrowTruncatedMessage();
    // The slow half of the varint write, kept out of line so the common case stays small.
    [[gnu::noinline]] void WriteCompactUInt32MakingRoom(uint32_t v);
    void WriteRaw(const uint8_t* bytes, int64_t n);
};

}  // namespace stalwyn
