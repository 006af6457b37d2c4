#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one printf-style diagnostic line (a newline is added) to stderr or to the sink.
// Safe to call from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines go to `sink` (without the newline) instead of stderr; a null sink restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
