#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "data/player/UserData.h"

class SqlStatement;
struct sqlite3;

// One recipe row of the save: the collected counts of the row's four ingredients.
struct RecipeRowData {
    int num = 0;  // recipe row 1 to 5
    int counts[4] = {0, 0, 0, 0};
};

// The encrypted local save ("Blocksplash.db" in the writable folder): one connection, the six
// tables, the loads into the player-state holders and one write per kind of change. Every value is
// a bound parameter. Each operation answers true when its statement ran to completion; without an
// open connection (not loaded yet, or opening failed) every operation answers false.
//
// No failure is silent: a failed open, key check, load or write logs one line with the file and
// SQLite's error (never the key). A file that the key cannot read, or that is damaged, is kept
// aside under a dated name and a new save is started in its place. A write that fails (no room,
// no permission) leaves the memory as it is, and the next write first rewrites every table from
// memory, so nothing played meanwhile is lost once the write succeeds again. A save that cannot be
// opened when the run is loaded (a folder that cannot be written, a file another process locks)
// is tried again by a write at most once a minute; a file found there then is kept aside, and the
// whole run is written to a new save.
//
// The file is opened and keyed once (deriving the page key from the passphrase is the costly
// part) and stays open: a later load reads through the same connection. It is written with
// write-ahead logging and normal syncing: a write that returned survives the process being
// killed, and a power cut can lose only the last writes, never the file.
// Main thread only, but for the opening that `startOpening` hands to a worker thread.
class DBHelper {
public:
    static constexpr const char* kFileName = "Blocksplash.db";

    // The save of the game, in the writable folder, under the key of the build.
    DBHelper();
    // A save elsewhere or under another key (tests).
    DBHelper(std::string path, std::string key);
    ~DBHelper();
    DBHelper(const DBHelper&) = delete;
    DBHelper& operator=(const DBHelper&) = delete;

    // The database every model loads and writes through: one for the whole process, created on
    // first use and closed at exit, unless another one was put in its place (tests). A helper
    // that goes away while in place gives the place back.
    static DBHelper* shared();
    static void setShared(DBHelper* helper);

    // Whether a host on the virtual clock holds its frames until an opening is done: for the
    // game's save, whose opening a screen looks at, it does; a second helper on the same file that
    // no screen looks at need not hold them.
    enum class Frames { Wait, GoOn };
    // Opens the file and keys it on a worker thread, so that no frame waits for the key; until
    // loadAllData takes the connection over, the save answers as one not opened yet. A connection
    // opened early still reads the file as it stands when the loads run.
    void startOpening(Frames frames = Frames::Wait);
    // True while the worker is still opening the file.
    bool isOpening() const { return opener_.joinable() && !openerDone_; }

    // Opens when no connection is open (waiting for the worker's opening if one was started),
    // creates the missing tables and loads user, bag, purchases, level results, task states and
    // recipe counters, in this order. False when the file cannot be opened or the key does not
    // open it: nothing is loaded.
    bool loadAllData();
    bool isOpen() const { return !opener_.joinable() && db_ != nullptr; }
    void close();
    // How often this helper opened and keyed a file, each time deriving the key.
    int getOpenCount() const { return openCount_; }

    bool createAllTables();
    bool loadUserData();
    bool loadPackData();
    bool loadShopData();
    bool loadBarrierData();
    bool loadTaskData();
    bool loadRecipeData();

    // Stamps the record's change time with now and rewrites the player row.
    bool saveData();
    // Stamps the record's change time with now and writes the two sign-in days.
    bool saveSignData();

    bool addItem(unsigned id, unsigned short count);
    bool updateItem(unsigned id, unsigned short count);
    bool delItem(unsigned id);
    bool delePackData();

    bool addShopItem(unsigned id, unsigned short count);
    bool updateShopItem(unsigned id, unsigned short count);
    bool delShopItem(unsigned id);
    bool deleShopData();

    // Insert or replace one row of `barrier`, or of `recipe`.
    bool saveBarrierData(const BarrierData& row);
    bool saveBarrierData(const RecipeRowData& row);
    // Insert or replace one row of `task`.
    bool saveTaskData(const TaskData& row);

    // Runs `writes` as one transaction: all of them reach the file or none does, whatever
    // happens to the process meanwhile. The writes answer whether they all succeeded; on false
    // (or a failed commit) everything they did is rolled back. Nests: an inner one commits with
    // the outermost.
    bool inTransaction(const std::function<bool()>& writes);
    // Replaces every row of `item`, or of `shop`, with the given (id, count) rows, in one
    // transaction.
    bool replacePackData(const std::map<uint32_t, uint16_t>& rows);
    bool replaceShopData(const std::map<int32_t, uint16_t>& rows);

    // True while a failed write waits to be made good by the next one.
    bool hasLostWrites() const { return lostWrites_; }
    // Caps the file at `pages` pages of the open connection, as a device with no room left
    // beyond them would (tests).
    bool setPageLimit(long pages);

private:
    enum class Check { Readable, Unreadable, Failed };

    std::string savePath() const;
    // Opens and keys the file at `path`, setting an unreadable one aside for a new save.
    bool open(const std::string& path);
    void closeConnection();
    // The connection for the main thread's statements; null while the worker holds it.
    sqlite3* connection() const { return isOpen() ? db_ : nullptr; }
    // Waits for the worker's opening, if one was started; the connection is this thread's after.
    void finishOpening();
    bool openFile();
    // Write-ahead logging with normal syncing, or the default journal where it cannot be had.
    void setJournal();
    Check check(std::string& why);
    bool keepAside(const std::string& why);
    bool insertFirstUserRow();
    bool runCounted(const char* sql, unsigned id, unsigned short count);
    bool runKeyed(const char* sql, unsigned id);
    bool runPlain(const char* sql);
    bool writeUserRow();
    bool writeSignDays();
    bool writeBarrierRow(const BarrierData& row);
    bool writeRecipeRow(const RecipeRowData& row);
    bool writeTaskRow(const TaskData& row);
    bool replaceRows(const char* clear, const char* insert, const std::map<uint32_t, uint16_t>& rows);
    bool transaction(const std::function<bool()>& writes);
    bool writeAllFromMemory();
    // Opens a save that could not be opened when the run was loaded; false when still not.
    bool reopenForWrites();
    // Runs one write operation: first the rewrite owed by an earlier failure, then `statements`;
    // a failure is logged (once until a write succeeds again) and owed to the next write.
    bool write(const char* what, const std::function<bool()>& statements);
    void logFailure(const char* what) const;
    bool loaded(bool done, const char* table) const;

    std::string path_;  // empty: the writable folder's save, resolved when opened
    std::string key_;
    std::string openedPath_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<SqlStatement> userRowUpdate_;  // the most frequent write, prepared once
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    int openCount_ = 0;
    int transactionDepth_ = 0;
    bool lostWrites_ = false;
    bool openFailed_ = false;  // the load could not open the file: writes try again now and then
    long lastOpenTry_ = 0;
};
