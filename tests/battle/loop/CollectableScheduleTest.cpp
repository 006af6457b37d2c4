/*
 * Checks when a level's collectables come in and which kind a new cube gets. The fixture puts one
 * level row into the shared model; the schedule tests start a new schedule and ask takeIfDue with
 * a number of moves made. The models and the random generator are shared state, so rows are
 * emptied at the end and the generator is seeded before a draw is compared.
 */
#include <gtest/gtest.h>

#include "base/ToolFunc.h"
#include "battle/board/CollectableSchedule.h"
#include "battle/board/NewCubeKind.h"
#include "data/ItemDropDataModel.h"
#include "data/WanDouLiHeModel.h"
#include "engine/services/Random48.h"

namespace {

constexpr int kLevel = 77;
constexpr int kCollectable = 400;

class CollectableScheduleTest : public ::testing::Test {
protected:
    // Each collectable has its own chance and latest move: 30 and move 10 for the first, 30 and
    // move 20 for the second.
    void SetUp() override {
        WANDOULIHEDATASTR row;
        row.checkpointId = kLevel;
        row.wandou_num = 2;
        row.wandou_id = kCollectable;
        row.wandou_rand = "30;30";
        row.wandou_step = "10;20";
        WanDouLiHeModel::getInstance()->setData({row});
    }
    void TearDown() override {
        WanDouLiHeModel::getInstance()->setData({});
    }
};

}  // namespace

// With a chance of 30 a roll of 1 to 29 brings the collectable in; the roll is the next draw of
// the shared generator.
TEST_F(CollectableScheduleTest, DueByItsChanceRoll) {
    int due = 0, notDue = 0;
    for (long seed = 1; seed <= 40; ++seed) {
        engine::Random48::seed(seed);
        const int roll = ToolFunc::getRandomNum(100) + 1;
        // Seeding again rewinds the generator, so the schedule meets the very roll just read; one
        // more draw before that roll would break the comparison.
        engine::Random48::seed(seed);
        CollectableSchedule schedule;
        schedule.start(kLevel, 2, 0);
        const int kind = schedule.takeIfDue(0);
        EXPECT_EQ(kind == kCollectable, roll < 30) << "roll " << roll;
        (kind == kCollectable ? due : notDue)++;
    }
    // Both outcomes have to occur among the 40 seeds, or the comparison above would have tested
    // one side only.
    EXPECT_GT(due, 0);
    EXPECT_GT(notDue, 0);
}

TEST_F(CollectableScheduleTest, DueAtItsLatestMoveAfterOneLeftAndNeverBeyondTheTotal) {
    CollectableSchedule schedule;
    schedule.start(kLevel, 2, 0);
    EXPECT_EQ(schedule.takeIfDue(9), kCollectable);  // moves made + 1 reaches 10
    EXPECT_EQ(schedule.getDropped(), 1);

    schedule.markLeft();
    // Due with no move made: the one that left brings in the next without waiting for its move 20,
    // and taking it clears the mark.
    EXPECT_EQ(schedule.takeIfDue(0), kCollectable);
    EXPECT_FALSE(schedule.hasJustLeft());
    EXPECT_EQ(schedule.getDropped(), 2);

    schedule.markLeft();
    // Both collectables are out, so neither the mark nor 100 moves brings a third.
    EXPECT_EQ(schedule.takeIfDue(100), -1);
}

TEST_F(CollectableScheduleTest, LevelWithoutCollectablesNeverDropsOne) {
    CollectableSchedule schedule;
    schedule.start(kLevel + 1, WanDouLiHeModel::getInstance()->getTotalWanDouNum(kLevel + 1), 0);
    EXPECT_EQ(schedule.takeIfDue(1000), -1);
}

TEST(NewCubeKindTest, FromTheRowsChancesOrAPlainColour) {
    ITEMDROPDATASTR row;
    row.checkpointId = kLevel + 1;
    row.columnId = 1;
    // An entry without a dash yields 1 as its second number, so 201 comes with 1 and 203-2 with 2.
    row.chance = ItemDropDataModel::parseChance("201:10;203-2:10");
    ItemDropDataModel::getInstance()->setData({row});
    engine::Random48::seed(5);
    for (int i = 0; i < 20; ++i) {
        // Row 0 draws from the entry with columnId 1: the table counts columns from 1, the board
        // from 0.
        const std::vector<int> drawn = NewCubeKind::fromDropChances(kLevel + 1, 0);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_TRUE((drawn[0] == 201 && drawn[1] == 1) || (drawn[0] == 203 && drawn[1] == 2));
    }
    // Row 2 of another level has no chances at all: a normal cube of one of the six colours.
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> drawn = NewCubeKind::fromDropChances(kLevel + 5, 2);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_GE(drawn[0], 200);
        EXPECT_LE(drawn[0], 205);
        EXPECT_EQ(drawn[1], 1);
    }
    ItemDropDataModel::getInstance()->setData({});
}
