/*
 * Splits a printf-style text into its conversions and formats each one alone with the value in its
 * place. The parser yields a list of conversions with their positions; signature turns that list
 * into letters, while format checks it against the values and then joins plain stretches and
 * formatted pieces. Both give up at the first conversion the parser refuses: signature answers
 * false, format returns the text unformatted.
 */
#include "data/TextFormatter.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace TextFormatter {

namespace {

constexpr int kLargestWidth = 1000;

// One conversion: where it starts and ends in the text and what it takes.
struct Conversion {
    std::string::size_type begin = 0;
    std::string::size_type end = 0;  // one past the conversion letter
    char letter = 0;                 // 'i', 'I', 'f', 's', or '%' for a literal percent sign
    char conversion = 0;             // the printf letter
    int length = 0;                  // 0 none, 1 "l", 2 "ll"
};

// Moves i past a width or precision; having no digits is fine, so "%d" and "%.f" pass. The limit
// is tested after each digit, which stops a long run before the int can overflow: 1000 passes,
// 1001 is refused.
bool readNumber(const std::string& text, std::string::size_type& i) {
    int value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        if (value > kLargestWidth) return false;
        ++i;
    }
    return true;
}

bool parseConversion(const std::string& text, std::string::size_type begin, Conversion& out) {
    std::string::size_type i = begin + 1;
    out.begin = begin;
    // Only a percent sign right after the first is literal; "%5%" falls through and is refused.
    if (i < text.size() && text[i] == '%') {
        out.letter = '%';
        out.end = i + 1;
        return true;
    }
    while (i < text.size() && std::strchr("-+ #0", text[i])) ++i;
    if (!readNumber(text, i)) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!readNumber(text, i)) return false;
    }
    out.length = 0;
    // Stops at two, so in "%llld" the third l is taken as the conversion letter and refused.
    while (i < text.size() && text[i] == 'l' && out.length < 2) {
        ++out.length;
        ++i;
    }
    if (i >= text.size()) return false;
    const char c = text[i];
    out.conversion = c;
    out.end = i + 1;
    if (std::strchr("diuxXoc", c)) {
        if (c == 'c' && out.length != 0) return false;
        out.letter = out.length == 0 ? 'i' : 'I';
        return true;
    }
    // A length is refused from here on: %ls would expect wide characters. This rules out %lf as
    // well.
    if (out.length != 0) return false;
    if (std::strchr("fFeEgGaA", c)) {
        out.letter = 'f';
        return true;
    }
    if (c == 's') {
        out.letter = 's';
        return true;
    }
    return false;  // %n, %p, '*', other length modifiers and unknown letters
}

bool conversionsOf(const std::string& text, std::vector<Conversion>& conversions) {
    for (std::string::size_type at = text.find('%'); at != std::string::npos;) {
        Conversion conversion;
        if (!parseConversion(text, at, conversion)) return false;
        conversions.push_back(conversion);
        // Resuming behind the conversion keeps the second sign of "%%d" from starting another one;
        // the d stays plain text.
        at = text.find('%', conversion.end);
    }
    return true;
}

// An integer of either width suits an integer conversion of either width: it is converted to the
// conversion's type, as a C caller's cast would. Only a value of another kind is refused.
bool matches(char letter, ArgKind kind) {
    switch (letter) {
        case 'i':
        case 'I': return kind == ArgKind::Int || kind == ArgKind::Int64;
        case 'f': return kind == ArgKind::Double;
        case 's': return kind == ArgKind::Text;
        default: return false;
    }
}

template <class Value>
void appendFormatted(std::string& out, const std::string& spec, Value value) {
    // The first call only measures; a failure or an empty result adds nothing. The extra byte
    // takes the terminating zero that snprintf writes, and the resize drops it again.
    const int needed = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (needed <= 0) return;
    std::string piece(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(&piece[0], piece.size(), spec.c_str(), value);
    piece.resize(static_cast<std::size_t>(needed));
    out += piece;
}

// The value must have the very type the conversion reads from the variable arguments, hence a cast
// per case. A wider integer loses its upper bits: 4294967297 under %d prints 1, and -1 under %u
// prints 4294967295.
void appendConversion(std::string& out, const std::string& spec, const Conversion& conversion, const FormatArg& arg) {
    const bool isSigned = conversion.conversion == 'd' || conversion.conversion == 'i';
    switch (conversion.letter) {
        case 'i':
            if (isSigned || conversion.conversion == 'c') {
                appendFormatted(out, spec, static_cast<int>(arg.integer));
            } else {
                appendFormatted(out, spec, static_cast<unsigned>(arg.integer));
            }
            break;
        case 'I':
            if (conversion.length == 1) {
                if (isSigned) appendFormatted(out, spec, static_cast<long>(arg.integer));
                else appendFormatted(out, spec, static_cast<unsigned long>(arg.integer));
            } else {
                if (isSigned) appendFormatted(out, spec, arg.integer);
                else appendFormatted(out, spec, static_cast<unsigned long long>(arg.integer));
            }
            break;
        case 'f': appendFormatted(out, spec, arg.number); break;
        case 's': appendFormatted(out, spec, arg.text.c_str()); break;
        default: break;
    }
}

std::string untilZero(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool signature(const std::string& text, std::string& letters) {
    letters.clear();
    std::vector<Conversion> conversions;
    if (!conversionsOf(text, conversions)) return false;
    for (const Conversion& conversion : conversions) {
        if (conversion.letter != '%') letters += conversion.letter;
    }
    return true;
}

std::string format(const std::string& whole, const std::vector<FormatArg>& args) {
    // A formatted text, like any C text, ends at its first zero byte.
    const std::string text = untilZero(whole);
    std::vector<Conversion> conversions;
    if (!conversionsOf(text, conversions)) return text;
    // Checks the whole list before any output, so a mismatch returns the text as it stands, never
    // half formatted. A literal percent uses up no value.
    std::size_t used = 0;
    for (const Conversion& conversion : conversions) {
        if (conversion.letter == '%') continue;
        if (used >= args.size() || !matches(conversion.letter, args[used].kind)) return text;
        ++used;
    }
    // Values beyond the last conversion are ignored, as C's formatting ignores them.

    std::string out;
    // Marks where the text not yet handled begins. "Lv %d: 100%%" with 7 adds "Lv ", "7", ": 100"
    // and "%", giving "Lv 7: 100%".
    std::string::size_type copied = 0;
    std::size_t next = 0;
    for (const Conversion& conversion : conversions) {
        out.append(text, copied, conversion.begin - copied);
        copied = conversion.end;
        if (conversion.letter == '%') {
            out += '%';
            continue;
        }
        appendConversion(out, text.substr(conversion.begin, conversion.end - conversion.begin), conversion, args[next++]);
    }
    out.append(text, copied, std::string::npos);
    // A %c given 0 puts a zero byte into the output; the result ends there.
    return untilZero(out);
}

}  // namespace TextFormatter
