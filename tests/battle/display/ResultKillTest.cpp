#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "battle/GameResultLayer.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/player/DBHelper.h"
#include "data/player/RecipeCounters.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

// Stars at 100, 200 and 300 points; a win without a new star pays the Normal pair: 3 gold.
const std::vector<int> kAwardRow = {10, 1, 20, 2, 40, 3, 99, 9, 3, 1, 1};
constexpr unsigned kGoldPerWin = 3;
constexpr int kFirstScore = 1000;
constexpr int kKills = 40;
constexpr int kMaxKillDelayUs = 20000;

using ResultKill = DisplayFixture;

// Runs in the child: its own connection to the save, then three-star wins of the level, each
// one point better than the last, until it is killed. Each win's gold and score reach the save
// in one transaction.
[[noreturn]] void winForever(int level, int ready) {
    DBHelper db;
    DBHelper::setShared(&db);
    if (!db.loadAllData()) _exit(2);
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(3);
    UserDataModel* player = UserDataModel::getInstance();
    for (int score = player->getBarrierScore(level) + 1;; ++score) {
        GameResultLayer* result = GameResultLayer::create(level, 3, score);
        engine::Director::getInstance()->getRunningScene()->addChild(result);
        result->removeFromParent();
    }
}

// A level result shown on the result screen pays and stores the level's score together: killed at
// any moment, the save never holds one win's gold without its score, or its score without its gold.
TEST_F(ResultKill, AKillAtAnyMomentLeavesTheWinsGoldAndScoreTogether) {
    setLevel(1, 10, "", 100, 200, 300);
    GateStarAward::getInstance()->setData({{kLevel, kAwardRow}}, {{kLevel, {"icon_gold.png", "icon_energy.png"}}});
    Recipe::getInstance()->setRecipeId({});
    RecipeCounters::getInstance()->reset();
    {
        DBHelper db;
        DBHelper::setShared(&db);
        ASSERT_TRUE(db.loadAllData());
        UserDataModel::getInstance()->setBarrierData(kLevel, kFirstScore, 3, true);
        UserDataModel::getInstance()->getUserData().gold = 0;
        ASSERT_TRUE(db.saveData());
        DBHelper::setShared(nullptr);
    }
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        if (child == 0) winForever(kLevel, ends[1]);
        ASSERT_GT(child, 0);
        close(ends[1]);
        char byte = 0;
        ASSERT_EQ(read(ends[0], &byte, 1), 1) << "the child could not open the save";
        close(ends[0]);
        // Spread over the first wins, so that kills land in every part of one.
        usleep(useconds_t(kMaxKillDelayUs * (kill + 1) / kKills));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        UserDataModel::getInstance()->reset();
        DBHelper db;
        DBHelper::setShared(&db);
        ASSERT_TRUE(db.loadAllData());
        UserDataModel* player = UserDataModel::getInstance();
        const unsigned wins = unsigned(player->getBarrierScore(kLevel) - kFirstScore);
        ASSERT_EQ(player->getUserData().gold, wins * kGoldPerWin) << "a win half saved";
        DBHelper::setShared(nullptr);
    }
}

}  // namespace
