#pragma once

#include <algorithm>
#include <string>
#include <type_traits>

// The text of an integer in a base from 2 to 10 (every caller passes 10); a negative value of a
// signed type gets a leading "-". A base outside 2 to 10 gives the empty text.
template <class T>
std::string Itoa(T value, int base) {
    static_assert(std::is_integral_v<T>, "Itoa converts integers");
    using Magnitude = std::make_unsigned_t<T>;
    constexpr std::size_t kMaxLength = 256;
    if (base < 2 || base > 10) return "";

    std::string digits;
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, so that the smallest value of a signed type works.
    Magnitude magnitude = negative ? Magnitude(Magnitude(0) - Magnitude(value)) : Magnitude(value);
    const auto unsignedBase = static_cast<Magnitude>(base);
    do {
        if (digits.size() == kMaxLength) return "";
        digits.push_back(static_cast<char>('0' + magnitude % unsignedBase));
        magnitude = static_cast<Magnitude>(magnitude / unsignedBase);
    } while (magnitude != 0);
    if (negative) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}
