// The game's own tables, loaded as the game loads them and checked against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "data/BarrierModel.h"
#include "data/BoardItemModels.h"
#include "data/ChineseTextModel.h"
#include "data/DataModelOperater.h"
#include "data/DataText.h"
#include "data/InviteFriendRewardDataModel.h"
#include "data/ItemDropDataModel.h"
#include "data/ItemModel.h"
#include "data/JsonDataReader.h"
#include "data/KitchenModels.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "data/Recipe.h"
#include "data/RewardModels.h"
#include "data/ShopModels.h"
#include "data/TaskModel.h"
#include "data/TextFormatter.h"
#include "data/TutorialModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/services/FileUtils.h"

namespace {

// File names are relative to data/. The parse test reads these files directly, without going
// through the models.
const char* const kTables[] = {
    "Item.json", "checkPointConfig.json", "checkPointIceBelow.json", "checkPointIceAbove.json", "checkPointIteminit.json",
    "checkPointBuffConfig.json", "chuanSongMen.json", "itemMapConfig.json", "itemCubeConfig.json", "itemBuffConfig.json",
    "shop_item.json", "Barrier.json", "wanDouLiHeConfig.json", "extraSwapScore.json", "dropChanceConfig.json",
    "kitchen.json", "kitchenFood.json", "Task.json", "InviteFriend.json", "ChineseText.json", "SignInAward.json",
    "BuqianCost.json", "GiftBag.json", "StarAward.json", "HeadIcon.json", "shipudrop.json", "shipureward.json",
    "shipufood.json", "FloorOpen.json", "GateStarAward.json", "Recharge.json", "NewbieGuide.json", "Newplayergift.json",
    "cpNum.json"};

// Every text number the screens look up, with the values their callers format it with:
// 'i' a 32-bit integer, 's' a text; "" a text shown as it stands.
const std::map<int, std::string> kTextCallers = {
    {3, ""},   {4, "i"},  {5, "i"},  {6, "si"}, {8, ""},   {9, ""},   {10, ""},  {11, ""},  {12, ""},  {13, ""},
    {14, "i"}, {15, "i"}, {17, "i"}, {18, ""},  {19, "i"}, {21, "i"}, {22, "i"}, {23, ""},  {24, ""},  {25, ""},
    {27, "i"}, {28, "si"}, {29, "i"}, {30, ""}, {31, ""},  {32, "s"}, {33, ""},  {34, ""},  {35, ""},  {36, ""},
    {37, "i"}, {38, "i"}, {41, "i"}, {43, ""},  {44, ""},  {45, ""},  {46, "s"}, {47, ""},  {48, ""},  {49, ""},
    {50, "i"}, {51, ""},  {53, ""},  {54, ""},  {55, ""},  {56, ""},  {57, "si"}, {58, "s"}, {59, "s"}, {60, "i"},
    {62, ""},  {63, "i"}, {77, ""},  {78, ""},  {79, ""},  {80, ""},  {81, ""},  {82, ""},  {84, ""},  {85, ""},
    {86, ""},  {87, "i"}, {88, ""},
};

// Cube ids from 200 to 205, both ends included, count as colours in the tests below.
constexpr int kColourFirst = 200;
constexpr int kColourLast = 205;

// The tables are loaded once for the whole suite, and the tests share the singleton models. A test
// must therefore leave the models as it found them, or the later ones would check changed data.
class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loading also opens the local save: keep it in a folder of its own.
        char pattern[] = "/tmp/bs_shipped_XXXXXX";
        // mkdtemp writes the final name into its argument, so pattern has to be a writable array
        // and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable_ = pattern;
        // Both paths must be set before the load: the save is opened in the writable folder, and
        // the tables are found through the search path.
        engine::FileUtils::getInstance()->setWritablePath(writable_);
        engine::FileUtils::getInstance()->setSearchPaths({BLOCKSPLASH_RES_DIR "/"});
        // These models keep a record they already hold for an id. If another suite in the same
        // process had filled them, its small test rows would win over the real ones, so they are
        // emptied first.
        BarrierModel::getInstance()->clear();
        ItemModel::getInstance()->clear();
        ShopDataModel::getInstance()->clear();
        RechargeModel::getInstance()->clear();
        GiftBagModel::getInstance()->clear();
        KitchenModel::getInstance()->clear();
        TaskModel::getInstance()->clear();
        SignInAwardModel::getInstance()->clear();
        BuqianCostModel::getInstance()->clear();
        NewbieModel::getInstance()->clear();
        NewPlayerGiftModel::getInstance()->clear();
        DataModelOperater::getInstance()->initAllDataModel();
        // These two tables are loaded by calls of their own after the full load, since the
        // tutorial and gift tests need them.
        JsonDataReader::initNewbieGuideData("data/NewbieGuide.json", NewbieModel::getInstance());
        JsonDataReader::initNewPlayerGiftData("data/Newplayergift.json", NewPlayerGiftModel::getInstance());
    }

    static void TearDownTestSuite() { engine::FileUtils::getInstance()->removeDirectory(writable_); }

    static inline std::string writable_;

    // The number of levels is the number of rows in the layout grid. The loops run from 1 to this
    // number, which relies on the level ids having no gaps; the numbering test checks that.
    static int levelCount() { return static_cast<int>(CheckPointDataModel::getInstance()->size()); }

    // Five grids share the LevelGridMap type. The portal grid is the sixth and has its own type,
    // so tests handle it separately.
    static std::vector<LevelGridMap*> mapGrids() {
        return {CheckPointDataModel::getInstance(), CheckPointDataBelowModel::getInstance(), CheckPointDataAboveModel::getInstance(),
                CheckPointInitData::getInstance(), CheckPointBuffData::getInstance()};
    }

    static std::vector<std::string> cells(LevelGridMap* grid, int level) {
        return DataText::split(grid->getDataWithCheckPointNum(level), '|');
    }

    static bool cellExists(int level, int line, int row) {
        if (line < 0 || line > 8 || row < 0 || row > 8) return false;
        return !LevelCell::isEmpty(cells(CheckPointDataModel::getInstance(), level)[line * 9 + row]);
    }

    // The type lookup answers -1 when no cube row has this id and status.
    static bool isCubeRow(int kind, int status) { return ItemDataModel::getInstance()->getTypeWithIdAndStatus(kind, status) != -1; }
    // A lookup that fails still returns a record, so the id in the record is compared with the id
    // asked for.
    static bool isMapItem(int id) { return ItemMapModel::getInstance()->getDataWithIdAndKey(id).oriItemId == id; }
    static bool isBuff(int id) { return ItemBuffModel::getInstance()->getDataStrWithId(id).oriItemId == id; }
};

