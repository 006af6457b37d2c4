#pragma once

#include <string>

// One text file under the writable folder.
class FileOperater {
public:
    explicit FileOperater(std::string fileName) : fileName_(std::move(fileName)) {}

    // Replaces the file's content; false when it could not be written.
    bool writeDataWithPath(const std::string& text);
    bool writeDataWithPathAppend(const std::string& text);
    // At most `maxBytes` bytes from the start; "" when the file cannot be read.
    std::string getDataWithPath(std::size_t maxBytes);
    // -1 when the file cannot be read.
    long fileSize();

private:
    std::string fullPath() const;
    bool write(const std::string& text, const char* mode);

    std::string fileName_;
};
