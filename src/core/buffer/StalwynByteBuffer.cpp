#include "core/buffer/StalwynByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace stalwyn {

namespace {

constexpr int64_t kGrowStep = 1024;
constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();

int32_t VarintSize(uint32_t v) {
    if (v < (1u << 7)) return 1;
    if (v < (1u << 14)) return 2;
    if (v < (1u << 21)) return 3;
    if (v < (1u << 28)) return 4;
    return 5;
}

int32_t EncodeVarint(uint32_t v, uint8_t out[5]) {
    int32_t n = 0;
    while (v >= 0x80) {
        out[n++] = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
    }
    out[n++] = static_cast<uint8_t>(v);
    return n;
}

uint32_t ZigZagEncode(int32_t v) {
    return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}

int32_t ZigZagDecode(uint32_t v) {
    return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1u)));
}

std::shared_ptr<StalwynByteBuffer::Bytes> NewArray(int64_t size) {
    if (size > kMaxCapacity) throw ByteBufferException::SizeLimitExceeded();
    return std::make_shared<StalwynByteBuffer::Bytes>(static_cast<size_t>(size));
}

void CopyBytes(uint8_t* to, const uint8_t* from, int64_t n) {
    if (n > 0) std::memmove(to, from, static_cast<size_t>(n));
}

// Ill-formed input becomes one U+FFFD per maximal subpart (the Unicode recommendation): a lead
// byte and the continuation bytes that were still valid for it are replaced together, and
// decoding resumes at the first byte that broke the sequence.
std::string DecodeUtf8(const uint8_t* p, size_t n) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        const uint8_t lead = p[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        int need = 0;
        uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            out.append(kReplacement, 3);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            const uint8_t min = k == 0 ? lo : 0x80;
            const uint8_t max = k == 0 ? hi : 0xBF;
            if (j >= n || p[j] < min || p[j] > max) {
                ok = false;
                break;
            }
        }
        if (ok) {
            out.append(reinterpret_cast<const char*>(p + i), j - i);
        } else {
            out.append(kReplacement, 3);
        }
        i = j;
    }
    return out;
}

}  // namespace

StalwynByteBuffer::StalwynByteBuffer(int32_t size, int32_t cheapPrepend) {
    if (size < 0 || cheapPrepend < 0) throw ByteBufferException::NegativeSize();
    buffer = NewArray(int64_t(size) + cheapPrepend);
    kCheapPrepend = readIndex = writeIndex = cheapPrepend;
}

StalwynByteBuffer::StalwynByteBuffer(std::shared_ptr<Bytes> bytes)
    : kCheapPrepend(0), buffer(std::move(bytes)), readIndex(0), writeIndex(0) {
    if (!buffer) buffer = std::make_shared<Bytes>();
    if (int64_t(buffer->size()) > kMaxCapacity) throw ByteBufferException::SizeLimitExceeded();
    writeIndex = static_cast<int32_t>(buffer->size());
}

StalwynByteBuffer::StalwynByteBuffer(StalwynByteBuffer&& other) noexcept
    : kCheapPrepend(other.kCheapPrepend),
      buffer(std::move(other.buffer)),
      readIndex(other.readIndex),
      writeIndex(other.writeIndex) {
    other.buffer = std::make_shared<Bytes>();
    other.kCheapPrepend = other.readIndex = other.writeIndex = 0;
}

StalwynByteBuffer& StalwynByteBuffer::operator=(StalwynByteBuffer&& other) noexcept {
    if (this != &other) {
        kCheapPrepend = other.kCheapPrepend;
        buffer = std::move(other.buffer);
        readIndex = other.readIndex;
        writeIndex = other.writeIndex;
        other.buffer = std::make_shared<Bytes>();
        other.kCheapPrepend = other.readIndex = other.writeIndex = 0;
    }
    return *this;
}

// --- index and space ---------------------------------------------------------------------------