// The keys come out in the order of the map, which for std::map is ascending. Comparing them with
// range therefore proves in one step that no id is missing, extra or out of bounds. The cast lets
// unsigned keys be compared with int.
template <class Map>
std::vector<int> keysOf(const Map& map) {
    std::vector<int> keys;
    for (const auto& entry : map) keys.push_back(static_cast<int>(entry.first));
    return keys;
}

// Both ends are included, and a last value below the first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v) values.push_back(v);
    return values;
}

// Packed lists never start or end with a separator and never hold an empty piece.
void expectCleanLists(const rapidjson::Value& value, const std::string& where) {
    // Walks down through arrays and objects to the strings. Objects add their member name to the
    // path, so a failure names the file and the column, such as "Barrier.json AWARD".
    if (value.IsArray()) {
        for (const auto& element : value.GetArray()) expectCleanLists(element, where);
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) expectCleanLists(member.value, where + " " + member.name.GetString());
    } else if (value.IsString()) {
        const std::string text = value.GetString();
        // Text with a space is taken for a sentence, where a colon or semicolon is ordinary
        // punctuation. Leaving on empty text also protects the front and back calls below.
        if (text.empty() || text.find(' ') != std::string::npos) return;  // prose
        const std::string separators = "|;:";
        // "200;20|201;15" passes. "200;20|" ends in a separator and "200;;20" holds an empty
        // piece, so both fail.
        const bool clean = separators.find(text.front()) == std::string::npos && separators.find(text.back()) == std::string::npos &&
                           text.find("||") == std::string::npos && text.find(";;") == std::string::npos &&
                           text.find("::") == std::string::npos;
        EXPECT_TRUE(clean) << where << ": \"" << text << "\"";
    }
}

TEST_F(ShippedData, EveryTableParsesAsAnArrayWithCleanLists) {
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        const std::string content = engine::FileUtils::getInstance()->getStringFromFile(std::string("data/") + name);
        // A missing or unreadable file ends the test here, as the steps below need its content. An
        // empty array is also refused further down, since loading one would leave a model without
        // rows.
        ASSERT_FALSE(content.empty());
        rapidjson::Document document;
        document.Parse(content.c_str(), content.size());
        ASSERT_FALSE(document.HasParseError());
        ASSERT_TRUE(document.IsArray());
        EXPECT_FALSE(document.Empty());
        expectCleanLists(document, name);
    }
}

TEST_F(ShippedData, LevelsAreNumberedWithoutGapsAndHaveSixFullGrids) {
    // Other tests index levels from 1 to levelCount and cells from 0 to 80 without checking. The
    // numbering and the 81 cells a level must have are established here.
    const int levels = levelCount();
    ASSERT_GE(levels, 31);  // two floor locks, after levels 15 and 30, with a level behind each
    const std::vector<int> ids = range(1, levels);
    for (LevelGridMap* grid : mapGrids()) EXPECT_EQ(keysOf(grid->getAllData()), ids);
    EXPECT_EQ(keysOf(BarrierModel::getInstance()->getAllData()), ids);
    // The sizes must match before the loop, which reads the portal rows by position.
    ASSERT_EQ(CheckPointCSMData::getInstance()->getAllData().size(), static_cast<std::size_t>(levels));
    for (int level : ids) {
        SCOPED_TRACE(level);
        // Portal rows are kept as a list, so their order counts too: level n must stand at
        // position n - 1.
        EXPECT_EQ(CheckPointCSMData::getInstance()->getAllData()[static_cast<std::size_t>(level - 1)].checkpointId, level);
        for (LevelGridMap* grid : mapGrids()) EXPECT_EQ(cells(grid, level).size(), 81u);
        EXPECT_EQ(DataText::split(CheckPointCSMData::getInstance()->getDataWithCheckPointNum(level), '|').size(), 81u);
    }
}

