#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/player/UserData.h"

struct sqlite3;

// One recipe row of the save: the collected counts of the row's four ingredients.
struct RecipeRowData {
    int num = 0;  // recipe row 1 to 5
    int counts[4] = {0, 0, 0, 0};
};

// The encrypted local save ("Blocksplash.db" in the writable folder): one connection, the six
// tables, the loads into the player-state holders and one write per kind of change. Every value is
// a bound parameter. Each operation answers true when its statement ran to completion; without an
// open connection (not loaded yet, or opening or keying failed) every operation answers false.
// Main thread only.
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

    // Opens (a connection left open is closed first), creates the missing tables and loads
    // user, bag, purchases, level results, task states and recipe counters, in this order.
    // False when the file cannot be opened or the key does not open it: nothing is loaded.
    bool loadAllData();
    bool isOpen() const { return db_ != nullptr; }
    void close();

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

private:
    bool open();
    bool insertFirstUserRow();
    bool runCounted(const char* sql, unsigned id, unsigned short count);
    bool runKeyed(const char* sql, unsigned id);
    bool runPlain(const char* sql);

    std::string path_;  // empty: the writable folder's save, resolved when opened
    std::string key_;
    sqlite3* db_ = nullptr;
};
