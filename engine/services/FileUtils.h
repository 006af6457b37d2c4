#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/ServiceInstance.h"

namespace engine {

// Files of the game: the writable folder, the resource search paths and whole-file reads.
// Relative names are looked up in the search paths in order, so a folder put at the front (the
// downloaded resource packs) overrides the packaged files. A relative name is resolved once: the
// path found, or that none was, is remembered until the search paths change or a file is written
// or removed through this class, or `forgetResolvedNames` is called (a pack was unpacked).
// Absolute names are always looked at on disk, so reads by full path from worker threads never
// touch the remembered names, which belong to the main thread.
class FileUtils : public ServiceInstance<FileUtils> {
public:
    // Gets the full path and the bytes read from it and returns the content the game sees.
    using DecodeHook = std::function<std::string(const std::string& fullPath, std::string bytes)>;

    // Always ends in "/"; the current folder until the host sets one.
    std::string getWritablePath() const { return writablePath_; }
    // Creates the folder when missing; an empty name is ignored.
    void setWritablePath(const std::string& dir);

    // Entries are kept with a trailing "/" and only once; "" stands for the current folder.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addSearchPath(const std::string& dir, bool front = false);

    // An existing absolute name as is, else the first search path + name naming a file; "" if none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // For files that appeared or went away without this class knowing (an unpacked download).
    void forgetResolvedNames() { resolved_.clear(); }
    // Absolute, or a folder below one of the search paths.
    bool isDirectoryExist(const std::string& path) const;
    // Creates every missing folder of the path with mode 0755; true when the folder exists after.
    bool createDirectory(const std::string& path);
    bool removeFile(const std::string& path);
    // Removes the folder and everything below it without following links.
    bool removeDirectory(const std::string& path);

    // The whole file passed through the decode hook; "" when it cannot be found or read.
    std::string getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name) { return getDataFromFile(name); }
    // Replaces the file's content; false when it could not be written completely.
    bool writeStringToFile(const std::string& data, const std::string& fullPath);

    // Every whole-file read passes through this one hook; without one the bytes are unchanged.
    void setDecodeHook(DecodeHook hook) { decodeHook_ = std::move(hook); }

private:
    friend class ServiceInstance<FileUtils>;
    FileUtils();
    ~FileUtils() = default;

    // The absolute name, or the first search path + name, for which `accept` holds; "" if none.
    std::string locate(const std::string& name, bool (*accept)(const std::string&)) const;
    // A relative name's full path ("" when absent) as remembered, looked up on disk the first time.
    const std::string& resolve(const std::string& name) const;

    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    DecodeHook decodeHook_;
    mutable std::unordered_map<std::string, std::string> resolved_;
};

}  // namespace engine