TEST_F(ShippedData, GridCellsNameKnownPiecesOnExistingCells) {
    for (int level = 1; level <= levelCount(); ++level) {
        SCOPED_TRACE(level);
        const auto below = cells(CheckPointDataBelowModel::getInstance(), level);
        const auto above = cells(CheckPointDataAboveModel::getInstance(), level);
        const auto init = cells(CheckPointInitData::getInstance(), level);
        const auto buffs = cells(CheckPointBuffData::getInstance(), level);
        const auto layout = cells(CheckPointDataModel::getInstance(), level);
        for (int k = 0; k < 81; ++k) {
            const bool exists = cellExists(level, k / 9, k % 9);
            EXPECT_TRUE(layout[k] == "0" || layout[k] == "1") << k;
            // "0" stands for an empty place in these four grids. Where the layout has a hole, all
            // four must say "0".
            for (const std::string* cell : {&below[k], &above[k], &init[k], &buffs[k]}) {
                EXPECT_TRUE(exists || *cell == "0") << "a piece on hole " << k;
            }
            // A cell can stack several pieces, so each entry is looked up. Below the cubes only
            // map items of type 1 may lie.
            for (const auto& entry : LevelCell::mapStack(below[k])) EXPECT_EQ(ItemMapModel::getInstance()->getDataWithIdAndKey(entry.id).oriItemType, 1);
            for (const auto& entry : LevelCell::mapStack(above[k])) {
                EXPECT_TRUE(isMapItem(entry.id)) << entry.id;
                const bool rail = ItemMapModel::getInstance()->getDataWithIdAndKey(entry.id).oriItemType == 7;
                // The comparison works in both directions: a piece of type 7 without a side from 1
                // to 4 fails, and so does another piece that carries such a value.
                EXPECT_EQ(rail, entry.param >= 1 && entry.param <= 4) << "rails, and only rails, name a side";
            }
            for (int buff : LevelCell::buffStack(buffs[k])) EXPECT_TRUE(isBuff(buff)) << buff;
            if (init[k] == "0") continue;
            // A start cell may offer several choices, separated by ':'. Each is a kind with an
            // optional status after '-', and the status is 1 when absent. "200-2:201" thus needs
            // cube rows for 200 with status 2 and for 201 with status 1.
            for (const std::string& choice : DataText::split(init[k], ':')) {
                const auto parts = DataText::split(choice, '-');
                const int status = parts.size() == 2 ? DataText::toInt(parts[1]) : 1;
                EXPECT_TRUE(isCubeRow(DataText::toInt(parts[0]), status)) << choice;
            }
        }
    }
}

// The colours a start cell may hold; empty for anything but a colour cube.
std::set<int> startColours(const std::string& cell) {
    std::set<int> colours;
    // An empty cell gives an empty set. Together with the range check below, this means that holes
    // and special pieces can never form part of a line.
    if (cell == "0") return colours;
    for (const std::string& choice : DataText::split(cell, ':')) {
        const int kind = DataText::toInt(choice);
        if (kind >= kColourFirst && kind <= kColourLast) colours.insert(kind);
    }
    return colours;
}

TEST_F(ShippedData, NoLevelStartsWithALineOfThree) {
    for (int level = 1; level <= levelCount(); ++level) {
        const auto init = cells(CheckPointInitData::getInstance(), level);
        for (int k = 0; k < 81; ++k) {
            const int line = k / 9, row = k % 9;
            // From each cell only the steps to the right and downwards are tried. That is enough,
            // because a line of three is always met from its leftmost or topmost cell.
            for (const auto& [dl, dr] : {std::pair<int, int>{0, 1}, std::pair<int, int>{1, 0}}) {
                // The third cell must still be on the board: from row 7 a step to the right would
                // need row 9, so that start is skipped.
                if (line + 2 * dl > 8 || row + 2 * dr > 8) continue;
                // Start cells may offer a choice of colours, so a line is possible when one colour
                // is offered by all three cells. The set is narrowed step by step: {200, 201},
                // {200} and {200, 203} leave {200}, which would fail the test. Once the set is
                // empty it stays empty.
                std::set<int> common = startColours(init[k]);
                for (int step = 1; step <= 2; ++step) {
                    const std::set<int> next = startColours(init[(line + step * dl) * 9 + row + step * dr]);
                    std::set<int> both;
                    std::set_intersection(common.begin(), common.end(), next.begin(), next.end(), std::inserter(both, both.begin()));
                    common = both;
                }
                EXPECT_TRUE(common.empty()) << "level " << level << " cell " << k;
            }
        }
    }
}

TEST_F(ShippedData, PortalsLinkExistingCellsBothWays) {
    int portals = 0;
    for (int level = 1; level <= levelCount(); ++level) {
        const auto grid = DataText::split(CheckPointCSMData::getInstance()->getDataWithCheckPointNum(level), '|');
        for (int k = 0; k < 81; ++k) {
            // "0" marks a cell without a portal.
            if (grid[k] == "0") continue;
            SCOPED_TRACE(testing::Message() << "level " << level << " cell " << k);
            const LevelCell::Portal portal = LevelCell::portal(grid[k]);
            // The portal fields have a meaning only when the cell text was parsed as a portal, so
            // the test stops here otherwise.
            ASSERT_TRUE(portal.present) << grid[k];
            EXPECT_TRUE(cellExists(level, k / 9, k % 9));
            EXPECT_TRUE(isMapItem(portal.data.upItemId));
            EXPECT_TRUE(isMapItem(portal.data.downItemId));
            if (portal.data.downLine > 0) {  // an entrance: the exit cell names this cell back
                ++portals;
                const int exit = (portal.data.downLine - 1) * 9 + portal.data.downRow - 1;
                ASSERT_TRUE(exit >= 0 && exit < 81);
                EXPECT_TRUE(cellExists(level, exit / 9, exit % 9));
                const LevelCell::Portal back = LevelCell::portal(grid[exit]);
                // The exit must name a way back up to cell k. Without it the two ends would
                // disagree about where a cube comes from.
                EXPECT_TRUE(back.firstExit);
                EXPECT_EQ((back.data.upLine - 1) * 9 + back.data.upRow - 1, k);
            }
        }
    }
    // Without any portal in the tables the loop would check nothing and still pass, so at least
    // one entrance is required.
    EXPECT_GT(portals, 0);
}

TEST_F(ShippedData, DropChancesCoverEveryColumnWithKnownCubes) {
    for (int level = 1; level <= levelCount(); ++level) {
        for (int column = 1; column <= 8; ++column) {
            SCOPED_TRACE(testing::Message() << "level " << level << " column " << column);
            // Takes the first row for this level and column and leaves the pointer null if there
            // is none. The ASSERT after the loop protects the reads below it.
            const ITEMDROPDATASTR* row = nullptr;
            for (const ITEMDROPDATASTR& candidate : ItemDropDataModel::getInstance()->getPristineData()) {
                if (candidate.checkpointId == level && candidate.columnId == column) {
                    row = &candidate;
                    break;
                }
            }
            ASSERT_NE(row, nullptr);
            // The chances of a column must add up to at least 1.
            EXPECT_GE(ItemDropDataModel::getInstance()->getTotalChanceWithCheckPointNum(level, column), 1.0f);
            EXPECT_GT(row->extraDropRatio, 0);
            EXPECT_LT(row->extraDropRatio, 100);
            for (const ITEMCHANCEVECSTR& entry : row->chance) {
                // In a drop entry num is the status of the cube, so id and num together must name
                // a cube row.
                EXPECT_TRUE(isCubeRow(entry.id, entry.num)) << entry.id << "-" << entry.num;
                EXPECT_GT(entry.chance, 0);
            }
        }
    }
}