bool StalwynByteBuffer::TailSpace(int32_t n) {
    if (n < 0) throw ByteBufferException::NegativeSize();
    const int64_t capacity = Capacity();
    if (capacity >= int64_t(writeIndex) + n) return true;
    const int64_t length = Length();
    if (capacity - kCheapPrepend - length < n) {
        int64_t grown = capacity + (int64_t(n) / kGrowStep + 1) * kGrowStep;
        // After a prepend the unread bytes reach into the head room, so the plain step can fall
        // short of mark + unread + n; add whole steps until the request fits.
        const int64_t needed = int64_t(kCheapPrepend) + length + n;
        if (grown < needed) grown = capacity + ((needed - capacity) / kGrowStep + 1) * kGrowStep;
        auto array = NewArray(grown);
        CopyBytes(array->data() + kCheapPrepend, buffer->data() + readIndex, length);
        buffer = std::move(array);
    } else {
        CopyBytes(buffer->data() + kCheapPrepend, buffer->data() + readIndex, length);
    }
    readIndex = kCheapPrepend;
    writeIndex = kCheapPrepend + static_cast<int32_t>(length);
    return true;
}

bool StalwynByteBuffer::HeadSpace(int32_t n) {
    if (n < 0) throw ByteBufferException::NegativeSize();
    if (readIndex >= n) return true;
    const int64_t m = std::max(n, kCheapPrepend);
    const int64_t capacity = Capacity();
    const int64_t length = Length();
    if (capacity - length >= m) {
        CopyBytes(buffer->data() + m, buffer->data() + readIndex, length);
    } else {
        auto array = NewArray(capacity + (m / kGrowStep) * kGrowStep + kGrowStep);
        CopyBytes(array->data() + m, buffer->data() + readIndex, length);
        buffer = std::move(array);
    }
    readIndex = static_cast<int32_t>(m);
    writeIndex = static_cast<int32_t>(m + length);
    return true;
}

void StalwynByteBuffer::MoveReadIndex(int32_t k) {
    if (k > 0 && k > Length()) throw ByteBufferException::IndexExceeded();
    if (k < 0 && int64_t(readIndex) + k < 0) throw ByteBufferException::NegativeSize();
    readIndex += k;
    if (readIndex == writeIndex) readIndex = writeIndex = kCheapPrepend;
}

void StalwynByteBuffer::MoveWriteIndex(int32_t k) {
    if (k > 0 && int64_t(writeIndex) + k > Capacity()) throw ByteBufferException::IndexExceeded();
    if (k < 0 && int64_t(writeIndex) + k < readIndex) throw ByteBufferException::NegativeSize();
    writeIndex += k;
}

// --- reads -------------------------------------------------------------------------------------

void StalwynByteBuffer::RequireUnread(int64_t n) const {
    if (Length() < n) throw ByteBufferException::TruncatedMessage();
}

uint8_t StalwynByteBuffer::ReadByte() {
    RequireUnread(1);
    const uint8_t b = (*buffer)[readIndex];
    MoveReadIndex(1);
    return b;
}

uint16_t StalwynByteBuffer::ReadUInt16() {
    RequireUnread(2);
    const uint8_t* p = buffer->data() + readIndex;
    const auto v = static_cast<uint16_t>((p[0] << 8) | p[1]);
    MoveReadIndex(2);
    return v;
}

int16_t StalwynByteBuffer::ReadInt16() {
    return static_cast<int16_t>(ReadUInt16());
}

uint32_t StalwynByteBuffer::ReadUInt32() {
    RequireUnread(4);
    const uint8_t* p = buffer->data() + readIndex;
    const uint32_t v =
        (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    MoveReadIndex(4);
    return v;
}

int32_t StalwynByteBuffer::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}

uint64_t StalwynByteBuffer::ReadUInt64() {
    RequireUnread(8);
    const uint8_t* p = buffer->data() + readIndex;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    MoveReadIndex(8);
    return v;
}

int64_t StalwynByteBuffer::ReadInt64() {
    return static_cast<int64_t>(ReadUInt64());
}

void StalwynByteBuffer::ThrowMalformedVarint() {
    throw ByteBufferException::MalformedVarint();
}

void StalwynByteBuffer::ThrowTruncatedMessage() {
    throw ByteBufferException::TruncatedMessage();
}

