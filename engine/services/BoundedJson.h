#pragma once

#include <cstddef>

#include <rapidjson/document.h>

namespace engine {

// Deeper than any file or reply of ours nests by far; a document that goes further is refused.
constexpr unsigned kMaxJsonDepth = 256;

// Parses JSON text from outside (files that resource packs may replace, service replies) without
// recursion and with a nesting cap, so that no input can exhaust the stack, neither while parsing
// nor in the code that walks the result. False when the text is not JSON or nests deeper than
// `maxDepth` arrays and objects; the document is then null.
bool parseBoundedJson(const char* text, std::size_t length, rapidjson::Document& document,
                      unsigned maxDepth = kMaxJsonDepth);

}  // namespace engine
