/*
 * Unpacks the small lists that table cells hold as text. `split` does the cutting and `toInt` the
 * conversion, and the list helpers combine the two, so malformed pieces turn into numbers by the
 * same rules everywhere and nothing here reports an error.
 */
#include "data/DataText.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace DataText {

// "a;;b" gives "a", "" and "b"; the result has at least one piece, which lets callers read element
// 0 unchecked.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

int toInt(const std::string& text) {
    std::string::size_type i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2147483648, one above INT_MAX, keeps the product far from overflow on long
        // digit runs and still lets "-2147483648" come out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

std::string fromInt(int value) {
    // The longest value, "-2147483648", needs 12 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

int nthNumber(const std::string& list, int n) {
    const std::vector<std::string> pieces = split(list, ';');
    // The test for n below 1 must come first, because a negative n cast to size_t would be huge.
    if (n < 1 || static_cast<std::size_t>(n) > pieces.size()) return 0;
    return toInt(pieces[static_cast<std::size_t>(n) - 1]);
}

std::map<int, int> idCountPairs(const std::string& text) {
    std::map<int, int> pairs;
    for (const std::string& piece : split(text, '|')) {
        const std::string::size_type semicolon = piece.find(';');
        // Without a semicolon the position is npos and `substr` takes the whole piece. "3;2|3;9|4"
        // gives 3 with 2 and 4 with 0; the empty text gives 0 with 0.
        const int id = toInt(piece.substr(0, semicolon));
        const int count = semicolon == std::string::npos ? 0 : toInt(piece.substr(semicolon + 1));
        pairs.emplace(id, count);
    }
    return pairs;
}

}  // namespace DataText
