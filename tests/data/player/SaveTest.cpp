/*
 * Checks what the save stores and how it comes back. The tests change the player through its
 * setters, or write recipe rows straight through the helper, and then look from two sides: a
 * separate raw connection shows what is on disk, and a restart, which empties the memory first,
 * shows what a load rebuilds from it. The last test removes the tables under the open helper to
 * tell a failed load from an empty one.
 */
#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"

namespace {

using Save = PlayerFixture;

// A failed query also gives 0, so a missing table looks like an empty one here; the first test
// therefore counts the tables as well. The name is put into the SQL as it is and must be a plain
// table name.
long long rows(const RawSave& save, const std::string& table) {
    return save.integer("SELECT count(*) FROM " + table);
}

TEST_F(Save, FirstStartCreatesSixEmptyTablesAndOneRowWithTheDefaults) {
    const RawSave save(savePath(), kKey);
    EXPECT_EQ(save.integer("SELECT count(*) FROM sqlite_master WHERE type='table'"), 6);
    for (const char* table : {"item", "barrier", "shop", "task", "recipe"}) EXPECT_EQ(rows(save, table), 0) << table;
    EXPECT_EQ(rows(save, "user"), 1);
    EXPECT_EQ(save.integer("SELECT silver FROM user"), 10000);
    EXPECT_EQ(save.integer("SELECT physical FROM user"), 30);
    EXPECT_EQ(save.text("SELECT nick FROM user"), "userName");
    EXPECT_EQ(save.integer("SELECT signClientDay FROM user"), -1);
    EXPECT_EQ(save.integer("SELECT signServerDay FROM user"), -1);
    EXPECT_EQ(SigninModel::getInstance()->getClientDay(), -1);
    EXPECT_EQ(data().silver, 10000u);
}

TEST_F(Save, ASaveWritesTheRecordAndARestartReadsItBack) {
    player().setSilver(1234);
    player().setNick("Ann");
    player().setStep(151);
    player().getPackage()->addItem(501, 3);
    player().getShop()->buyItem(7, 2);
    player().setBarrierData(2, 900, 2, true);
    player().setTaskData(3, 1, 1, 0, true);
    RecipeCounters::getInstance()->setCount(2, 3, 1);
    RecipeCounters::getInstance()->saveFoodInfo();
    // Moves the clock to 1700000050, so the change time on disk can be told from one stamped at
    // the start.
    engine::WallClock::advance(50);
    player().setCheckPoint(4);  // the last save stamps the change time
    {
        // The block closes this second connection before the restart, so the helper is reopened
        // with no other reader on the file.
        const RawSave save(savePath(), kKey);
        EXPECT_EQ(save.integer("SELECT silver FROM user"), 1234);
        EXPECT_EQ(save.integer("SELECT checkPoint FROM user"), 4);
        EXPECT_EQ(save.integer("SELECT lastLocalChangeTime FROM user"), kStart + 50);
    }

    // A copy, not a reference: the restart resets the very record that data() refers to, and a
    // reference would compare it with itself.
    const UserData before = data();
    ASSERT_TRUE(restart());
    EXPECT_EQ(data().silver, 1234u);
    EXPECT_EQ(data().nick, "Ann");
    EXPECT_EQ(data().step, 151);
    EXPECT_EQ(data().checkPoint, 4u);
    EXPECT_EQ(data().lastLocalChangeTime, before.lastLocalChangeTime);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 3);
    EXPECT_EQ(player().getShop()->getBuyItemNum(7), 2);
    EXPECT_EQ(player().getBarrierScore(2), 900);
    EXPECT_EQ(player().getTaskData(3).com, 1);
    EXPECT_EQ(RecipeCounters::getInstance()->getCount(2, 3), 1);
}

TEST_F(Save, LoadingTwiceGivesTheStateOfLoadingOnce) {
    player().getPackage()->addItem(501, 3);
    player().setBarrierData(1, 10, 1, true);
    ASSERT_TRUE(restart());
    // Loads again into memory that is already filled. Rows must replace what is there: adding them
    // up would give 6 of item 501 instead of 3.
    ASSERT_TRUE(db_->loadAllData());
    EXPECT_EQ(player().getPackage()->getAllItems().size(), 1u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 3);
    EXPECT_EQ(player().getAllBarrierData().size(), 1u);
    EXPECT_EQ(raw().integer("SELECT count(*) FROM user"), 1);
}

