/*
 * Reads, writes and measures one file by opening it anew for each call, so no handle stays open
 * between calls.
 */
#include "app/FileOperater.h"

#include <cstdio>
#include <memory>

#include "engine/services/FileUtils.h"

namespace {
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
// The handle closes itself on every return path; for a null handle unique_ptr does not call
// fclose.
File open(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode), &std::fclose); }
}  // namespace

std::string FileOperater::fullPath() const { return engine::FileUtils::getInstance()->getWritablePath() + fileName_; }

bool FileOperater::write(const std::string& text, const char* mode) {
    File file = open(fullPath(), mode);
    if (!file) return false;
    // A short write counts as failure. An empty text succeeds, since 0 bytes written equals its
    // size.
    return std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}

bool FileOperater::writeDataWithPath(const std::string& text) { return write(text, "wb"); }

bool FileOperater::writeDataWithPathAppend(const std::string& text) { return write(text, "ab"); }

std::string FileOperater::getDataWithPath(std::size_t maxBytes) {
    File file = open(fullPath(), "rb");
    if (!file) return "";
    std::string text(maxBytes, '\0');
    // Cuts the buffer to what was read: with maxBytes 100 and a file of 12 bytes, the text has 12
    // characters.
    text.resize(std::fread(text.data(), 1, maxBytes, file.get()));
    return text;
}

long FileOperater::fileSize() {
    File file = open(fullPath(), "rb");
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
    return std::ftell(file.get());
}
