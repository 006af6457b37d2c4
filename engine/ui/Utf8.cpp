/*
 * Finds code point boundaries by telling continuation bytes from the others, without validating
 * the text.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t length(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuation(c)) ++count;
    return count;
}

std::string dropLast(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isContinuation(text[end - 1])) --end;
    // Drops the lead byte too: for "é" (C3 A9) end goes from 2 to 1, leaving "".
    return text.substr(0, end > 0 ? end - 1 : 0);
}

std::string prefix(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // Cutting at the next lead byte keeps sequences whole.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace engine::ui::utf8
