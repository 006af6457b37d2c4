#pragma once

#include <cstdint>

// The most body bytes a record can take on the wire: every text at its bound, every array full,
// every optional tail present. A header that announces more for its message cannot be framing a
// record of ours.
namespace RecordLimits {

// For a registered message id its record's bound; for any other id the 16-bit length's own bound,
// since the codec drops such packets whatever their size.
std::uint32_t maxBodyLength(std::uint16_t msgId);

}  // namespace RecordLimits