// A colour goal needs cubes of that colour to keep falling in: the start board alone is not enough.
TEST_F(ShippedData, EveryColourALevelAsksForCanFallIntoIt) {
    for (int level = 1; level <= levelCount(); ++level) {
        const BarrierElem* rules = BarrierModel::getInstance()->getData(static_cast<uint32_t>(level));
        // Only levels of kind 1 have piece goals. A level without rules is skipped here, and the
        // rules test reports it.
        if (!rules || rules->AWARDTYPE != 1) continue;
        // The pieces of all columns of the level are put together: a colour that falls in a single
        // column is enough.
        std::set<int> falling;
        for (const ITEMDROPDATASTR& row : ItemDropDataModel::getInstance()->getPristineData()) {
            if (row.checkpointId != level) continue;
            for (const ITEMCHANCEVECSTR& entry : row.chance) falling.insert(entry.id);
        }
        for (const auto& [id, count] : BarrierModel::getInstance()->getEliminate(static_cast<uint32_t>(level))) {
            const int target = static_cast<int>(id);
            // Goals outside the colour range are left alone, because those pieces need not fall in
            // from above.
            if (target < kColourFirst || target > kColourLast) continue;
            EXPECT_TRUE(falling.count(target)) << "level " << level << " asks for colour " << target << " that never falls";
        }
    }
}

TEST_F(ShippedData, LevelRulesFitTheirGoals) {
    std::set<int> goalKinds;
    for (int level = 1; level <= levelCount(); ++level) {
        SCOPED_TRACE(level);
        const BarrierElem* rules = BarrierModel::getInstance()->getData(static_cast<uint32_t>(level));
        ASSERT_NE(rules, nullptr);
        // The kinds met are collected over all levels, so that the end of the test can require
        // that 1, 2 and 3 all occur.
        goalKinds.insert(rules->AWARDTYPE);
        EXPECT_FALSE(rules->DESC.empty());
        EXPECT_FALSE(rules->LOSE_DESC.empty());
        EXPECT_EQ(rules->PHYSICAL, 5);
        // The three limits must rise strictly. If two were equal, one score would reach both stars
        // at once and the lower result could not occur.
        EXPECT_LT(0, rules->ONESTAR);
        EXPECT_LT(rules->ONESTAR, rules->TWOSTAR);
        EXPECT_LT(rules->TWOSTAR, rules->THREESTAR);
        uint32_t first = 0, score = 0;
        switch (rules->AWARDTYPE) {
            case 1: {
                const auto targets = BarrierModel::getInstance()->getEliminate(static_cast<uint32_t>(level));
                EXPECT_GE(targets.size(), 1u);
                EXPECT_LE(targets.size(), 4u);  // four target panels
                // Pictures are matched to targets by position, so the two lists need the same
                // length.
                EXPECT_EQ(rules->AWARDICON.size(), targets.size());
                EXPECT_GT(rules->STEP, 0);
                for (const auto& [id, count] : targets) {
                    const int target = static_cast<int>(id);
                    EXPECT_GT(count, 0);
                    // A target id may come from four ranges of meaning: the special goals 1 to 13,
                    // a cube in status 1, a map item or a buff. An id found in none of them could
                    // not be shown or counted.
                    EXPECT_TRUE((target >= 1 && target <= 13) || isCubeRow(target, 1) || isMapItem(target) || isBuff(target)) << target;
                }
                break;
            }
            case 2:
                // For kind 2 the first output is the time and the second the score. A level with
                // either at 0 would have no usable goal.
                EXPECT_EQ(BarrierModel::getInstance()->getGainScore(static_cast<uint32_t>(level), first, score), 1);
                EXPECT_GT(first, 0u);
                EXPECT_GT(score, 0u);
                break;
            case 3:
                EXPECT_EQ(BarrierModel::getInstance()->getGainScore(static_cast<uint32_t>(level), first, score), 1);
                EXPECT_GT(score, 0u);
                // For kind 3 the limit comes from STEP, so it is checked in place of the first
                // output.
                EXPECT_GT(rules->STEP, 0);
                break;
            default: ADD_FAILURE() << "goal kind " << int(rules->AWARDTYPE);
        }
        // A short ITEMS list leaves zeros in its places, as the lookup tests show, and a zero
        // would be looked up here as item 0.
        for (int item : rules->ITEMS) EXPECT_NE(ItemModel::getInstance()->getData(static_cast<uint32_t>(item)), nullptr) << item;
        for (int shopRow : rules->BATTLEITEM) {
            // BATTLEITEM holds shop row ids, not item ids. The item sold by the row is the first
            // key of its ITEMS, and begin can be read only because the list was found not to be
            // empty.
            const auto items = ShopDataModel::getInstance()->getItems(static_cast<uint32_t>(shopRow));
            ASSERT_FALSE(items.empty()) << shopRow;
            const int item = items.begin()->first;
            EXPECT_GE(item, 501);
            EXPECT_LE(item, 506);
        }
    }
    EXPECT_EQ(goalKinds, (std::set<int>{1, 2, 3}));
}

