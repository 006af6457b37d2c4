#include "engine/net/PackUnzipper.h"

#include "engine/net/FileOps.h"

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unzip.h>

namespace engine {

const char* const PackUnzipper::kScratchFolder = ".unpacking";
const char* const PackUnzipper::kDownloadFile = ".download.zip";

namespace {

// Limits on what a pack may hold, so a hostile archive cannot exhaust the disk or the loop.
constexpr unsigned long long kMaxEntries = 65536;
constexpr unsigned long long kMaxUnpackedBytes = 1ull << 30;
constexpr unsigned kNameBufferSize = 65536;  // zip names are at most 65535 bytes
constexpr unsigned kReadChunk = 64 * 1024;
constexpr const char* kJournal = "moves";

struct Entry {
    std::string name;
    bool folder;
};

bool isLink(const unz_file_info64& info) {
    constexpr unsigned long kMadeOnUnix = 3;
    constexpr unsigned long kTypeMask = 0170000;
    constexpr unsigned long kTypeLink = 0120000;
    return (info.version >> 8) == kMadeOnUnix && ((info.external_fa >> 16) & kTypeMask) == kTypeLink;
}

bool isReservedName(const std::string& name) {
    const std::string first = name.substr(0, name.find('/'));
    return first == PackUnzipper::kScratchFolder || first == PackUnzipper::kDownloadFile;
}

// The name without empty and "." parts, so that the reserved-name check sees what gets written.
std::string normalized(const std::string& name) {
    std::string result;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") result += (result.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return result;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Reads the central directory and checks every entry; nothing is written.
bool listEntries(unzFile zip, std::vector<Entry>& entries, std::string& error) {
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        error = "unreadable archive";
        return false;
    }
    if (global.number_entry > kMaxEntries) {
        error = "too many entries";
        return false;
    }
    std::vector<char> nameBuffer(kNameBufferSize + 1);
    unsigned long long unpackedBytes = 0;
    int status = unzGoToFirstFile(zip);
    for (unsigned long long index = 0; index < global.number_entry; ++index) {
        unz_file_info64 info;
        if (status != UNZ_OK ||
            unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), kNameBufferSize, nullptr, 0, nullptr, 0) != UNZ_OK) {
            error = "unreadable entry";
            return false;
        }
        const std::string name(nameBuffer.data(), info.size_filename);
        const bool folder = !name.empty() && name.back() == '/';
        const std::string path = normalized(name);
        if (!PackUnzipper::isSafeEntryName(name) || isReservedName(path) || (path.empty() && !folder)) {
            error = "unsafe entry name";
            return false;
        }
        if (isLink(info)) {
            error = "link entry";
            return false;
        }
        unpackedBytes += info.uncompressed_size;
        if (unpackedBytes > kMaxUnpackedBytes) {
            error = "pack too large";
            return false;
        }
        entries.push_back({path, folder});
        status = unzGoToNextFile(zip);
    }
    return true;
}

// Writes the current entry's bytes to a new file; fails on a damaged entry or a CRC mismatch.
bool extractFile(unzFile zip, const std::string& target, std::string& error) {
    if (!makeDirectories(parentOf(target))) {
        error = "cannot create folder";
        return false;
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create file";
        return false;
    }
    bool ok = unzOpenCurrentFile(zip) == UNZ_OK;
    std::vector<char> chunk(kReadChunk);
    int got = 0;
    while (ok && (got = unzReadCurrentFile(zip, chunk.data(), kReadChunk)) > 0) {
        ok = writeAll(fd, chunk.data(), static_cast<std::size_t>(got));
    }
    ok = ok && got == 0;
    ok = (unzCloseCurrentFile(zip) == UNZ_OK) && ok;  // reports a CRC mismatch once all was read
    ok = (::close(fd) == 0) && ok;
    if (!ok) error = "damaged entry";
    return ok;
}