TEST_F(Save, TextsWithQuotesAreStoredUnchanged) {
    // Spliced into a quoted SQL string, the first three would break the statement or end it early,
    // and the third would drop the table.
    const std::vector<std::string> names = {"say \"hi\"", "O'Brien", "x'); DROP TABLE user; --", ""};
    for (const std::string& name : names) {
        player().setNick(name);
        player().setPasswd(name);
        ASSERT_TRUE(restart());
        EXPECT_EQ(data().nick, name);
        EXPECT_EQ(data().passwd, name);
    }
}

TEST_F(Save, TheFileIsNotReadableAsPlainSqlite) {
    player().setSilver(5);
    const std::string bytes = fileBytes();
    // Makes sure there is a whole header to compare, so that a file too short for one does not
    // pass as encrypted.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_NE(bytes.substr(0, 15), "SQLite format 3");
    // Starts as true so that only the failed query can turn it false; the returned count would be
    // 0 for an empty schema too.
    bool ok = true;
    RawSave(savePath(), "").integer("SELECT count(*) FROM sqlite_master", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(Save, RecipeRowsFillTheRecipeRowsInOrderOfTheirNumber) {
    // Stored out of order on purpose: the row numbered 3 holds 30 and must come back as row 3,
    // although it was written third by chance and 5 came first. The array counts from 0 while
    // getCount counts from 1, so counts[0] is read as column 1.
    for (int num : {5, 1, 3, 2, 4}) {
        RecipeRowData row;
        row.num = num;
        row.counts[0] = num * 10;
        ASSERT_TRUE(db_->saveBarrierData(row));
    }
    ASSERT_TRUE(restart());
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(RecipeCounters::getInstance()->getCount(row, 1), row * 10);
}

TEST_F(Save, ALoneRecipeRowFillsTheFirstRecipeRow) {
    RecipeRowData row;
    // Rows are placed by their rank, not by their number: 9 is the lowest number stored, so it
    // fills row 1, and counts[3] is read as column 4.
    row.num = 9;
    row.counts[3] = 1;
    ASSERT_TRUE(db_->saveBarrierData(row));
    ASSERT_TRUE(restart());
    EXPECT_EQ(RecipeCounters::getInstance()->getCount(1, 4), 1);
}

// Pairs a table with the load that reads it, so the same list can run before and after the tables
// are dropped.
struct LoadCase {
    const char* table;
    std::function<bool(DBHelper&)> load;
};

// Holds the save locked against every other connection while it lives.
// Takes the six tables away under the open connection, from another one. (With the write-ahead
// log, no lock of another connection keeps an open connection from reading.)
bool dropTables(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, key.c_str(), int(key.size() + 1));
    bool dropped = true;
    for (const char* table : {"user", "item", "shop", "barrier", "task", "recipe"}) {
        // The first failure skips the remaining drops and makes the answer false, so the caller
        // does not go on with some tables still in place.
        dropped = dropped &&
                  sqlite3_exec(db, ("DROP TABLE " + std::string(table)).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return dropped;
}

TEST_F(Save, ALoadAnswersWhetherItReadItsTableToTheEnd) {
    // One row more than the five recipe rows: the extra one must not make the load answer false.
    for (int num = 1; num <= 6; ++num) {
        RecipeRowData row;
        row.num = num;
        ASSERT_TRUE(db_->saveBarrierData(row));
    }
    const std::vector<LoadCase> loads = {
        {"user", [](DBHelper& db) { return db.loadUserData(); }},
        {"item", [](DBHelper& db) { return db.loadPackData(); }},
        {"shop", [](DBHelper& db) { return db.loadShopData(); }},
        {"barrier", [](DBHelper& db) { return db.loadBarrierData(); }},
        {"task", [](DBHelper& db) { return db.loadTaskData(); }},
        {"recipe", [](DBHelper& db) { return db.loadRecipeData(); }},
    };
    for (const LoadCase& c : loads) EXPECT_TRUE(c.load(*db_)) << c.table << ", rows beyond the fifth recipe included";

    ASSERT_TRUE(dropTables(savePath(), kKey));
    // SQLite notices the changed schema on the open connection, so the loads now meet missing
    // tables. The item table was empty before, so its load brings nothing in either round, and
    // just the answer tells the two apart.
    for (const LoadCase& c : loads) EXPECT_FALSE(c.load(*db_)) << c.table << " could not be read";
}

}  // namespace