TEST_F(ShippedData, TargetPicturesAreThoseOfTheTargets) {
    for (int level = 1; level <= levelCount(); ++level) {
        // The targets are a map and thus come in ascending id order, whatever order AWARD has in
        // the table. The icons must be listed in that same order: for goals written as
        // "201;5|200;5" the picture of 200 has to come first.
        const auto targets = BarrierModel::getInstance()->getEliminate(static_cast<uint32_t>(level));
        const auto icons = BarrierModel::getInstance()->getAchieveIcons(static_cast<uint32_t>(level));
        std::size_t n = 0;
        for (const auto& entry : targets) {
            // A length mismatch is reported by the rules test. Stopping here only keeps the index
            // inside the list.
            if (n >= icons.size()) break;
            const int id = static_cast<int>(entry.first);
            std::string expected;
            if (id < 100) {
                // The special goals share three pictures: ids 1 to 3 use the first, 6, 7, 8 and 11
                // the third, and the remaining ones the second.
                expected = id <= 3 ? "button_texiao_1.png" : (id == 6 || id == 7 || id == 8 || id == 11) ? "button_texiao_3.png" : "button_texiao_2.png";
            } else if (isCubeRow(id, 1)) {
                expected = ItemDataModel::getInstance()->getDataWithIdAndStatus(id, 1).oriItemIconName;
            } else if (isMapItem(id)) {
                expected = ItemMapModel::getInstance()->getDataWithIdAndKey(id).oriItemIconName;
                // Map item and buff names hold a "%d" for the picture state, and the goal shows
                // state 0. A name without "%d" would make replace throw, since find then returns a
                // position outside the text.
                expected.replace(expected.find("%d"), 2, "0");
            } else {
                expected = ItemBuffModel::getInstance()->getDataStrWithId(id).oriItemIconStatus1Name;
                expected.replace(expected.find("%d"), 2, "0");
            }
            EXPECT_EQ(icons[n++], "game/" + expected) << "level " << level << " target " << id;
        }
    }
}

TEST_F(ShippedData, CollectablesAreDueAndLeaveThroughExistingExits) {
    int levelsWithCollectables = 0;
    for (int level = 1; level <= levelCount(); ++level) {
        SCOPED_TRACE(level);
        // Every level needs a row here, even one without collectables, as the id check shows.
        const WANDOULIHEDATASTR row = WanDouLiHeModel::getInstance()->getDataStrWithId(level);
        EXPECT_EQ(row.checkpointId, level);
        // -1 means that the level names no such item. Any other value has to lie between 501 and
        // 506.
        if (row.lihe_daoju != -1) {
            EXPECT_GE(row.lihe_daoju, 501);
            EXPECT_LE(row.lihe_daoju, 506);
        }
        // The columns below are meaningful only when the level has collectables to drop.
        if (row.wandou_num == 0) continue;
        ++levelsWithCollectables;
        EXPECT_EQ(ItemDataModel::getInstance()->getTypeWithIdAndStatus(row.wandou_id, 1), 3);
        // The lists are read by the number of the collectable, counted from 1, and a place past
        // the end gives 0. With wandou_num 3 they therefore need at least three entries.
        EXPECT_GE(DataText::split(row.wandou_rand, ';').size(), static_cast<std::size_t>(row.wandou_num));
        EXPECT_GE(DataText::split(row.wandou_step, ';').size(), static_cast<std::size_t>(row.wandou_num));
        for (const std::string& column : DataText::split(row.wandou_dropLines, ';')) {
            // Exit columns count from 1, and cellExists counts from 0, hence c - 1 below. One
            // existing cell in the column is enough.
            const int c = DataText::toInt(column);
            ASSERT_TRUE(c >= 1 && c <= 9) << column;
            bool any = false;
            for (int line = 0; line < 9; ++line) any = any || cellExists(level, line, c - 1);
            EXPECT_TRUE(any) << "exit column " << c;
        }
        // The collectable has to be among the goals of its level. The goals are a map, so the
        // count is 1 or 0.
        EXPECT_EQ(BarrierModel::getInstance()->getEliminate(static_cast<uint32_t>(level)).count(static_cast<uint32_t>(row.wandou_id)), 1u);
    }
    EXPECT_GT(levelsWithCollectables, 0);
}

