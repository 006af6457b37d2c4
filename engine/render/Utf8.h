#pragma once

#include <string>

namespace engine {

// The code points of a UTF-8 text. A byte that does not start a well-formed sequence counts as
// one code point (U+FFFD), so every byte of malformed text still takes room when measured.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
