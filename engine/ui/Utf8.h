#pragma once

#include <cstddef>
#include <string>

namespace engine::ui::utf8 {

// Code points in a UTF-8 text (continuation bytes are not counted).
std::size_t length(const std::string& text);
// The text without its last code point; "" stays "".
std::string dropLast(const std::string& text);
// At most `count` leading code points of the text.
std::string prefix(const std::string& text, std::size_t count);

}  // namespace engine::ui::utf8