// The levels together show every piece and rule of the board at least once.
TEST_F(ShippedData, LevelsCoverEveryMechanic) {
    // The sets and flags gather what occurs across all levels, and nothing is judged until the
    // loops end. A single level may lack a piece as long as another shows it.
    std::set<int> mapTypesBelow, mapTypesAbove, railSides, buffTypes, cubeTypes, targetIds;
    bool alternatives = false, rightMove = false, upMove = false, portals = false, exits = false, specialTargets = false;
    for (int level = 1; level <= levelCount(); ++level) {
        const auto below = cells(CheckPointDataBelowModel::getInstance(), level);
        const auto above = cells(CheckPointDataAboveModel::getInstance(), level);
        const auto init = cells(CheckPointInitData::getInstance(), level);
        const auto buffs = cells(CheckPointBuffData::getInstance(), level);
        for (int k = 0; k < 81; ++k) {
            for (const auto& e : LevelCell::mapStack(below[k])) mapTypesBelow.insert(ItemMapModel::getInstance()->getDataWithIdAndKey(e.id).oriItemType);
            for (const auto& e : LevelCell::mapStack(above[k])) {
                const int type = ItemMapModel::getInstance()->getDataWithIdAndKey(e.id).oriItemType;
                mapTypesAbove.insert(type);
                // Only for type 7 does the parameter name a side, so the others are kept out of
                // the set.
                if (type == 7) railSides.insert(e.param);
            }
            for (int b : LevelCell::buffStack(buffs[k])) buffTypes.insert(ItemBuffModel::getInstance()->getDataStrWithId(b).oriItemType);
            // A ':' in a start cell means that the cell offers a choice of pieces.
            alternatives = alternatives || init[k].find(':') != std::string::npos;
            if (init[k] != "0") {
                for (const std::string& choice : DataText::split(init[k], ':')) {
                    const auto parts = DataText::split(choice, '-');
                    cubeTypes.insert(ItemDataModel::getInstance()->getTypeWithIdAndStatus(DataText::toInt(parts[0]),
                                                                                          parts.size() == 2 ? DataText::toInt(parts[1]) : 1));
                }
            }
        }
        // Empty cells are written as "0", so a ';' appears in the grid text only where a cell has
        // portal values.
        portals = portals || CheckPointCSMData::getInstance()->getDataWithCheckPointNum(level).find(';') != std::string::npos;
        rightMove = rightMove || WanDouLiHeModel::getInstance()->shouldRightMove(level);
        upMove = upMove || WanDouLiHeModel::getInstance()->shouldUpMove(level);
        exits = exits || !WanDouLiHeModel::getInstance()->getWanDouDropLine(level).empty();
        for (const auto& entry : BarrierModel::getInstance()->getEliminate(static_cast<uint32_t>(level))) {
            targetIds.insert(static_cast<int>(entry.first));
            specialTargets = specialTargets || entry.first < 100;
        }
    }
    EXPECT_TRUE(mapTypesBelow.count(1)) << "ice below";
    for (int type : {2, 3, 4, 6, 7}) EXPECT_TRUE(mapTypesAbove.count(type)) << "ice-above item type " << type;
    // Sets compared as a whole allow nothing extra: a rail side of 5 or a buff of type 5 would
    // fail as surely as a missing one.
    EXPECT_EQ(railSides, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(buffTypes, (std::set<int>{1, 2, 3, 4, 6}));
    for (int type : {0, 1, 2, 3, 4, 5}) {
        if (type == 0) continue;  // super cubes are made on the board
        EXPECT_TRUE(cubeTypes.count(type)) << "cube type " << type;
    }
    EXPECT_TRUE(alternatives);
    EXPECT_TRUE(rightMove);
    EXPECT_TRUE(upMove);
    EXPECT_TRUE(portals);
    EXPECT_TRUE(exits);
    EXPECT_TRUE(specialTargets);
}

TEST_F(ShippedData, ItemsShopAndPurchases) {
    for (int id : {1, 2, 3, 4, 501, 502, 503, 504, 505, 506, 507, 508, 510, 511}) {
        const ItemElem* item = ItemModel::getInstance()->getData(static_cast<uint32_t>(id));
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->Name.empty());
        EXPECT_FALSE(item->Des.empty());
        // Icon holds the folder and the file name together. If it equals the folder alone, the row
        // named no picture.
        EXPECT_NE(item->Icon, ItemModel::kIconFolder);
        EXPECT_GT(item->Limittimes, 0);
    }
    for (int id : {508, 510, 511}) EXPECT_GT(ItemModel::getInstance()->getItemBuyPrice(static_cast<uint32_t>(id)), 0);
    for (int id : {1, 2, 3, 4}) EXPECT_GT(ItemModel::getInstance()->getItemEffect(static_cast<uint32_t>(id)), 0);
    std::set<int> sold;
    for (const auto& [id, row] : ShopDataModel::getInstance()->getAllData()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(row->ITEMS.empty());
        for (const auto& [item, count] : row->ITEMS) {
            EXPECT_NE(ItemModel::getInstance()->getData(static_cast<uint32_t>(item)), nullptr) << item;
            EXPECT_GT(count, 0);
        }
        EXPECT_LE(row->TYPE, 1);
        EXPECT_GT(row->PRICE, 0);
        // The discount price may equal the full price but not exceed it.
        EXPECT_LE(row->DISCOUNT_PRICE, row->PRICE);
        EXPECT_GT(row->BUY_COUNT, 0);
        EXPECT_FALSE(row->HELP_DES.empty());
        // Collects the first item of the rows with TYPE 1. The loop after this one requires that
        // items 501 to 507 are all among them.
        if (row->TYPE == 1) sold.insert(row->ITEMS.begin()->first);
    }
    for (int item : {501, 502, 503, 504, 505, 506, 507}) EXPECT_TRUE(sold.count(item)) << item;
    // The test stops if row 1006 is missing, because the next line reads the first of its items.
    ASSERT_NE(ShopDataModel::getInstance()->getData(1006), nullptr);
    EXPECT_EQ(ShopDataModel::getInstance()->getItems(1006).begin()->first, 506);
    EXPECT_GT(ShopDataModel::getInstance()->getMoney(1006), 0);
    EXPECT_NE(ShopDataModel::getInstance()->getData(1007), nullptr);
    EXPECT_NE(ShopDataModel::getInstance()->getData(1008), nullptr);
    EXPECT_EQ(keysOf(RechargeModel::getInstance()->getAllData()), range(1, 4));
    EXPECT_EQ(keysOf(GiftBagModel::getInstance()->getAllData()), (std::vector<int>{5, 10, 20, 28}));  // the chest days
}

