#include <gtest/gtest.h>

#include <map>

#include "TableFixture.h"
#include "data/ItemDropDataModel.h"
#include "data/JsonDataReader.h"
#include "engine/services/Random48.h"

namespace {

class DropChance : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        JsonDataReader::initItemDropData(table("dropChanceConfig.json", R"([
            {"checkpointId": 1, "columnId": 1, "chance": "200:10;201:10;202:10", "extraDropRatio": 50},
            {"checkpointId": 1, "columnId": 1, "chance": "205:10"},
            {"checkpointId": 1, "columnId": 8, "chance": "203-2;204:0.9", "extraDropRatio": 10},
            {"checkpointId": 2, "columnId": 3, "chance": ""},
            {"checkpointId": 2, "columnId": 4},
            {"checkpointId": 3, "columnId": 1, "chance": "201:10;201-6:10;202:10", "extraDropRatio": 50}
        ])"),
                                         model());
    }
    static ItemDropDataModel* model() { return ItemDropDataModel::getInstance(); }
    static float weight(std::size_t entry) { return model()->getWorkingData()[0].chance[entry].chance; }
};

TEST_F(DropChance, EntriesParseIdStatusAndWeight) {
    const auto entries = ItemDropDataModel::parseChance("203-2;204:7;205-3:4;");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, 203);
    EXPECT_EQ(entries[0].num, 2);
    EXPECT_EQ(entries[0].chance, 0);
    EXPECT_EQ(entries[1].num, 1);
    EXPECT_EQ(entries[1].chance, 7);
    EXPECT_EQ(entries[2].num, 3);
    EXPECT_EQ(entries[2].chance, 4);
    EXPECT_EQ(entries[3].id, 0);  // an empty piece is an entry of weight 0
}

TEST_F(DropChance, TheRollPicksTheFirstEntryWhoseRunningWeightReachesIt) {
    EXPECT_FLOAT_EQ(model()->getTotalChanceWithCheckPointNum(1, 1), 30);
    struct Roll {
        int roll;
        int kind;
    } const rolls[] = {{0, 200}, {10, 200}, {11, 201}, {20, 201}, {21, 202}, {29, 202}};
    for (const Roll& r : rolls) EXPECT_EQ(model()->getDataWithCheckPointNum(1, 1, r.roll), (std::vector<int>{r.kind, 1}));
    EXPECT_TRUE(model()->getDataWithCheckPointNum(1, 1, 31).empty());
    // Columns outside 1 to 8 read column 1; the board's row 0 does too.
    for (int column : {0, 9, -3}) EXPECT_FLOAT_EQ(model()->getTotalChanceWithCheckPointNum(1, column), 30);
    EXPECT_EQ(model()->getDataWithCheckPointNum(1, 8, 0), (std::vector<int>{203, 2}));
}

TEST_F(DropChance, ADrawShiftsWeightToTheOtherKindsAndRecoverRestoresTheFile) {
    model()->addDropChanceWithIdEChance(1, 1, 200, 1);
    EXPECT_FLOAT_EQ(weight(0), 5);
    EXPECT_FLOAT_EQ(weight(1), 12.5f);
    EXPECT_FLOAT_EQ(weight(2), 12.5f);
    EXPECT_FLOAT_EQ(model()->getTotalChanceWithCheckPointNum(1, 1), 30);
    model()->addDropChanceWithIdEChance(1, 1, 999, 1);  // a kind the list lacks changes nothing
    EXPECT_FLOAT_EQ(weight(0), 5);
    EXPECT_FLOAT_EQ(model()->getPristineData()[0].chance[0].chance, 10);
    model()->reCoverData();
    EXPECT_FLOAT_EQ(weight(0), 10);
    EXPECT_FLOAT_EQ(weight(1), 10);
}

// A kind that comes plain and as a bubble has two entries: the one drawn gives up its weight, so
// neither of them gathers the weight of every other draw.
TEST_F(DropChance, TheDrawnEntryOfAKindWithTwoStatusesGivesUpItsWeight) {
    auto weightOf = [](std::size_t entry) { return model()->getWorkingData()[5].chance[entry].chance; };
    model()->addDropChanceWithIdEChance(3, 1, 201, 6);
    EXPECT_FLOAT_EQ(weightOf(0), 12.5f);
    EXPECT_FLOAT_EQ(weightOf(1), 5);
    EXPECT_FLOAT_EQ(weightOf(2), 12.5f);
    model()->addDropChanceWithIdEChance(3, 1, 201, 1);
    EXPECT_FLOAT_EQ(weightOf(0), 6.25f);
    EXPECT_FLOAT_EQ(weightOf(1), 8.125f);
    EXPECT_FLOAT_EQ(weightOf(2), 15.625f);
}

TEST_F(DropChance, SeededDrawsAreRepeatableAndFollowTheShiftedWeights) {
    auto draws = [] {
        model()->reCoverData();
        engine::Random48::seed(1234);
        std::vector<int> kinds;
        for (int i = 0; i < 300; ++i) kinds.push_back(model()->drawEntry(1, 1).at(0));
        return kinds;
    };
    const std::vector<int> first = draws();
    EXPECT_EQ(first, draws());
    std::map<int, int> counts;
    for (int kind : first) ++counts[kind];
    // The shift keeps the three kinds close to even, closer than independent draws would.
    for (int kind : {200, 201, 202}) EXPECT_NEAR(counts[kind], 100, 25);
}

TEST_F(DropChance, ListsWithoutUsableEntries) {
    EXPECT_TRUE(model()->drawEntry(7, 1).empty());  // no row
    EXPECT_FLOAT_EQ(model()->getTotalChanceWithCheckPointNum(2, 4), 0);
    EXPECT_TRUE(model()->drawEntry(2, 4).empty());  // a row without entries
    EXPECT_EQ(model()->drawEntry(2, 3), (std::vector<int>{0, 1}));  // the empty text's one entry
    // A total of 0.9 truncates to 0: roll 0 draws the first entry even with weight 0.
    EXPECT_EQ(model()->drawEntry(1, 8), (std::vector<int>{203, 2}));
}

}  // namespace