void StalwynByteBuffer::ReadCompactUInt32s(std::span<uint32_t> values) {
    const uint8_t* const begin = buffer->data() + readIndex;
    const uint8_t* const end = buffer->data() + writeIndex;
    const uint8_t* p = begin;
    size_t i = 0;
    // While 5 bytes are left no varint can run past the end.
    if (end - p >= 5) {
        const uint8_t* const last = end - 5;
        uint32_t* out = values.data();
        uint32_t* const outEnd = out + values.size();
        while (out != outEnd && p <= last) {
            const uint32_t first = *p;
            if (first < 0x80) {
                *out++ = first;
                ++p;
                continue;
            }
            int32_t count = 0;
            *out++ = DecodeVarint5(p, count);
            p += count;
        }
        i = static_cast<size_t>(out - values.data());
    }
    // The last few bytes: the checks of TryReadCompactUInt32, nothing consumed until the end.
    for (; i < values.size(); ++i) {
        uint32_t value = 0;
        int32_t count = 0;
        for (;;) {
            if (p + count == end) throw ByteBufferException::TruncatedMessage();
            const uint8_t b = p[count];
            if (count == 4) {
                if (b > 15) ThrowMalformedVarint();
                value |= uint32_t(b) << 28;
                ++count;
                break;
            }
            value |= uint32_t(b & 0x7F) << (7 * count);
            ++count;
            if ((b & 0x80) == 0) break;
        }
        values[i] = value;
        p += count;
    }
    if (p != begin) MoveReadIndex(static_cast<int32_t>(p - begin));
}

std::string StalwynByteBuffer::ReadString(int32_t length) {
    if (length < 0) throw ByteBufferException::NegativeSize();
    if (length == 0) return {};
    RequireUnread(length);
    std::string text = DecodeUtf8(buffer->data() + readIndex, static_cast<size_t>(length));
    MoveReadIndex(length);
    return text;
}

StalwynByteBuffer StalwynByteBuffer::ReadByteBuffer(int32_t size, int32_t cheapPrepend) {
    if (size < 0 || cheapPrepend < 0) throw ByteBufferException::NegativeSize();
    RequireUnread(size);
    StalwynByteBuffer copy(size, cheapPrepend);
    CopyBytes(copy.buffer->data() + copy.writeIndex, buffer->data() + readIndex, size);
    copy.MoveWriteIndex(size);
    MoveReadIndex(size);
    return copy;
}

// --- peeking and length readers ----------------------------------------------------------------

uint32_t StalwynByteBuffer::TryReadCompactUInt32(int32_t& byteCount, int32_t offset) {
    if (offset < 0) throw ByteBufferException::NegativeSize();
    const int64_t unread = Length();
    const uint8_t* p = buffer->data() + readIndex;
    uint32_t value = 0;
    for (int64_t i = 1; i <= 4; ++i) {
        if (unread < offset + i) throw ByteBufferException::TruncatedMessage();
        const uint8_t b = p[offset + i - 1];
        value |= uint32_t(b & 0x7F) << (7 * (i - 1));
        if ((b & 0x80) == 0) {
            byteCount = static_cast<int32_t>(i);
            return value;
        }
    }
    if (unread < int64_t(offset) + 5) throw ByteBufferException::TruncatedMessage();
    const uint8_t last = p[int64_t(offset) + 4];
    if (last > 15) throw ByteBufferException::MalformedVarint();
    value |= uint32_t(last) << 28;
    byteCount = 5;
    return value;
}

int32_t StalwynByteBuffer::TryReadCompactInt32(int32_t& byteCount) {
    return ZigZagDecode(TryReadCompactUInt32(byteCount, 0));
}

uint32_t StalwynByteBuffer::TryReadUncompact_Uint32(int32_t& byteCount, int32_t offset) {
    if (offset < 0) throw ByteBufferException::NegativeSize();
    RequireUnread(int64_t(offset) + 1);
    uint32_t value = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const uint8_t b = ReadByte();
        value |= uint32_t(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            byteCount = i + 1;
            return value;
        }
    }
    const uint8_t last = ReadByte();
    if (last & 0x80) throw ByteBufferException::TruncatedMessage();
    value |= uint32_t(last & 0x0F) << 28;
    byteCount = 5;
    return value;
}

// --- writes ------------------------------------------------------------------------------------

