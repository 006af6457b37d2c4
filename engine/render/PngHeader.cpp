/*
 * Takes an image's width and height from their fixed places at the start of a PNG, once the
 * length, signature and first chunk header have been checked.
 */
#include "engine/render/PngHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderEnd = 24;  // signature, chunk length, "IHDR", width, height
constexpr uint32_t kIhdrLength = 13;
constexpr uint32_t kMaxDimension = 0x7fffffffu;  // PNG limits both sides to 2^31 - 1

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
}  // namespace

bool readPngSize(const std::string& bytes, PngSize& size) {
    // Has to come first, since the reads below reach up to byte 23.
    if (bytes.size() < kHeaderEnd) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, kSignature, sizeof kSignature) != 0) return false;
    if (bigEndian32(p + 8) != kIhdrLength || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    const uint32_t width = bigEndian32(p + 16);
    const uint32_t height = bigEndian32(p + 20);
    // The upper bound makes the casts to int lossless, and size is left untouched on every
    // failure.
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return false;
    size.width = static_cast<int>(width);
    size.height = static_cast<int>(height);
    return true;
}

}  // namespace engine
