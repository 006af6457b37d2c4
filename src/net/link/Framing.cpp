/*
 * Classifies the front of the buffer as incomplete, whole or bad without consuming it, leaving the
 * caller to read out the reported length.
 */
#include "net/link/Framing.h"

#include "net/link/Buffer.h"
#include "net/proto/SNetHeader.h"
#include "net/records/RecordLimits.h"

Frame checkFrame(Buffer& buffer) {
    Frame frame;
    if (buffer.size() < std::size_t(SNetHeader::kSize)) return frame;
    const SNetHeader header = SNetHeader::read(buffer.Pull(SNetHeader::kSize));
    // Tested before the body has arrived, so an impossible length is refused at once instead of
    // being waited for.
    if (header.check != SNetHeader::checkByte(header.msgId, header.bodyLength) ||
        header.bodyLength > RecordLimits::maxBodyLength(header.msgId)) {
        frame.state = Frame::Bad;
        return frame;
    }
    const std::uint32_t length = BreakPacket(buffer);
    if (length > 0) {
        frame.state = Frame::Whole;
        frame.length = length;
    }
    return frame;
}
