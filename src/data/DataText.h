#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Conversions and splitting of the packed texts inside the configuration tables. They follow the
// rules of the shared utilities so that a table reads the same here as on every other screen.
namespace DataText {

// Every piece between two separators counts, empty or not; the empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator);

// Leading white space, an optional sign and the digits that follow; the rest is ignored.
// 0 without digits; values beyond 32 bits saturate instead of wrapping.
int toInt(const std::string& text);

std::string fromInt(int value);

// The n-th number (counted from 1) of a ";" list; 0 when n is outside the list.
int nthNumber(const std::string& list, int n);

// "id;count" pieces joined by "|"; the first piece of an id wins.
std::map<int, int> idCountPairs(const std::string& text);

}  // namespace DataText
