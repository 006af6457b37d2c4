#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Plain POSIX file work for the network worker threads, which must not use the main thread's
// file service.

// Creates every missing folder of `path` with mode 0755; true when the folder exists after.
bool makeDirectories(const std::string& path);

// Writes all bytes, retrying short writes; false on an error.
bool writeAll(int fd, const char* data, std::size_t size);

// Removes the file or folder with everything below it; links are removed, never followed.
void removeTree(const std::string& path);

}  // namespace engine
