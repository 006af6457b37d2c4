/*
 * Formats a line completely before taking the lock, then hands it to the installed sink, or to
 * stderr when there is none, while the lock is held. Lines from several threads therefore never
 * mix, and the sink cannot be swapped while it runs.
 */
#include "engine/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& currentSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::string formatLine(const char* format, va_list args) {
    va_list measuring;
    va_copy(measuring, args);
    // The first pass only measures, and it uses up its argument list, hence the copy. "%d" with 42
    // measures 2.
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return "";
    std::string line(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, args);
    return line;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(sinkMutex());
    // The mutex is not recursive, so a sink must not log.
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

}  // namespace engine
