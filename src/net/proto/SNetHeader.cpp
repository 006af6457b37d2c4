/*
 * Converts the packet header to and from its six bytes, using shifts so the host's byte order does
 * not matter: body length 0x0102 travels as 0x01, 0x02.
 */
#include "net/proto/SNetHeader.h"

SNetHeader SNetHeader::read(const std::uint8_t* bytes) {
    SNetHeader header;
    header.flag = bytes[0];
    header.check = bytes[1];
    header.bodyLength = std::uint16_t((bytes[2] << 8) | bytes[3]);
    header.msgId = std::uint16_t((bytes[4] << 8) | bytes[5]);
    return header;
}

void SNetHeader::write(std::uint8_t* bytes) const {
    bytes[0] = flag;
    bytes[1] = check;
    bytes[2] = std::uint8_t(bodyLength >> 8);
    bytes[3] = std::uint8_t(bodyLength);
    bytes[4] = std::uint8_t(msgId >> 8);
    bytes[5] = std::uint8_t(msgId);
}
