#pragma once

#include <cstddef>
#include <cstdint>

// The decoder under fuzzing. An input is: two bytes choosing a message of the catalogue, then
// the body of a packet for it. The whole input is also fed as a raw byte stream through the
// receive buffer and the packet cutter.
namespace decoderfuzz {

// Frames the body for the chosen message with a correct header and decodes it; the codec's result.
int decodeFramed(const std::uint8_t* data, std::size_t size);
// Cuts packets out of the bytes, delivered in pieces, and decodes each; the packets cut.
int decodeStream(const std::uint8_t* data, std::size_t size);
std::size_t messageCount();
std::uint16_t messageId(std::size_t index);

}  // namespace decoderfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
