#pragma once

#include <string>
#include <type_traits>
#include <vector>

// printf-style formatting of table texts that checks the text against the values it is given.
// The texts come from files a resource pack may replace, so a text is never handed to printf
// whole: each conversion is checked against the value in its place and formatted alone.
namespace TextFormatter {

enum class ArgKind { Int, Int64, Double, Text };

struct FormatArg {
    ArgKind kind = ArgKind::Int;
    long long integer = 0;
    double number = 0;
    std::string text;
};

// The conversions of a text, one letter each in order: 'i' a 32-bit integer (d i u x X o c),
// 'I' a 64-bit integer (the same with l or ll), 'f' a floating number (f F e E g G a A), 's' a
// text. False for a text that no caller can format safely: %n, %p, a '*' width or precision,
// a width or precision above 1000, another length modifier or an unknown conversion.
bool signature(const std::string& text, std::string& letters);

// The formatted text; the text itself, unformatted, when a conversion lacks its value or is given
// a value of another kind (a text for a number, say). Integers of either width suit any integer
// conversion and are converted to it; values beyond the last conversion are ignored.
std::string format(const std::string& text, const std::vector<FormatArg>& args);

template <class T>
FormatArg toArg(const T& value) {
    FormatArg arg;
    if constexpr (std::is_integral_v<T>) {
        arg.kind = sizeof(T) <= 4 ? ArgKind::Int : ArgKind::Int64;
        arg.integer = static_cast<long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        arg.kind = ArgKind::Double;
        arg.number = static_cast<double>(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string>, "a text argument must convert to a text");
        arg.kind = ArgKind::Text;
        arg.text = value;
    }
    return arg;
}

inline FormatArg toArg(const char* value) {
    FormatArg arg;
    arg.kind = ArgKind::Text;
    arg.text = value ? value : "";
    return arg;
}

}  // namespace TextFormatter
