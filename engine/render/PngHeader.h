#pragma once

#include <string>

namespace engine {

// The pixel size stated by a PNG's header chunk. Only the first 24 bytes are looked at; the
// image data is never decoded.
struct PngSize {
    int width = 0;
    int height = 0;
};

// False when the bytes are not the start of a PNG (wrong signature, truncated, first chunk not a
// well-formed IHDR, or a zero or out-of-range dimension).
bool readPngSize(const std::string& bytes, PngSize& size);

}  // namespace engine