TEST_F(ShippedData, MetaGameTablesCountWithoutGaps) {
    // The sign-in awards start at id 0, so 0 to 30 makes 31 rows, and the costs from 0 to 29 make
    // 30.
    EXPECT_EQ(keysOf(SignInAwardModel::getInstance()->getAllData()), range(0, 30));
    EXPECT_EQ(keysOf(BuqianCostModel::getInstance()->getAllData()), range(0, 29));
    EXPECT_EQ(keysOf(TaskModel::getInstance()->getTaskData()), range(1, 7));
    for (int day = 1; day <= 7; ++day) {
        EXPECT_GT(TaskModel::getInstance()->getNeedPassion(day), 0);
        // The passion a day asks for may not exceed the number of levels that ship.
        EXPECT_LE(TaskModel::getInstance()->getNeedPassion(day), levelCount());
        EXPECT_FALSE(TaskModel::getInstance()->getItems(day).empty());
        for (const auto& [id, count] : TaskModel::getInstance()->getItems(day)) {
            EXPECT_NE(ItemModel::getInstance()->getData(static_cast<uint32_t>(id)), nullptr) << "day " << day << " rewards item " << id;
            EXPECT_GT(count, 0) << "day " << day << " rewards item " << id;
        }
    }
    EXPECT_EQ(keysOf(StarAwardModel::getInstance()->getAllRanks()), range(1, static_cast<int>(StarAwardModel::getInstance()->getAllRanks().size())));
    int previous = 0;
    for (const auto& [rank, stars] : StarAwardModel::getInstance()->getAllRanks()) {
        // Stars must rise strictly with the rank. The gift is looked up by star number, and the
        // first matching row answers, so two ranks with the same number would both give the gift
        // of the first.
        EXPECT_GT(stars, previous);
        previous = stars;
        // The column comes back as text and must be turned into a number before it can be looked
        // up as an item.
        EXPECT_NE(ItemModel::getInstance()->getData(static_cast<uint32_t>(DataText::toInt(StarAwardModel::getInstance()->getDataWithStarNum(stars, "GiftID")))), nullptr);
    }
    EXPECT_GE(UnlockModel::getInstance()->getAllData().size(), 2u);
    for (int lock = 1; lock <= 2; ++lock) EXPECT_GT(UnlockModel::getInstance()->getStarNumWithRank(lock), UnlockModel::getInstance()->getStarNumWithRank(lock - 1));
    // With three stars a level, the 30 levels before the second lock give at most 90. A higher
    // price could never be paid and would close the levels behind it.
    EXPECT_LE(UnlockModel::getInstance()->getStarNumWithRank(2), 3 * 30);  // stars the levels before the lock can give
    EXPECT_EQ(keysOf(HeadIconModel::getInstance()->getAllData()), range(1, 8));
    EXPECT_EQ(keysOf(InviteFriendRewardDataModel::getInstance()->getAllData()), range(1, 4));
    EXPECT_EQ(keysOf(KitchenModel::getInstance()->getAllData()), range(1, 5));
    for (int type = 1; type <= 3; ++type) {
        for (int level = 1; level <= 5; ++level) EXPECT_GT(FoodModel::getInstance()->getEffectNum(type, level), 0);
    }
    for (int level = 1; level <= levelCount(); ++level) {
        EXPECT_EQ(GateStarAward::getInstance()->getAwardNumByGate(level).size(), 11u) << level;
        EXPECT_GE(GateStarAward::getInstance()->getAwardImageByGate(level).size(), 2u) << level;
    }
    // The level override must be 0 in the shipped file.
    EXPECT_EQ(JsonDataReader::getCPNum(), 0);
}

TEST_F(ShippedData, RecipesCanBeCompleted) {
    const auto recipes = Recipe::getInstance()->getRecipeUiData();
    ASSERT_EQ(recipes.size(), 5u);
    std::set<int> ingredients;
    for (const auto& recipe : recipes) {
        // A recipe row has ten numbers: four pairs of ingredient and count in places 0 to 7, the
        // reward item in place 8 and its amount in place 9. The size is checked first because the
        // places are read directly.
        ASSERT_EQ(recipe.size(), 10u);
        for (int c = 0; c < 4; ++c) {
            ingredients.insert(recipe[2 * c]);
            EXPECT_EQ(recipe[2 * c + 1], 1) << "the recipe book completes a recipe when each counter is 1";
        }
        EXPECT_NE(ItemModel::getInstance()->getData(static_cast<uint32_t>(recipe[8])), nullptr);
        EXPECT_GT(recipe[9], 0);
    }
    // Five recipes with four places each make 20 places. Finding all ids from 1 to 20 in them
    // means that no ingredient is used twice.
    EXPECT_EQ(std::vector<int>(ingredients.begin(), ingredients.end()), range(1, 20));
    EXPECT_EQ(keysOf(Recipe::getInstance()->getAllRecipeInfo()), range(1, 20));
    for (int id = 1; id <= 20; ++id) {
        // A food row keeps only the values its table row has, so a size of 3 shows that none is
        // missing.
        EXPECT_EQ(Recipe::getInstance()->getRecipeFoodInfo(id).size(), 3u);
        EXPECT_EQ(Recipe::getInstance()->getNeededCount(id), 1);
    }
    int reachable = 0;
    for (const auto& [level, ingredient] : Recipe::getInstance()->getAllRecipeIds()) {
        // Ingredient 4, for example, must belong to level 20. The levels listed here may lie
        // beyond the last one that ships, which is why the reachable ones are counted.
        EXPECT_EQ(level, 5 * ingredient) << "the recipe book names level 5 x id as the ingredient's source";
        EXPECT_GT(Recipe::getInstance()->getRecipeRateByGate(level), 0);
        if (level <= levelCount()) ++reachable;
    }
    EXPECT_GE(reachable, 4) << "at least the first recipe can be completed in the shipped levels";
}

// A recipe can be completed only when each of its four ingredients drops in a level that ships.
TEST_F(ShippedData, EveryRecipeCanBeCompletedInTheShippedLevels) {
    std::set<int> dropped;
    for (int level = 1; level <= levelCount(); ++level) {
        // An ingredient counts as obtainable only when its level has a rate above 0.
        if (Recipe::getInstance()->getRecipeRateByGate(level) > 0) dropped.insert(Recipe::getInstance()->getRecipeIdByGate(level));
    }
    const auto recipes = Recipe::getInstance()->getRecipeUiData();
    ASSERT_EQ(recipes.size(), 5u);
    for (std::size_t row = 0; row < recipes.size(); ++row) {
        ASSERT_EQ(recipes[row].size(), 10u);
        for (int c = 0; c < 4; ++c) {
            const int ingredient = recipes[row][2 * c];
            // The set holds an id once however many levels drop it, so the count is 1 or 0.
            EXPECT_EQ(dropped.count(ingredient), 1u)
                << "recipe " << row + 1 << ": ingredient " << ingredient << " drops in none of the " << levelCount()
                << " shipped levels";
        }
    }
}

