/*
 * Splits text into lines in two steps: layoutText cuts it at newlines, and Measure wraps each
 * piece, appending to one shared list. Lines are index ranges into the original string, so
 * newlines and spaces dropped at a break simply fall between ranges.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
struct Measure {
    const std::function<float(char32_t)>& advance;
    float wrapWidth;
    bool breakWithoutSpace;
    std::vector<TextLine> lines;

    void addLine(std::size_t from, std::size_t to, float width) { lines.push_back(TextLine{from, to, width}); }

    float widthOf(const std::u32string& text, std::size_t from, std::size_t to) const {
        float width = 0.f;
        for (std::size_t i = from; i < to; ++i) width += advance(text[i]);
        return width;
    }

    // Each pass takes at least one code point, so the loop ends after at most `to - from` lines.
    void wrapParagraph(const std::u32string& text, std::size_t from, std::size_t to) {
        // An empty piece still yields a line of width 0, which keeps blank lines.
        if (from == to || wrapWidth <= 0.f) {
            addLine(from, to, widthOf(text, from, to));
            return;
        }
        std::size_t start = from;
        while (start < to) {
            float width = 0.f;
            std::size_t end = start;
            std::size_t lastSpace = std::u32string::npos;
            for (; end < to; ++end) {
                const float step = advance(text[end]);
                // The first code point is exempt from the width test, which guarantees progress.
                if (end > start && width + step > wrapWidth) break;
                if (text[end] == U' ') lastSpace = end;
                width += step;
            }
            // With each advance 10 and a wrap width of 50, "hello world" stops at the space at 5,
            // giving [0, 5) and then [6, 11).
            if (end < to && !breakWithoutSpace && text[end] == U' ') {
                addLine(start, end, width);
                start = end + 1;
            } else if (end < to && !breakWithoutSpace && lastSpace != std::u32string::npos && lastSpace > start) {
                // Measured again because width already covers the space and what follows. Under
                // the same numbers "ab cdef" stops at 5 and goes back to the space at 2, giving
                // [0, 2) of width 20, then [3, 7).
                addLine(start, lastSpace, widthOf(text, start, lastSpace));
                start = lastSpace + 1;
            } else {
                addLine(start, end, width);
                start = end;
            }
        }
    }
};
}  // namespace

std::vector<TextLine> layoutText(const std::u32string& text, const std::function<float(char32_t)>& advance,
                                 float wrapWidth, bool breakWithoutSpace) {
    Measure measure{advance, wrapWidth, breakWithoutSpace, {}};
    // Empty text has no lines, whereas "a\n" has two, the second one empty.
    if (text.empty()) return measure.lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t newline = text.find(U'\n', from);
        const std::size_t to = newline == std::u32string::npos ? text.size() : newline;
        measure.wrapParagraph(text, from, to);
        if (newline == std::u32string::npos) break;
        from = newline + 1;
    }
    return measure.lines;
}

}  // namespace engine
