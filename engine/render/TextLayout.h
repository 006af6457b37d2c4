#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One laid-out line: the code points [from, to) of the text and their width.
struct TextLine {
    std::size_t from = 0;
    std::size_t to = 0;
    float width = 0.f;
};

// Lays text out in lines: every "\n" starts a line, and with a wrap width above 0 a line that
// would grow wider breaks at its last space (dropped), or before the first code point that does
// not fit when there is no space or `breakWithoutSpace` is set. A line holds at least one code
// point, so a glyph wider than the wrap width stands alone.
std::vector<TextLine> layoutText(const std::u32string& text, const std::function<float(char32_t)>& advance,
                                 float wrapWidth, bool breakWithoutSpace);

}  // namespace engine