void StalwynByteBuffer::WriteRaw(const uint8_t* bytes, int64_t n) {
    if (n <= 0) return;
    if (int64_t(Capacity()) - writeIndex >= n) {
        std::memcpy(buffer->data() + writeIndex, bytes, static_cast<size_t>(n));
        writeIndex += static_cast<int32_t>(n);
        return;
    }
    if (n > kMaxCapacity) throw ByteBufferException::SizeLimitExceeded();
    const auto count = static_cast<int32_t>(n);
    TailSpace(count);
    CopyBytes(buffer->data() + writeIndex, bytes, n);
    MoveWriteIndex(count);
}

void StalwynByteBuffer::WriteByte(uint8_t b) {
    WriteRaw(&b, 1);
}

void StalwynByteBuffer::WriteUInt16(uint16_t v) {
    const uint8_t bytes[2] = {uint8_t(v), uint8_t(v >> 8)};
    WriteRaw(bytes, 2);
}

void StalwynByteBuffer::WriteInt16(int16_t v) {
    WriteUInt16(static_cast<uint16_t>(v));
}

void StalwynByteBuffer::WriteUInt32(uint32_t v) {
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    WriteRaw(bytes, 4);
}

void StalwynByteBuffer::WriteUInt32B(uint32_t v) {
    const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    WriteRaw(bytes, 4);
}

void StalwynByteBuffer::WriteInt32(int32_t v) {
    WriteUInt32B(static_cast<uint32_t>(v));
}

void StalwynByteBuffer::WriteUInt64(uint64_t v) {
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(v >> (56 - 8 * i));
    WriteRaw(bytes, 8);
}

void StalwynByteBuffer::WriteInt64(int64_t v) {
    WriteUInt64(static_cast<uint64_t>(v));
}

void StalwynByteBuffer::WriteCompactUInt32(uint32_t v) {
    if (int64_t(Capacity()) - writeIndex >= 5) {
        writeIndex += EncodeVarint(v, buffer->data() + writeIndex);
        return;
    }
    WriteCompactUInt32MakingRoom(v);
}

void StalwynByteBuffer::WriteCompactUInt32MakingRoom(uint32_t v) {
    uint8_t bytes[5];
    const int32_t n = EncodeVarint(v, bytes);
    // Room is made byte by byte, so the buffer compacts or grows exactly where a byte-wise
    // writer would.
    for (int32_t i = 0; i < n; ++i) WriteRaw(&bytes[i], 1);
}

void StalwynByteBuffer::WriteCompactInt32(int32_t v) {
    WriteCompactUInt32(ZigZagEncode(v));
}

void StalwynByteBuffer::WriteString(std::string_view text) {
    WriteRaw(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int64_t>(text.size()));
}

void StalwynByteBuffer::WriteBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    const uint8_t* begin = buffer->data();
    const uint8_t* end = begin + buffer->size();
    const std::less<const uint8_t*> before;
    if (!before(bytes.data(), begin) && before(bytes.data(), end)) {
        // The source lies in our own array, which making room may move or replace.
        const Bytes copy(bytes.begin(), bytes.end());
        WriteRaw(copy.data(), static_cast<int64_t>(copy.size()));
        return;
    }
    WriteRaw(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void StalwynByteBuffer::WriteByteBuffer(const StalwynByteBuffer& other) {
    const int32_t n = other.Length();
    if (n == 0) return;
    const uint8_t* source = other.buffer->data() + other.readIndex;
    if (other.buffer == buffer) {
        // Same array (this buffer itself, or another view of it): compaction would move the
        // source bytes under us.
        const Bytes copy(source, source + n);
        WriteRaw(copy.data(), n);
        return;
    }
    WriteRaw(source, n);
}

void StalwynByteBuffer::PrependCompactUInt32(uint32_t v) {
    uint8_t bytes[5];
    const int32_t n = EncodeVarint(v, bytes);
    HeadSpace(VarintSize(v));
    readIndex -= n;
    std::memcpy(buffer->data() + readIndex, bytes, static_cast<size_t>(n));
}

void StalwynByteBuffer::PrependCompactInt32(int32_t v) {
    PrependCompactUInt32(ZigZagEncode(v));
}

}  // namespace stalwyn
