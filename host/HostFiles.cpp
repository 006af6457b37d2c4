#include "HostFiles.h"

#include <cstdlib>
#include <filesystem>

#include "HostOptions.h"
#include "engine/services/FileUtils.h"

namespace HostFiles {

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/blocksplash/";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/blocksplash/";
    return "";
}

void prepare(const HostOptions& options) {
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = options.writableDir.empty() ? defaultDataFolder() : options.writableDir;
    if (!writable.empty()) {
        files->createDirectory(writable);
        files->setWritablePath(writable);
    }
    // Found files come back as search path plus name; a relative one would be looked up again
    // under the search path when the image is loaded, and no picture would show.
    std::error_code error;
    const std::filesystem::path resources = std::filesystem::absolute(options.resDir, error);
    files->setSearchPaths({error ? options.resDir : resources.lexically_normal().string()});
}

}  // namespace HostFiles
