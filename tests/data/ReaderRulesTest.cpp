/*
 * Checks the rules by which JsonDataReader turns table files into model rows: which file is read,
 * what happens to unreadable content, how missing or oddly typed fields are filled, and whether
 * the first or the last of repeated rows counts. The tests write a file through the fixture, load
 * it into a singleton model and compare the answers. Some write the same file twice, because
 * models differ in what a second load does: keyed records keep the rows they hold, while whole
 * tables are replaced. The fixture puts one known text row in place so that a load that should
 * change nothing can be noticed.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "data/BarrierModel.h"
#include "data/ChineseTextModel.h"
#include "data/JsonDataReader.h"
#include "data/LevelGridModels.h"
#include "data/RewardModels.h"
#include "data/ShopModels.h"
#include "data/TutorialModels.h"
#include "data/WanDouLiHeModel.h"

namespace {

class ReaderRules : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        BarrierModel::getInstance()->clear();
        ShopDataModel::getInstance()->clear();
        NewbieModel::getInstance()->clear();
        BuqianCostModel::getInstance()->clear();
        // The row 1, "kept", marks an untouched model. Tests of failed loads look for it, and
        // tests of successful loads check that it is gone.
        ChineseTextModel::getInstance()->setData({{1, "kept"}});
    }
};

struct BrokenFile {
    const char* name;
    std::string content;
    bool write;
};

TEST_F(ReaderRules, UnreadableFilesLeaveTheModelUntouched) {
    // The zero byte case gives its length of 22 because a string built from the plain literal
    // would end at the first byte and be empty. The content after that byte is a valid table, so
    // only the leading zero makes it unreadable. The object case is valid JSON too, but its root
    // is not an array.
    const BrokenFile cases[] = {
        {"absent", "", false},
        {"empty", "", true},
        {"zero byte first", std::string("\0[{\"ID\":2,\"TEXT\":\"x\"}]", 22), true},
        {"unparsable", "[{\"ID\":2,", true},
        {"object root", "{\"ID\":2,\"TEXT\":\"x\"}", true},
        // A pack could bring it; a recursive parser would overflow its stack.
        {"a million nested arrays", std::string(1000000, '[') + std::string(1000000, ']'), true},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The absent case writes nothing and asks for a name that has no file. Its content field
        // is not used.
        const std::string path = c.write ? table("ChineseText.json", c.content) : "data/missing.json";
        JsonDataReader::initChineseTextData(path, ChineseTextModel::getInstance());
        EXPECT_EQ(ChineseTextModel::getInstance()->getDataWithCheckPointNum(1), "kept");
        // The size is checked as well as the text, since a row added under ID 2 would leave row 1
        // reading "kept". The cases share one model, so each also relies on the one before having
        // changed nothing.
        EXPECT_EQ(ChineseTextModel::getInstance()->getAllData().size(), 1u);
    }
}

TEST_F(ReaderRules, ADownloadedTableOverridesThePackagedOne) {
    table("ChineseText.json", R"([{"ID": 1, "TEXT": "packaged"}])");
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(root_ + "download/data"));
    ASSERT_TRUE(files->writeStringToFile(R"([{"ID": 1, "TEXT": "downloaded"}])", root_ + "download/data/ChineseText.json"));
    // Search paths are tried in order, so the download folder must come first. Both folders hold
    // data/ChineseText.json, and the loader gets only that relative name; with the order reversed
    // it would read "packaged".
    files->setSearchPaths({root_ + "download/", root_});
    JsonDataReader::initChineseTextData("data/ChineseText.json", ChineseTextModel::getInstance());
    EXPECT_EQ(ChineseTextModel::getInstance()->getDataWithCheckPointNum(1), "downloaded");
}

TEST_F(ReaderRules, AnEmptyArrayEmptiesAWholeTableModel) {
    // A valid empty array is a successful load with no rows, so "kept" disappears. This differs
    // from an empty file, which leaves the model alone.
    JsonDataReader::initChineseTextData(table("ChineseText.json", "[]"), ChineseTextModel::getInstance());
    EXPECT_TRUE(ChineseTextModel::getInstance()->getAllData().empty());
}

TEST_F(ReaderRules, MissingKeysTakeTheDefaultsOfTheirOwnRow) {
    // Row 2 has only its ID and must read 0 rather than take over the 20 steps and 5 PHYSICAL of
    // the row before it. AWARDTYPE 259 is 256 + 3, so 3 is left in 8 bits.
    JsonDataReader::initBarrierData(table("Barrier.json", R"([
        {"ID": 1, "STEP": 20, "PHYSICAL": 5, "AWARDTYPE": 259},
        {"ID": 2},
        {"STEP": 7}
    ])"),
                                    BarrierModel::getInstance());
    BarrierModel* model = BarrierModel::getInstance();
    EXPECT_EQ(model->getStep(1), 20);
    EXPECT_EQ(model->getAwardType(1), 3);  // low 8 bits
    EXPECT_EQ(model->getStep(2), 0);
    EXPECT_EQ(model->getData(2)->PHYSICAL, 0);
    EXPECT_EQ(model->getStep(0), 7);  // a row without "ID" is filed under level 0
}

TEST_F(ReaderRules, TextOrIntegerFieldsReadNumbersAsTheirDecimalText) {
    // These columns hold ';' lists but may also be written as a number. The integer 50 becomes the
    // text "50", a list of one entry.
    JsonDataReader::initWanDoiLiHeData(table("wanDouLiHeConfig.json", R"([
        {"checkpointId": 4, "wandou_rand": 50, "wandou_step": "10;20;30", "wandou_dropLines": 1.5, "rightMove": 2},
        {"checkpointId": 4, "wandou_num": 9}
    ])"),
                                       WanDouLiHeModel::getInstance());
    WanDouLiHeModel* model = WanDouLiHeModel::getInstance();
    // Entries are counted from 1: the second step of "10;20;30" is 20. Position 0 and positions
    // past the end give 0.
    EXPECT_EQ(model->getRandWithIdAndWanDouNum(4, 1), 50);
    EXPECT_EQ(model->getRandWithIdAndWanDouNum(4, 2), 0);
    EXPECT_EQ(model->getMaxStepWithIdAndWanDouNum(4, 2), 20);
    EXPECT_EQ(model->getMaxStepWithIdAndWanDouNum(4, 4), 0);
    EXPECT_EQ(model->getMaxStepWithIdAndWanDouNum(4, 0), 0);
    EXPECT_EQ(model->getWanDouDropLine(4), "");  // a fractional number is no text here
    EXPECT_FALSE(model->shouldRightMove(4));     // only 1 shifts
    EXPECT_EQ(model->getTotalWanDouNum(4), 0);   // the first row of a level is used
    // A level without a row gives -1, not 0.
    EXPECT_EQ(model->getLiHeDaoJuId(99), -1);

    // This table treats fractions differently from the one above: 2.9 is cut to "2" where 1.5 gave
    // an empty text. A boolean gives an empty text, and the second row of id 11 is not used.
    JsonDataReader::initNewbieGuideData(table("NewbieGuide.json", R"([
        {"id": 11, "param1": 150, "param2": true, "param3": "10;20", "param4": 2.9},
        {"id": 11, "param1": "second"}
    ])"),
                                        NewbieModel::getInstance());
    const NewbieElem* step = NewbieModel::getInstance()->getData(11);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->param1, "150");
    EXPECT_EQ(step->param2, "");
    EXPECT_EQ(step->param3, "10;20");
    EXPECT_EQ(step->param4, "2");
    EXPECT_EQ(step->delayPrev, 0);
}

TEST_F(ReaderRules, KeyedRecordsKeepTheFirstRowOfAnIdAlsoAcrossLoads) {
    const std::string path = table("shop_item.json", R"([
        {"ID": 3, "NAME": "first", "ITEMS": "501;2|501;5|502;1"},
        {"ID": 3, "NAME": "second"},
        {"ID": 4, "TYPE": 1}
    ])");
    JsonDataReader::initShopData(path, ShopDataModel::getInstance());
    // The same path now holds other rows. The second load adds 5 but does not replace 3, because
    // an id that is already stored keeps its record until the model is cleared.
    table("shop_item.json", R"([{"ID": 3, "NAME": "reloaded"}, {"ID": 5, "TYPE": 0}])");
    JsonDataReader::initShopData(path, ShopDataModel::getInstance());
    ShopDataModel* shop = ShopDataModel::getInstance();
    EXPECT_EQ(shop->getItemName(3), "first");
    EXPECT_EQ(shop->getItems(3), (std::map<int, int>{{501, 2}, {502, 1}}));
    EXPECT_EQ(shop->getItemIcon(3), "");  // no "ICON", no bare folder
    EXPECT_NE(shop->getData(5), nullptr);
    // Of the stored rows only 4 has TYPE 1. The second call checks that asking again does not add
    // the same rows to the list once more.
    EXPECT_EQ(shop->getItemItems().size(), 1u);
    EXPECT_EQ(shop->getItemItems().size(), 1u);
}

TEST_F(ReaderRules, WholeTablesAreReplacedOnASecondLoad) {
    const std::string path = table("ChineseText.json", R"([{"ID": 12, "TEXT": "a"}, {"ID": 12, "TEXT": "b"}])");
    JsonDataReader::initChineseTextData(path, ChineseTextModel::getInstance());
    EXPECT_EQ(ChineseTextModel::getInstance()->getDataWithCheckPointNum(12), "a");
    // The load replaced the whole model, so the row 1 from the setup is gone. Of the two rows with
    // ID 12 the first is the one found.
    EXPECT_EQ(ChineseTextModel::getInstance()->getDataWithCheckPointNum(1), "");
    table("ChineseText.json", R"([{"ID": 13, "TEXT": "c"}])");
    JsonDataReader::initChineseTextData(path, ChineseTextModel::getInstance());
    EXPECT_EQ(ChineseTextModel::getInstance()->getDataWithCheckPointNum(12), "");
    EXPECT_EQ(ChineseTextModel::getInstance()->getDataWithCheckPointNum(13), "c");
}

TEST_F(ReaderRules, TablesWhoseLaterRowsWin) {
    JsonDataReader::initBuqianCostData(table("BuqianCost.json", R"([
        {"ID": 1, "Cost": 5}, {"ID": 1, "Cost": 8}, {"ID": 2}, {"Cost": 3}
    ])"),
                                       BuqianCostModel::getInstance());
    EXPECT_EQ(BuqianCostModel::getInstance()->getCost(1), 8);
    // Only ID 1 is stored, with its later cost of 8. The row without a Cost and the row without an
    // ID are both left out.
    EXPECT_EQ(BuqianCostModel::getInstance()->getAllData().size(), 1u);

    // A lock row is stored as a list of the values present, and the star number is read by its
    // place. Without FLOORID the 9 of lock 3 moves one place forward, so the place of STARNUM is
    // empty and the answer is 0.
    JsonDataReader::initUnlockStar(table("FloorOpen.json", R"([
        {"ID": 2, "FLOORID": 2, "STARNUM": 30}, {"ID": 2, "FLOORID": 2, "STARNUM": 45}, {"ID": 3, "STARNUM": 9}
    ])"),
                                   UnlockModel::getInstance());
    EXPECT_EQ(UnlockModel::getInstance()->getStarNumWithRank(2), 45);
    EXPECT_EQ(UnlockModel::getInstance()->getStarNumWithRank(3), 0);  // a row short of STARNUM's place

    JsonDataReader::initCSMData(table("chuanSongMen.json", R"([
        {"checkpointId": 5, "linenum": 9, "column1": "first"},
        {"checkpointId": 5, "linenum": 9, "column1": "second"}
    ])"),
                                CheckPointCSMData::getInstance());
    // Here both rows of level 5 stay in the list, and the lookup by level uses the first.
    EXPECT_EQ(CheckPointCSMData::getInstance()->getAllData().size(), 2u);
    EXPECT_EQ(CheckPointCSMData::getInstance()->getDataWithCheckPointNum(5).substr(0, 6), "first|");
}

TEST_F(ReaderRules, CpNumIsTakenFromTheFirstRowOnly) {
    JsonDataReader::cpNum = 0;
    table("cpNum.json", R"([{"checkpointId": 17}])");
    JsonDataReader::setCPNum();
    EXPECT_EQ(JsonDataReader::cpNum, 17);
    EXPECT_EQ(JsonDataReader::getCPNum(), 17);
    // The first row has no checkpointId, and the second row is not consulted. Nothing is assigned,
    // so the earlier 17 stays.
    table("cpNum.json", R"([{"other": 3}, {"checkpointId": 4}])");
    JsonDataReader::setCPNum();
    EXPECT_EQ(JsonDataReader::cpNum, 17);
    // A battle clears the override; a file without the key does not bring the old value back.
    JsonDataReader::cpNum = 0;
    // With cpNum set to 0 beforehand, an empty array leaves it at 0.
    table("cpNum.json", "[]");
    JsonDataReader::setCPNum();
    EXPECT_EQ(JsonDataReader::cpNum, 0);
    EXPECT_EQ(JsonDataReader::getCPNum(), 0);
}

}  // namespace
