/*
 * Damages, fills up, locks or withholds the save and checks that the run held in memory goes on
 * and reaches the disk once that is possible. Tests that work on the file itself first drop the
 * fixture's helper, alter or lock the file, then load it into a fresh player and compare the
 * load's answer, the log lines and the files left in the folder. The full-disk test keeps its
 * helper open and limits the pages instead. Where a run must have been stored, a restart or a new
 * helper reads it back from disk.
 */
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "data/player/Package.h"
#include "engine/services/Log.h"

namespace {

// Collects the log lines while it lives.
class LogLines {
public:
    // The sink holds a pointer to this object, so the object must stay where it is until the
    // destructor takes the sink away; that is why copying is deleted.
    LogLines() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { engine::setLogSink(nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;
};

class SaveFaults : public PlayerFixture {
protected:
    // The files kept aside next to the save.
    std::vector<std::string> keptAside() const {
        // Matches on the file name but returns the full path, so callers can read or remove the
        // file directly. It looks in the root folder alone, not in folders below it.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".unreadable-") != std::string::npos) names.push_back(entry.path().string());
        }
        return names;
    }
    // A file that cannot be opened gives an empty string, not an error.
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

public:
    using PlayerFixture::openSaveWith;
    // Public, like openSaveWith, because the damage functions reach it through a SaveFaults
    // reference, and C++ lets a derived test class use protected members of its base only through
    // its own type.
    void playSome() {
        player().setSilver(77);
        for (uint32_t id = 1; id <= 300; ++id) player().getPackage()->addItem(id, 1);  // several pages
    }
};

// One way to spoil a save. The function gets the path while the fixture has no helper on the file;
// it may leave a new helper in the fixture, which the caller drops afterwards.
struct Damage {
    const char* name;
    std::function<void(SaveFaults&, const std::string& path)> apply;
};

TEST_F(SaveFaults, AnUnreadableSaveIsKeptAsideAndTheNewRunIsSaved) {
    const std::vector<Damage> damages = {
        {"written under another key",
         [](SaveFaults& t, const std::string& path) {
             // The old file goes first so that the helper creates a new one under its own key.
             // Otherwise it would meet a save it cannot read, and that file too would be kept
             // aside and upset the count of one.
             std::filesystem::remove(path);
             ASSERT_TRUE(t.openSaveWith(std::make_unique<DBHelper>(path, "OTHER_KEY_1")));
             t.playSome();
         }},
        {"a damaged first page",
         [](SaveFaults&, const std::string& path) {
             // Opening for both reading and writing keeps the rest of the file; writing alone
             // would truncate it. Bytes 100 to 163 change and the length stays the same.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(100);
             file.write(std::string(64, '\x5a').data(), 64);
         }},
        {"truncated", [](SaveFaults&, const std::string& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Files kept aside in an earlier round would otherwise be counted again in this one.
        for (const std::string& old : keptAside()) std::filesystem::remove(old);
        ASSERT_TRUE(restart());
        playSome();
        // Closing the last connection lets SQLite fold the write-ahead log into the main file, so
        // the damage hits the complete save and not a file whose newest pages lie elsewhere.
        db_.reset();
        damage.apply(*this, savePath());
        // Closes the helper that the other-key case opened, so that the bytes read next are the
        // finished file.
        db_.reset();
        const std::string before = fileBytes();

        // Without this the 77 silver and 300 items of the lost run would still be in memory, and
        // the check for a new player would prove nothing.
        resetPlayer();
        {
            const LogLines log;
            EXPECT_TRUE(openSave());
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(savePath()), std::string::npos) << log.lines[0];
            EXPECT_EQ(log.lines[0].find(kKey), std::string::npos) << log.lines[0];
        }
        EXPECT_EQ(data().silver, 10000u) << "a new player";
        EXPECT_TRUE(player().getPackage()->getAllItems().empty());
        const std::vector<std::string> aside = keptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(bytesOf(aside[0]), before) << "kept unchanged";

        player().setSilver(321);
        player().getPackage()->addItem(501, 2);
        ASSERT_TRUE(restart());
        EXPECT_EQ(data().silver, 321u) << "the new run was saved";
        EXPECT_EQ(player().getPackage()->getItemNum(501), 2);
        // Still one file: opening the readable new save has set nothing more aside.
        EXPECT_EQ(keptAside().size(), 1u);
    }
}

// The fixed clock does not move between the two runs, so a name built from the time alone would be
// the same twice. Silver is 0 in the first run and 1 in the second, which makes the two files
// differ; equal bytes would mean one save was kept twice and the other lost.
TEST_F(SaveFaults, ASecondUnreadableSaveOnTheSameSecondIsKeptUnderAnotherName) {
    for (int run = 0; run < 2; ++run) {
        db_.reset();
        std::filesystem::remove(savePath());
        ASSERT_TRUE(openSaveWith(std::make_unique<DBHelper>(savePath(), "OTHER_KEY_1")));
        player().setSilver(unsigned(run));
        db_.reset();
        const LogLines log;
        ASSERT_TRUE(openSave());
    }
    const std::vector<std::string> aside = keptAside();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(bytesOf(aside[0]), bytesOf(aside[1]));
}

TEST_F(SaveFaults, AFullDiskKeepsThePlayAndSavesItOnceThereIsRoomAgain) {
    player().getPackage()->addItem(501, 1);
    // A failed query gives 0, which the next check rules out. Taking the present page count as the
    // limit leaves the file no room to grow.
    const long pages = long(raw().integer("PRAGMA page_count"));
    ASSERT_GT(pages, 0);
    ASSERT_TRUE(db_->setPageLimit(pages));
    const std::string longText(20000, 'n');  // needs pages the file cannot grow by
    {
        const LogLines log;
        player().setPasswd(longText);
        EXPECT_TRUE(db_->hasLostWrites());
        // These later changes are small, but the helper must go on reporting lost writes, because
        // the long text is still missing from the file.
        player().getPackage()->addItem(4, 2);
        player().setSilver(42);
        player().setBarrierData(3, 500, 1, true);
        EXPECT_TRUE(db_->hasLostWrites());
        ASSERT_EQ(log.lines.size(), 1u) << "one line for the whole time without room";
        EXPECT_NE(log.lines[0].find(savePath()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("full"), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(data().passwd, longText) << "the memory keeps the play";

    ASSERT_TRUE(db_->setPageLimit(1 << 20));
    // One ordinary setter is enough to trigger the save that also carries the earlier lost
    // changes; the restart below proves it for the text, silver, items and score.
    player().setStep(9);
    EXPECT_FALSE(db_->hasLostWrites());
    ASSERT_TRUE(restart());
    EXPECT_EQ(data().passwd, longText);
    EXPECT_EQ(data().silver, 42u);
    EXPECT_EQ(data().step, 9);
    EXPECT_EQ(player().getPackage()->getItemNum(4), 2);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 1);
    EXPECT_EQ(player().getBarrierScore(3), 500);
}

TEST_F(SaveFaults, ALockedSaveIsLoggedAndLeftWhereItIs) {
    db_.reset();
    // Read after the helper is closed, so the bytes include what its write-ahead log held.
    const std::string before = fileBytes();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(savePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The length counts the terminating zero, as in RawSave; other key bytes would not open this
    // save.
    sqlite3_key(other, kKey, int(std::strlen(kKey) + 1));
    // With the write-ahead log only a connection in exclusive locking mode keeps readers out.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        const LogLines log;
        resetPlayer();
        EXPECT_FALSE(openSave());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("locked"), std::string::npos) << log.lines[0];
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A lock is no damage: the file must be neither renamed nor replaced, since its owner may
    // still be using it.
    EXPECT_TRUE(keptAside().empty());
    EXPECT_EQ(fileBytes(), before);
}

// A run whose save cannot be opened at its start plays on and is saved once the file can be
// opened: the first write after a minute tries again (each try costs a key derivation), a file
// found there is kept aside, and the whole run reaches the new save.
TEST_F(SaveFaults, ASaveThatCouldNotBeOpenedAtTheStartIsOpenedLaterAndGetsTheWholeRun) {
    struct Case {
        const char* name;
        bool lockedFile;  // else a folder that does not exist yet
    };
    for (const Case c : {Case{"a folder that does not exist yet", false}, Case{"a file another process locks", true}}) {
        SCOPED_TRACE(c.name);
        db_.reset();
        for (const std::string& old : keptAside()) std::filesystem::remove(old);
        const std::string folder = root_ + "later/";
        std::filesystem::remove_all(folder);
        const std::string path = folder + DBHelper::kFileName;
        sqlite3* other = nullptr;
        std::string before;
        if (c.lockedFile) {
            std::filesystem::create_directory(folder);
            ASSERT_TRUE(openSaveWith(std::make_unique<DBHelper>(path, kKey)));
            db_.reset();
            // This save is readable, yet it must end up aside: the run in memory was not loaded
            // from it, and writing over it would destroy another run.
            before = bytesOf(path);
            ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_key(other, kKey, int(std::strlen(kKey) + 1));
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        resetPlayer();
        {
            const LogLines quiet;
            EXPECT_FALSE(openSaveWith(std::make_unique<DBHelper>(path, kKey)));
        }
        // The number itself does not matter, only that it stays the same while retries are held
        // back.
        const int opens = db_->getOpenCount();
        playSome();
        EXPECT_FALSE(db_->saveData());
        if (c.lockedFile) {
            // In exclusive locking mode SQLite keeps its file lock after the transaction ends, so
            // it takes the close to free the file.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        } else {
            std::filesystem::create_directory(folder);
        }
        // After 59 seconds a save must fail without another opening; one more second makes 60, and
        // the next save tries again.
        engine::WallClock::advance(59);
        EXPECT_FALSE(db_->saveData()) << "too soon to derive the key again";
        EXPECT_EQ(db_->getOpenCount(), opens);
        engine::WallClock::advance(1);
        {
            const LogLines quiet;
            EXPECT_TRUE(db_->saveData());
        }

        db_.reset();
        resetPlayer();
        ASSERT_TRUE(openSaveWith(std::make_unique<DBHelper>(path, kKey)));
        EXPECT_EQ(data().silver, 77u);
        EXPECT_EQ(player().getPackage()->getItemNum(300), 1);
        if (c.lockedFile) {
            // The fixture's own search covers the root folder, so this one walks the later folder.
            std::vector<std::string> aside;  // the kept file, not its log companions
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                const bool companion = name.find("-wal") != std::string::npos || name.find("-shm") != std::string::npos;
                if (name.find(".unreadable-") != std::string::npos && !companion) aside.push_back(entry.path().string());
            }
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(bytesOf(aside[0]), before) << "the file found there is kept as it was";
        }
        // The helper must let go of the folder before it is removed, so that the next case starts
        // without one.
        db_.reset();
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
