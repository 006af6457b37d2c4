#pragma once

#include <functional>
#include <string>

namespace engine {

struct TextExtent {
    float width = 0.f;  // of the widest line
    int lineCount = 0;  // 0 for an empty text
};

// Lays text out in lines: every "\n" starts a line, and with a wrap width above 0 a line that
// would grow wider breaks at its last space (dropped), or before the first code point that does
// not fit when there is no space or `breakWithoutSpace` is set. A line holds at least one code
// point, so a glyph wider than the wrap width stands alone.
TextExtent measureText(const std::u32string& text, const std::function<float(char32_t)>& advance, float wrapWidth,
                       bool breakWithoutSpace);

}  // namespace engine