TEST_F(ShippedData, TutorialStepsAndGift) {
    for (int step : {1, 2, 10}) EXPECT_NE(NewbieModel::getInstance()->getData(step), nullptr) << step;
    for (const auto& [id, step] : NewbieModel::getInstance()->getAllData()) {
        SCOPED_TRACE(id);
        // Only touchType 1 needs two points in param3, separated by '|'. Other steps pass without
        // a look at the text.
        EXPECT_TRUE(step->touchType != 1 || DataText::split(step->param3, '|').size() == 2) << "a drag names two points";
        // A step with haveNext leads to the step with the next id, so that id must exist or the
        // chain would break off.
        EXPECT_TRUE(!step->haveNext || NewbieModel::getInstance()->getData(id + 1)) << "a chain goes on";
        // The level of a step is its id divided by 10 without the rest: step 11 belongs to level
        // 1, and step 1 gives 0.
        EXPECT_LE(id / 10, levelCount());
    }
    const std::size_t gifts = NewPlayerGiftModel::getInstance()->size();
    // Gift ids start at 0, so the last one is the count less 1. The cast is made before the
    // subtraction, because an unsigned 0 less 1 would wrap to a huge number.
    EXPECT_EQ(keysOf(NewPlayerGiftModel::getInstance()->getAllData()), range(0, static_cast<int>(gifts) - 1));
}

// How many rows every model of the full load holds.
std::vector<std::size_t> loadedRowCounts() {
    // The drop model is counted twice, once for its pristine rows and once for its working copy,
    // since a reload could leave the two out of step. A model added to the full load needs a line
    // here to be covered.
    return {ItemModel::getInstance()->size(),
            CheckPointDataModel::getInstance()->size(),
            CheckPointDataBelowModel::getInstance()->size(),
            CheckPointDataAboveModel::getInstance()->size(),
            CheckPointInitData::getInstance()->size(),
            CheckPointBuffData::getInstance()->size(),
            CheckPointCSMData::getInstance()->getAllData().size(),
            ItemMapModel::getInstance()->getAllData().size(),
            ItemDataModel::getInstance()->getAllData().size(),
            ItemBuffModel::getInstance()->getAllData().size(),
            ShopDataModel::getInstance()->size(),
            BarrierModel::getInstance()->size(),
            WanDouLiHeModel::getInstance()->getAllData().size(),
            ItemExtraScore::getInstance()->getAllData().size(),
            ItemDropDataModel::getInstance()->getPristineData().size(),
            ItemDropDataModel::getInstance()->getWorkingData().size(),
            KitchenModel::getInstance()->size(),
            FoodModel::getInstance()->getAllData().size(),
            TaskModel::getInstance()->size(),
            InviteFriendRewardDataModel::getInstance()->getAllData().size(),
            ChineseTextModel::getInstance()->getAllData().size(),
            SignInAwardModel::getInstance()->size(),
            BuqianCostModel::getInstance()->getAllData().size(),
            GiftBagModel::getInstance()->size(),
            StarAwardModel::getInstance()->getAllRanks().size(),
            HeadIconModel::getInstance()->getAllData().size(),
            Recipe::getInstance()->getAllRecipeIds().size(),
            Recipe::getInstance()->getRecipeUiData().size(),
            Recipe::getInstance()->getAllRecipeInfo().size(),
            UnlockModel::getInstance()->getAllData().size(),
            GateStarAward::getInstance()->getAllNumbers().size(),
            RechargeModel::getInstance()->size()};
}

TEST_F(ShippedData, ASecondFullLoadLeavesEveryModelAsItWas) {
    const std::vector<std::size_t> counts = loadedRowCounts();
    // Keeps the address of the record, not its content. If a reload built a new record for 501,
    // pointers held elsewhere would no longer refer to the one in the model.
    const ItemElem* hammer = ItemModel::getInstance()->getData(501);
    const std::string portals = CheckPointCSMData::getInstance()->getDataWithCheckPointNum(levelCount());
    // The models are not cleared first. One that appended its rows instead of replacing or keeping
    // them would now hold twice as many, and the counts would differ.
    DataModelOperater::getInstance()->initAllDataModel();
    EXPECT_EQ(loadedRowCounts(), counts);
    EXPECT_EQ(ItemModel::getInstance()->getData(501), hammer) << "keyed records keep the records they have";
    // Equal counts would not show rows that changed places or content, so the portal text of the
    // last level is compared too.
    EXPECT_EQ(CheckPointCSMData::getInstance()->getDataWithCheckPointNum(levelCount()), portals);
}

TEST_F(ShippedData, EveryTextTheScreensUseFitsItsCallers) {
    for (const auto& [id, expected] : kTextCallers) {
        SCOPED_TRACE(id);
        const std::string text = ChineseTextModel::getInstance()->getDataWithCheckPointNum(id);
        EXPECT_FALSE(text.empty());
        std::string letters;
        // signature collects the kinds of the values in the text, in order, so "si" means a text
        // followed by an integer. It must match the caller exactly, since too few, too many or
        // swapped values would make the formatting fail.
        ASSERT_TRUE(TextFormatter::signature(text, letters)) << text;
        EXPECT_EQ(letters, expected) << text;
        // A text without values is shown without being formatted, so even a doubled '%' would
        // appear as two signs.
        EXPECT_TRUE(!expected.empty() || text.find('%') == std::string::npos) << "shown as it stands";
    }
    EXPECT_EQ(ChineseTextModel::getInstance()->getVaData(4, 12), "Level 12");
    // The "0k" belongs to the stored text: the caller passes 3, and the screen shows "30k".
    EXPECT_EQ(ChineseTextModel::getInstance()->getVaData(87, 3), "30k");
}

}  // namespace
