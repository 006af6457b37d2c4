#pragma once

#include <cstdint>

class Buffer;

// Cuts the received byte stream into packets. A header that cannot be right (its check byte does
// not match, or it announces more body than its record can be) means the stream has lost its
// framing; a byte stream has no marker to find the next header by, so the link must end.
struct Frame {
    enum State { Incomplete, Whole, Bad };
    State state = Incomplete;
    std::uint32_t length = 0;  // the whole packet's length when Whole
};

Frame checkFrame(Buffer& buffer);