bool extractAll(unzFile zip, const std::vector<Entry>& entries, const std::string& scratch,
                const std::atomic<bool>& cancel, std::string& error) {
    int status = unzGoToFirstFile(zip);
    for (const Entry& entry : entries) {
        if (cancel.load()) {
            error = "cancelled";
            return false;
        }
        if (status != UNZ_OK) {
            error = "unreadable entry";
            return false;
        }
        const std::string target = scratch + entry.name;
        if (entry.folder ? !makeDirectories(target) : !extractFile(zip, target, error)) {
            if (error.empty()) error = "cannot create folder";
            return false;
        }
        status = unzGoToNextFile(zip);
    }
    return true;
}

// The moves of a pack into place, each written to a journal in the scratch folder (and synced)
// before it is made: a process killed part-way leaves the journal, and the next start puts
// everything back from it (PackUnzipper::restoreInterrupted). A record is "d" and a folder, or
// "f", the number of its moved-aside file, "r" when it replaces an installed file or "n" when it
// is new, and the entry, each part ended by a zero byte.
class MoveJournal {
public:
    explicit MoveJournal(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)) {}
    ~MoveJournal() {
        if (fd_ >= 0) ::close(fd_);
    }
    MoveJournal(const MoveJournal&) = delete;
    MoveJournal& operator=(const MoveJournal&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool folder(const std::string& relative) { return record({"d", relative}); }
    bool file(std::size_t aside, bool replaces, const std::string& relative) {
        return record({"f", std::to_string(aside), replaces ? "r" : "n", relative});
    }

private:
    bool record(const std::vector<std::string>& parts) {
        std::string bytes;
        for (const std::string& part : parts) bytes += part + '\0';
        return writeAll(fd_, bytes.data(), bytes.size()) && ::fdatasync(fd_) == 0;
    }

    int fd_;
};

// What moving a pack into place changed, so that a failure part-way can put everything back.
class Placement {
public:
    Placement(const std::string& storage, const std::string& replaced, MoveJournal& journal)
        : storage_(storage), replaced_(replaced), journal_(journal) {}

    // Creates the missing folders of `relative` below the storage folder, remembering each one.
    bool makeFolders(const std::string& relative) {
        std::size_t end = 0;
        while (end != std::string::npos) {
            end = relative.find('/', end + 1);
            const std::string folder = storage_ + relative.substr(0, end);
            struct stat info;
            if (::lstat(folder.c_str(), &info) == 0) {
                if (!S_ISDIR(info.st_mode)) return false;
                continue;
            }
            if (!journal_.folder(relative.substr(0, end)) || ::mkdir(folder.c_str(), 0755) != 0) return false;
            createdFolders_.push_back(folder);
        }
        return true;
    }

    // Moves the unpacked file over its target; a file it replaces is first moved aside.
    bool placeFile(const std::string& relative, const std::string& unpacked) {
        const std::string target = storage_ + relative;
        struct stat info;
        const bool replaces = ::lstat(target.c_str(), &info) == 0;
        if (replaces && S_ISDIR(info.st_mode)) return false;
        const std::string aside = replaced_ + std::to_string(moves_.size());
        if (!journal_.file(moves_.size(), replaces, relative)) return false;
        if (replaces && std::rename(target.c_str(), aside.c_str()) != 0) return false;
        moves_.push_back({target, replaces ? aside : std::string()});
        return std::rename(unpacked.c_str(), target.c_str()) == 0;
    }

    // Puts back every replaced file and removes what the pack added, newest first.
    void undo() {
        for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
            if (move->aside.empty()) {
                ::unlink(move->target.c_str());
            } else {
                std::rename(move->aside.c_str(), move->target.c_str());
            }
        }
        for (auto folder = createdFolders_.rbegin(); folder != createdFolders_.rend(); ++folder) ::rmdir(folder->c_str());
    }

