#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The cursor with which every record codec writes and reads its fields. Positions count from the
// first header byte; `capacity` is the position no field may pass. Every operation returns the new
// position, or -1 when the field does not fit (then nothing is written or read).
class CNetData {
public:
    virtual ~CNetData() = default;

    void Prepare(std::uint8_t* buffer, int capacity, int position);
    void Reset() { position_ = 0; }
    std::uint8_t* GetData() const { return buffer_; }
    int GetDataLen() const { return position_; }
    int GetCapacity() const { return capacity_; }

    int AddByte(std::uint8_t value);
    int DelByte(std::uint8_t& value);
    int AddChar(std::int8_t value);
    int DelChar(std::int8_t& value);
    int AddWord(std::uint16_t value);
    int DelWord(std::uint16_t& value);
    int AddShort(std::int16_t value);
    int DelShort(std::int16_t& value);
    int AddDword(std::uint32_t value);
    int DelDword(std::uint32_t& value);
    int AddInt(std::int32_t value);
    int DelInt(std::int32_t& value);
    // The two "host32" forms: 4 bytes in the little-endian order of the devices, not swapped.
    int AddInt64(std::int32_t value);
    int DelInt64(std::int32_t& value);
    int AddDInt64(std::uint32_t value);
    int DelDInt64(std::uint32_t& value);

    // A text of at most limit - 1 bytes: a big-endian uint32 byte count, then the bytes.
    int AddString(const std::string& text, std::uint32_t limit);
    // The text ends at the first zero byte within the first size - 1 bytes of the array.
    int AddString(const char* text, std::size_t size, std::uint32_t limit);
    // A failed read may leave the position just past the count.
    int DelString(std::string& text, std::uint32_t limit);
    // Also fails when the text does not fit the array with its terminating zero.
    int DelString(char* text, std::size_t size, std::uint32_t limit);

    static std::size_t Strnlen(const char* text, std::size_t n);

private:
    bool fits(std::size_t size) const;
    int addBigEndian(std::uint32_t value, int size);
    int delBigEndian(std::uint32_t& value, int size);
    // A big-endian read of `size` bytes into a narrower or signed integer (two's complement).
    template <class T>
    int delNarrow(T& value, int size) {
        std::uint32_t raw;
        if (delBigEndian(raw, size) < 0) return -1;
        value = T(raw);
        return position_;
    }
    int addLittleEndian32(std::uint32_t value);
    int delLittleEndian32(std::uint32_t& value);
    int addBytes(const char* text, std::uint32_t length, std::uint32_t limit);
    // Reads and checks the count of a text; -1 when it is unusable.
    long long delTextCount(std::uint32_t limit);

    std::uint8_t* buffer_ = nullptr;
    int capacity_ = 0;
    int position_ = 0;
};
