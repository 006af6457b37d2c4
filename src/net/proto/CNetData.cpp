/*
 * Moves integers and texts between a caller-owned buffer and the record codecs, one field after
 * another. Prepare binds the buffer and start position, and each add or del then advances the
 * shared position. The public integer operations reduce to four byte-order helpers, and texts add
 * a count in front of their bytes. Bounds are tested before the bytes are touched, which lets
 * codecs stop at the first -1.
 */
#include "net/proto/CNetData.h"

#include <cstring>

void CNetData::Prepare(std::uint8_t* buffer, int capacity, int position) {
    buffer_ = buffer;
    capacity_ = capacity;
    position_ = position;
}

bool CNetData::fits(std::size_t size) const {
    // The position tests come first so that the difference cannot be negative when converted to an
    // unsigned size. With capacity 10 and position 7, a size of 3 fits and 4 does not.
    return buffer_ != nullptr && position_ >= 0 && position_ <= capacity_ &&
           size <= std::size_t(capacity_ - position_);
}

int CNetData::addBigEndian(std::uint32_t value, int size) {
    if (!fits(std::size_t(size))) return -1;
    // Highest byte first: 0x1234 with size 2 is written as 0x12, then 0x34.
    for (int i = size - 1; i >= 0; --i) {
        buffer_[position_++] = std::uint8_t(value >> (8 * i));
    }
    return position_;
}

int CNetData::delBigEndian(std::uint32_t& value, int size) {
    if (!fits(std::size_t(size))) return -1;
    std::uint32_t result = 0;
    for (int i = 0; i < size; ++i) result = (result << 8) | buffer_[position_++];
    // Assigned only after the full read, so a failed read leaves the caller's value unchanged.
    value = result;
    return position_;
}

int CNetData::addLittleEndian32(std::uint32_t value) {
    if (!fits(4)) return -1;
    for (int i = 0; i < 4; ++i) buffer_[position_++] = std::uint8_t(value >> (8 * i));
    return position_;
}

int CNetData::delLittleEndian32(std::uint32_t& value) {
    if (!fits(4)) return -1;
    std::uint32_t result = 0;
    // The cast before the shift keeps a high byte out of the sign bit of a promoted int.
    for (int i = 0; i < 4; ++i) result |= std::uint32_t(buffer_[position_++]) << (8 * i);
    value = result;
    return position_;
}

int CNetData::AddByte(std::uint8_t value) { return addBigEndian(value, 1); }

int CNetData::DelByte(std::uint8_t& value) { return delNarrow(value, 1); }

int CNetData::AddChar(std::int8_t value) { return addBigEndian(std::uint8_t(value), 1); }

// The narrowing restores the sign: the byte 0xFF is read as 255 and becomes -1.
int CNetData::DelChar(std::int8_t& value) { return delNarrow(value, 1); }

int CNetData::AddWord(std::uint16_t value) { return addBigEndian(value, 2); }

int CNetData::DelWord(std::uint16_t& value) { return delNarrow(value, 2); }

int CNetData::AddShort(std::int16_t value) { return addBigEndian(std::uint16_t(value), 2); }

int CNetData::DelShort(std::int16_t& value) { return delNarrow(value, 2); }

int CNetData::AddDword(std::uint32_t value) { return addBigEndian(value, 4); }

int CNetData::DelDword(std::uint32_t& value) { return delBigEndian(value, 4); }

int CNetData::AddInt(std::int32_t value) { return addBigEndian(std::uint32_t(value), 4); }

int CNetData::DelInt(std::int32_t& value) { return delNarrow(value, 4); }

int CNetData::AddInt64(std::int32_t value) { return addLittleEndian32(std::uint32_t(value)); }

int CNetData::DelInt64(std::int32_t& value) {
    std::uint32_t raw;
    if (delLittleEndian32(raw) < 0) return -1;
    value = std::int32_t(raw);
    return position_;
}

int CNetData::AddDInt64(std::uint32_t value) { return addLittleEndian32(value); }

int CNetData::DelDInt64(std::uint32_t& value) { return delLittleEndian32(value); }

int CNetData::addBytes(const char* text, std::uint32_t length, std::uint32_t limit) {
    if (length >= limit) return -1;
    // Count and text are tested together, so a text that does not fit leaves no lone count behind.
    if (!fits(4 + std::size_t(length))) return -1;
    addBigEndian(length, 4);
    if (length > 0) std::memcpy(buffer_ + position_, text, length);
    position_ += int(length);
    return position_;
}

int CNetData::AddString(const std::string& text, std::uint32_t limit) {
    // Compared at full width, before the size is narrowed to 32 bits, where a huge size could wrap
    // to a small one.
    if (text.size() >= limit) return -1;
    return addBytes(text.data(), std::uint32_t(text.size()), limit);
}

int CNetData::AddString(const char* text, std::size_t size, std::uint32_t limit) {
    if (text == nullptr || size == 0) return -1;
    // An 8-byte array without a zero yields 7 bytes, as the last one is never looked at. Size 0
    // was refused above because size - 1 would wrap.
    const std::size_t length = Strnlen(text, size - 1);
    if (length >= limit) return -1;
    return addBytes(text, std::uint32_t(length), limit);
}

// The wide signed result keeps -1 apart from the counts. With a limit of 32, counts 0 to 31 pass,
// provided that many bytes are left in the packet.
long long CNetData::delTextCount(std::uint32_t limit) {
    std::uint32_t count;
    if (delBigEndian(count, 4) < 0) return -1;
    // The top bit is rejected before any arithmetic with the count.
    if (count & 0x80000000u) return -1;
    if (count >= limit) return -1;
    if (!fits(count)) return -1;
    return count;
}

int CNetData::DelString(std::string& text, std::uint32_t limit) {
    const long long count = delTextCount(limit);
    if (count < 0) return -1;
    text.assign(reinterpret_cast<const char*>(buffer_ + position_), std::size_t(count));
    position_ += int(count);
    return position_;
}

int CNetData::DelString(char* text, std::size_t size, std::uint32_t limit) {
    if (text == nullptr) return -1;
    const long long count = delTextCount(limit);
    // Equality fails too, because the terminating zero needs a place: a 16-byte array takes at
    // most 15 bytes of text.
    if (count < 0 || std::size_t(count) >= size) return -1;
    std::memcpy(text, buffer_ + position_, std::size_t(count));
    text[count] = '\0';
    position_ += int(count);
    return position_;
}

std::size_t CNetData::Strnlen(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\0') return i;
    }
    return n;
}