private:
    struct Move {
        std::string target;
        std::string aside;  // empty: the target did not exist before
    };

    const std::string storage_;
    const std::string replaced_;
    MoveJournal& journal_;
    std::vector<Move> moves_;
    std::vector<std::string> createdFolders_;
};

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string readJournal(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return bytes;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, std::size_t(got));
    ::close(fd);
    return bytes;
}

// Every file is moved by a rename within the storage folder's file system; a failure part-way
// undoes the moves, so the storage holds either the whole pack or what it held before.
bool moveIntoPlace(const std::vector<Entry>& entries, const std::string& scratch, const std::string& storage,
                   std::string& error) {
    const std::string unpacked = scratch + "files/";
    const std::string replaced = scratch + "replaced/";
    MoveJournal journal(scratch + kJournal);
    if (!makeDirectories(replaced) || !journal.isOpen()) {
        error = "cannot create folder";
        return false;
    }
    Placement placement(storage, replaced, journal);
    for (const Entry& entry : entries) {
        const std::string parent = entry.folder ? entry.name : parentOf(entry.name);
        const bool ok = (parent.empty() || placement.makeFolders(parent)) &&
                        (entry.folder || placement.placeFile(entry.name, unpacked + entry.name));
        if (!ok) {
            error = "cannot move " + entry.name + " into place";
            placement.undo();
            return false;
        }
    }
    return true;
}

}  // namespace

bool PackUnzipper::isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool PackUnzipper::unpack(const std::string& zipPath, const std::string& storage,
                          const std::atomic<bool>& cancel, std::string& error) {
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip) {
        error = "not a zip archive";
        return false;
    }
    std::vector<Entry> entries;
    const std::string scratch = storage + kScratchFolder + "/";
    const std::string unpacked = scratch + "files/";
    bool ok = listEntries(zip, entries, error);
    if (ok) {
        restoreInterrupted(storage);
        ok = makeDirectories(unpacked) && extractAll(zip, entries, unpacked, cancel, error);
        if (ok) ok = moveIntoPlace(entries, scratch, storage, error);
        // The journal goes first: once it is gone the move stands (or stands undone), and the
        // files moved aside may go.
        ::unlink((scratch + kJournal).c_str());
        removeTree(scratch);
    }
    unzClose(zip);
    return ok;
}

void PackUnzipper::restoreInterrupted(const std::string& storage) {
    const std::string scratch = storage + kScratchFolder + "/";
    const std::string journal = readJournal(scratch + kJournal);
    std::vector<std::string> parts;
    for (std::size_t start = 0, end; (end = journal.find('\0', start)) != std::string::npos; start = end + 1) {
        parts.push_back(journal.substr(start, end - start));
    }
    struct Record {
        bool folder;
        bool replaces;
        std::string aside;
        std::string relative;
    };
    std::vector<Record> records;
    for (std::size_t i = 0; i < parts.size();) {
        if (parts[i] == "d" && i + 1 < parts.size() && isSafeEntryName(parts[i + 1])) {
            records.push_back({true, false, "", parts[i + 1]});
            i += 2;
        } else if (parts[i] == "f" && i + 3 < parts.size() && isSafeEntryName(parts[i + 3])) {
            records.push_back({false, parts[i + 2] == "r", scratch + "replaced/" + parts[i + 1], parts[i + 3]});
            i += 4;
        } else {
            break;  // a record cut short by the kill: its move was never made
        }
    }
    // Newest first, as a failure part-way would have undone them.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const std::string target = storage + record->relative;
        if (record->folder) {
            ::rmdir(target.c_str());
        } else if (record->replaces) {
            // Moved aside: put back. Still there (never moved, or already put back): leave it.
            if (exists(record->aside)) std::rename(record->aside.c_str(), target.c_str());
        } else if (!exists(scratch + "files/" + record->relative)) {
            ::unlink(target.c_str());  // a new file the move had placed
        }
    }
    removeTree(scratch);
}

}  // namespace engine
