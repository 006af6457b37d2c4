#pragma once

#include <vector>

// The columns of the player row after its key `id`, in table order, declared once for the table
// definition, the load, the save and the first row:
//   FIELD(column, default)  an integer field of UserData
//   TEXT(column)            a text field of UserData
//   KEPT(column)            a text field of UserData that is written only with the first row
//   SIGN(column, default)   a day of the sign-in holder, written only by the sign-in save
#define USER_COLUMNS(FIELD, TEXT, KEPT, SIGN)                                                  \
    TEXT(nick) TEXT(passwd) KEPT(name)                                                         \
    FIELD(gold, 0) FIELD(silver, 0) FIELD(star, 0) FIELD(physical, 30) FIELD(checkPoint, 0)    \
    FIELD(shopDiscountDay, 0) FIELD(lastLocalChangeTime, 0) FIELD(fristPlayDay, 0)             \
    FIELD(phyStartTime, 0) FIELD(picId, 1) FIELD(unlockId, 1) FIELD(unlockAgreeNum, 0)         \
    FIELD(music, 3) FIELD(starRank, 1) SIGN(signClientDay, -1) SIGN(signServerDay, -1)         \
    FIELD(step, 2) FIELD(noLimitTime, 0) TEXT(userID)

#define GAME_TABLE_INTEGER_COLUMN(column, value) ", " #column " INTEGER DEFAULT " #value
#define GAME_TABLE_TEXT_COLUMN(column) ", " #column " TEXT"

// The six table definitions of the local save; each creates its table only when it is missing.
struct GameTable {
    static constexpr const char* USER =
        "CREATE TABLE IF NOT EXISTS user(id INTEGER PRIMARY KEY"
        USER_COLUMNS(GAME_TABLE_INTEGER_COLUMN, GAME_TABLE_TEXT_COLUMN, GAME_TABLE_TEXT_COLUMN,
                     GAME_TABLE_INTEGER_COLUMN) ")";
    static constexpr const char* PACK =
        "CREATE TABLE IF NOT EXISTS item(id INTEGER PRIMARY KEY, count INTEGER NOT NULL)";
    static constexpr const char* BARRIER =
        "CREATE TABLE IF NOT EXISTS barrier(id INTEGER PRIMARY KEY, score INTEGER, star INTEGER)";
    static constexpr const char* SHOP =
        "CREATE TABLE IF NOT EXISTS shop(id INTEGER PRIMARY KEY, count INTEGER NOT NULL)";
    static constexpr const char* TASK =
        "CREATE TABLE IF NOT EXISTS task(day INTEGER PRIMARY KEY, com INTEGER DEFAULT 0, "
        "done INTEGER DEFAULT 0, startTime INTEGER DEFAULT 0)";
    static constexpr const char* RECIPE =
        "CREATE TABLE IF NOT EXISTS recipe(num INTEGER PRIMARY KEY, num1 INTEGER DEFAULT 0, "
        "num2 INTEGER DEFAULT 0, num3 INTEGER DEFAULT 0, num4 INTEGER DEFAULT 0)";

    // In creation order: user, item, barrier, shop, task, recipe.
    static std::vector<const char*> loadAllTables() { return {USER, PACK, BARRIER, SHOP, TASK, RECIPE}; }
};

#undef GAME_TABLE_INTEGER_COLUMN
#undef GAME_TABLE_TEXT_COLUMN
