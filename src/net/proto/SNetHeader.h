#pragma once

#include <cstdint>

// The 6 bytes in front of every packet: flag 0xA0, check byte, body length and message id, the
// last two big-endian.
struct SNetHeader {
    static constexpr int kSize = 6;
    static constexpr std::uint8_t kFlag = 0xA0;
    // The body length is 16 bits on the wire, so no packet is longer than this.
    static constexpr int kMaxPacketLength = kSize + 0xFFFF;

    std::uint8_t flag = 0;
    std::uint8_t check = 0;
    std::uint16_t bodyLength = 0;
    std::uint16_t msgId = 0;

    static std::uint8_t checkByte(std::uint16_t msgId, std::uint16_t bodyLength) {
        return std::uint8_t(msgId & bodyLength & 0x1F);
    }
    // `bytes` holds at least kSize bytes.
    static SNetHeader read(const std::uint8_t* bytes);
    void write(std::uint8_t* bytes) const;
};
