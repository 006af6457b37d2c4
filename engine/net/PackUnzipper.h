#pragma once

#include <atomic>
#include <string>

namespace engine {

// Unpacks a downloaded resource pack below its storage folder, all or nothing: every entry is
// checked before anything is written (no absolute names, no ".." parts, no links), the pack is
// unpacked into a scratch folder below the storage folder, and only a complete, intact unpack is
// moved into place; a move that fails part-way puts back every file it replaced and removes what
// it added. Folders are created 0755. Runs on the downloader's worker thread.
class PackUnzipper {
public:
    // `storage` ends in "/". False (and `error` says why) when the pack was refused or broken.
    static bool unpack(const std::string& zipPath, const std::string& storage,
                       const std::atomic<bool>& cancel, std::string& error);

    // Puts back what a move into place that was cut short (the process killed part-way) had
    // changed below `storage` (ending in "/"), then removes the scratch folder. Start-up calls it
    // before the storage folder's files are used; unpack() calls it first too.
    static void restoreInterrupted(const std::string& storage);

    // A relative name that stays below the folder it is unpacked into.
    static bool isSafeEntryName(const std::string& name);

    // Names below the storage folder that the downloader itself uses; no pack may carry them.
    static const char* const kScratchFolder;
    static const char* const kDownloadFile;
};

}  // namespace engine
