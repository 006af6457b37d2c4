/*
 * Finds files by name through an ordered list of search folders, and reads, writes and removes
 * them. Relative file names go through resolved_, which remembers where each was found, or an
 * empty string for a miss. The methods here that change the search list, write a file or remove
 * something clear that memory, since an old answer could then be wrong. Absolute names bypass it
 * and are checked each time.
 */
#include "engine/services/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[64 * 1024];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

FileUtils::FileUtils() {
    char cwd[PATH_MAX];
    writablePath_ = getcwd(cwd, sizeof cwd) ? withTrailingSlash(cwd) : "./";
}

void FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) return;
    writablePath_ = withTrailingSlash(dir);
    createDirectory(writablePath_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Cleared here as well, because an empty list would never reach the clearing in addSearchPath.
    resolved_.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    std::string entry = withTrailingSlash(dir);
    // Compared with the slash added, so "res" and "res/" are one entry. A folder already listed
    // keeps its place, even when front is true.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), entry) != searchPaths_.end()) return;
    resolved_.clear();
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), entry);
}

std::string FileUtils::locate(const std::string& name, bool (*accept)(const std::string&)) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return accept(name) ? name : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (accept(candidate)) return candidate;
    }
    return "";
}

// The reference points into resolved_ and must not be used after that is cleared;
// fullPathForFilename hands out a copy.
const std::string& FileUtils::resolve(const std::string& name) const {
    auto found = resolved_.find(name);
    if (found == resolved_.end()) found = resolved_.emplace(name, locate(name, isRegularFile)).first;
    return found->second;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) return locate(name, isRegularFile);
    return resolve(name);
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !locate(path, isDirectory).empty();
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    // Each prefix ending before a "/" is a folder to create, then the whole path.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // "/tmp/a" creates "/tmp", then "/tmp/a". The search starts at index 1, so a leading slash
        // gives no empty prefix.
        std::string prefix = path.substr(0, end);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    // EEXIST is also reported when a plain file has the name, so the result is checked.
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) {
    resolved_.clear();
    return unlink(path.c_str()) == 0;
}

bool FileUtils::removeDirectory(const std::string& path) {
    if (!isDirectory(path)) return false;
    resolved_.clear();
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return !error;
}

std::string FileUtils::getDataFromFile(const std::string& name) {
    std::string fullPath = fullPathForFilename(name);
    std::string bytes;
    // A missing file, a failed read and an empty file without a hook all give an empty string.
    if (fullPath.empty() || !readWholeFile(fullPath, bytes)) return "";
    return decodeHook_ ? decodeHook_(fullPath, std::move(bytes)) : bytes;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    resolved_.clear();
    std::FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) return false;
    bool complete = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose writes out buffered bytes and can fail, so its result counts. It comes first so that
    // the file is closed even after a short write.
    return std::fclose(file) == 0 && complete;
}

}  // namespace engine
