/*
 * Creates folder paths, writes whole buffers and deletes trees, reporting failure by return value
 * except in removeTree(), which ignores it.
 */
#include "engine/net/FileOps.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool makeDirectories(const std::string& path) {
    // Forward over the components, so a deeply nested name costs no recursion.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For /a/b/c the prefixes are /a, /a/b and /a/b/c; searching from index 1 skips the root
        // slash.
        const std::string prefix = path.substr(0, end);
        struct stat info;
        // EEXIST can mean that someone else made the folder between stat and mkdir, which is no
        // failure.
        if (!prefix.empty() && ::stat(prefix.c_str(), &info) != 0 && ::mkdir(prefix.c_str(), 0755) != 0 &&
            errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat info;
    // A plain file in the folder's place passes the loop and is caught here.
    return path.empty() || (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void removeTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace engine
