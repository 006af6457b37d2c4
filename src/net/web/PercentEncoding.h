#pragma once

#include <string>

// A text as one value of a form or query: letters, digits and "-._~" stay, every other byte
// becomes %XX, so that no '&', '=', '+', '%', '#' or space in it can change the fields the other
// end reads.
std::string percentEncode(const std::string& text);
