#pragma once

#include <cstdint>
#include <string>

// The player's record. Every field but `token` and `isNoLimitPhy` is a column of the single row of
// the table `user`; the field names are the column names.
struct UserData {
    uint32_t id = 0;  // role id on the game server
    std::string nick = "userName";
    std::string passwd;
    std::string name;
    uint32_t gold = 0;
    uint32_t silver = 10000;
    uint32_t star = 0;
    uint32_t physical = 30;  // energy, at most 30
    uint32_t checkPoint = 0;
    uint32_t picId = 1;
    int32_t unlockId = 1;
    std::string token;  // login token of the web service, never saved
    uint32_t shopDiscountDay = 0;
    uint32_t lastLocalChangeTime = 0;
    uint32_t fristPlayDay = 0;
    int32_t phyStartTime = 0;  // the energy clock
    uint32_t music = 3;        // value 2 set: music on; value 1 set: sound effects on
    int32_t starRank = 1;
    uint32_t unlockAgreeNum = 0;
    uint32_t noLimitTime = 0;  // start of the unlimited-energy period, 0 when none
    int32_t step = 2;          // tutorial progress
    bool isNoLimitPhy = false;
    std::string userID;  // account name of the web login
};

// One level's saved result.
struct BarrierData {
    int id = 0;
    int score = 0;
    int star = 0;
};

// One day of the seven-day tasks. `com`: 0 open, 1 complete, 2 reward collected; `done`: 2 reopened
// for gold (then `startTime` holds the reopening), 1 otherwise.
struct TaskData {
    int day = 0;
    int com = 0;
    int done = 0;
    int startTime = 0;
};

// The counters the home screen must redraw.
enum UpdateFieldCode : uint8_t {
    UPDATE_GOLD = 1,
    UPDATE_SILVER = 2,
    UPDATE_STAR = 3,
    UPDATE_PHYSICAL = 4,
};

// Why gold changed; sent to the game server with the synchronisation.
enum CoinChangeReason : int {
    COIN_SERVER_SYNC = 1,
    COIN_RECIPE_DROP = 2,
    COIN_BUY_WITH_GOLD = 3,
    COIN_RECHARGE = 4,
    COIN_REWARD = 5,
    COIN_MAKE_UP_SIGNIN = 6,
    COIN_ENERGY_REFILL = 7,
    COIN_KITCHEN_UPGRADE = 8,
    COIN_KITCHEN_GOLD_FOOD = 9,
    COIN_TASK_RESET = 10,
    COIN_FLOOR_UNLOCK = 14,
    COIN_INVITE_CHEST = 16,
};
