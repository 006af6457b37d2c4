/*
 * Checks how level rows in JSON become one text of cells per level, and how the text of a single
 * cell is read. The grid tests build rows with block(), load them through JsonDataReader into the
 * shared CheckPointDataModel, and read the text back by level number. Cells are joined by bars and
 * run line by line, so column c of line l has index (l - 1) * 9 + (c - 1). The later tests need no
 * table and pass cell texts straight to LevelCell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TableFixture.h"
#include "data/DataText.h"
#include "data/JsonDataReader.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "engine/services/Random48.h"

namespace {

// Nine rows of one level, every cell "1"; on line `line` the key-value pair `extra` stands in
// place of the column it names, and column `missing` is left out.
std::string block(int level, int line = 0, const std::string& extra = "", int missing = 0) {
    std::string rows;
    for (int l = 1; l <= 9; ++l) {
        if (!rows.empty()) rows += ",";
        rows += "{\"checkpointId\": " + std::to_string(level) + ", \"linenum\": " + std::to_string(l);
        for (int c = 1; c <= 9; ++c) {
            if (l == line && (c == missing || extra.find("\"column" + std::to_string(c) + "\"") != std::string::npos)) continue;
            rows += ", \"column" + std::to_string(c) + "\": \"1\"";
        }
        if (l == line && !extra.empty()) rows += ", " + extra;
        rows += "}";
    }
    return rows;
}

class LevelGrid : public TableFixture {};

TEST_F(LevelGrid, NineRowsMakeEightyOneCells) {
    JsonDataReader::initCheckPointData(table("checkPointConfig.json", "[" + block(1) + "]"), CheckPointDataModel::getInstance());
    const std::string text = CheckPointDataModel::getInstance()->getDataWithCheckPointNum(1);
    // Eighty-one cells need 80 bars between them; one more would mean a bar after the last cell.
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 80);
    EXPECT_EQ(DataText::split(text, '|').size(), 81u);
    EXPECT_NE(text.back(), '|');
    EXPECT_EQ(CheckPointDataModel::getInstance()->getDataWithCheckPointNum(2), "");
}

TEST_F(LevelGrid, NumbersAndTextsGiveTheSameCellAndMissingColumnsReadZero) {
    // Level 1 gives column 4 as a number, level 2 gives the same value as a string, and level 3
    // has null in column 7.
    JsonDataReader::initCheckPointData(
        table("checkPointConfig.json", "[" + block(1, 2, "\"column4\": 205") + "," + block(2, 2, "\"column4\": \"205\"") + "," +
                                           block(3, 3, "\"column7\": null") + "]"),
        CheckPointDataModel::getInstance());
    CheckPointDataModel* grids = CheckPointDataModel::getInstance();
    const auto one = LevelCell::cellsOf(grids->getDataWithCheckPointNum(1));
    const auto two = LevelCell::cellsOf(grids->getDataWithCheckPointNum(2));
    EXPECT_EQ(one[9 + 3], "205");
    EXPECT_EQ(one, two);
    EXPECT_EQ(LevelCell::cellsOf(grids->getDataWithCheckPointNum(3))[18 + 6], "0");  // null reads 0
    JsonDataReader::initCheckPointData(table("checkPointConfig.json", "[" + block(3, 3, "\"other\": 1", 7) + "]"), grids);
    EXPECT_EQ(LevelCell::cellsOf(grids->getDataWithCheckPointNum(3))[18 + 6], "0");
    EXPECT_EQ(LevelCell::cellsOf(grids->getDataWithCheckPointNum(3))[18 + 5], "1");
}

// A row's keys are found in one walk over it, with the answers of a lookup per key.
TEST_F(LevelGrid, ARepeatedKeyCountsOnceAndNamesLikeAColumnAreNoColumn) {
    // Column 4 comes twice, and the value 5 appears only under column0 and column10, so a single
    // "5" in the result would show that one of those names was taken for a column.
    const std::string repeated = block(1, 2, "\"column4\": \"7\", \"column4\": \"8\", \"column0\": \"5\", \"column10\": \"5\"");
    std::string rows = "[" + repeated + "]";
    const std::string firstLevel = "\"checkpointId\": 1, \"linenum\": 9";
    rows.replace(rows.find(firstLevel), firstLevel.size(), firstLevel + ", \"checkpointId\": 2, \"linenum\": 3");
    JsonDataReader::initCheckPointData(table("checkPointConfig.json", rows), CheckPointDataModel::getInstance());
    CheckPointDataModel* grids = CheckPointDataModel::getInstance();
    ASSERT_EQ(grids->size(), 1u);
    const auto cells = LevelCell::cellsOf(grids->getDataWithCheckPointNum(1));
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[9 + 3], "7");
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "5"), 0);

    // A row that is no object has no keys: nine cells of "0", and it closes nothing.
    JsonDataReader::initCheckPointData(table("checkPointConfig.json", "[[1, 2], " + block(3) + "]"), grids);
    // Split is used here because cellsOf cuts a grid to 81 cells and would hide the extra ones.
    const auto padded = DataText::split(grids->getDataWithCheckPointNum(3), '|');
    // Nine cells from the array row and 81 from level 3 run together into one block.
    ASSERT_EQ(padded.size(), 90u);
    EXPECT_EQ(std::count(padded.begin(), padded.begin() + 9, "0"), 9);
}

TEST_F(LevelGrid, BlocksCloseAtLineNineAndTheFirstBlockOfALevelWins) {
    // Level 4 comes twice, the second time with "2" in its first cell. Cutting level 5 at its last
    // ",{" removes row nine, which leaves eight rows and no closing line.
    const std::string rows = "[" + block(4) + "," + block(4, 1, "\"column1\": \"2\"") + "," + block(5).substr(0, block(5).rfind(",{")) + "]";
    JsonDataReader::initCheckPointData(table("checkPointConfig.json", rows), CheckPointDataModel::getInstance());
    CheckPointDataModel* grids = CheckPointDataModel::getInstance();
    EXPECT_EQ(LevelCell::cellsOf(grids->getDataWithCheckPointNum(4))[0], "1");
    EXPECT_EQ(grids->size(), 1u);  // level 5 never closes

    // Eighteen rows before the first closing row make one block of 162 cells.
    std::string long_rows = "[" + block(7) + "," + block(8) + "]";
    const std::string close = "\"linenum\": 9";
    long_rows.replace(long_rows.find(close), close.size(), "\"linenum\": 10");
    JsonDataReader::initCheckPointData(table("checkPointConfig.json", long_rows), grids);
    EXPECT_EQ(DataText::split(grids->getDataWithCheckPointNum(8), '|').size(), 162u);
    // A block is filed under the level of the row that closes it, so the rows of level 7 are found
    // under 8 only.
    EXPECT_EQ(grids->getDataWithCheckPointNum(7), "");
}

// Callers can index 0 to 80 whatever the text holds: short grids are filled up with "0", and long
// ones, such as the 101 cells below, are cut.
TEST(LevelCell, ShortAndMissingGridsReadAsEmptyCells) {
    EXPECT_EQ(LevelCell::cellsOf("").size(), 81u);
    EXPECT_EQ(LevelCell::cellsOf("")[0], "0");
    const auto cells = LevelCell::cellsOf("1|2|3");
    EXPECT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[2], "3");
    EXPECT_EQ(cells[3], "0");
    std::string longText = "1";
    for (int i = 0; i < 100; ++i) longText += "|1";
    EXPECT_EQ(LevelCell::cellsOf(longText).size(), 81u);
}

TEST(LevelCell, MapStacksSplitAtSemicolonsAndParametersAtDashes) {
    // Each item is an id and its parameter, with -1 standing for no parameter. A lone "1" gives no
    // items, yet a "1" inside a longer stack is kept as an entry.
    struct Case {
        const char* cell;
        std::vector<std::pair<int, int>> items;
    } const cases[] = {
        {"0", {}},
        {"1", {}},
        {"5", {{5, -1}}},
        {"1;7-2", {{1, -1}, {7, 2}}},
        {"120-3", {{120, 3}}},
        {"101;101;112", {{101, -1}, {101, -1}, {112, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Entries are copied into pairs so that the whole list can be compared at once, order and
        // repeats included.
        std::vector<std::pair<int, int>> got;
        for (const LevelCell::MapEntry& entry : LevelCell::mapStack(c.cell)) got.emplace_back(entry.id, entry.param);
        EXPECT_EQ(got, c.items);
    }
    EXPECT_TRUE(LevelCell::isEmpty("0"));
    // Being empty is not the same as having no items: "1" has an empty map stack but is not an
    // empty cell.
    EXPECT_FALSE(LevelCell::isEmpty("1"));
    EXPECT_EQ(LevelCell::buffStack("401;402"), (std::vector<int>{401, 402}));
    EXPECT_EQ(LevelCell::buffStack("1"), std::vector<int>{});
    EXPECT_EQ(LevelCell::buffStack("406"), std::vector<int>{406});
}

TEST(LevelCell, InitialCubesPickOneAlternativeAtRandom) {
    const LevelCell::InitCube plain = LevelCell::initCube("203");
    EXPECT_TRUE(plain.present);
    EXPECT_EQ(plain.kind, 203);
    EXPECT_EQ(plain.status, 1);
    const LevelCell::InitCube line = LevelCell::initCube("203-2");
    EXPECT_EQ(line.status, 2);
    // With a second dash the status is 1, not the 2 after the first dash.
    EXPECT_EQ(LevelCell::initCube("203-2-1").status, 1);
    EXPECT_FALSE(LevelCell::initCube("0").present);
    EXPECT_FALSE(LevelCell::initCube("").present);

    // The fixed seed makes the counts the same on each run. With three equal alternatives, 3000
    // draws give about 1000 each.
    engine::Random48::seed(7);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        const LevelCell::InitCube cube = LevelCell::initCube("200:201:202-4");
        // These two checks must stop the test, since the kind is used as an index into the three
        // counters.
        ASSERT_GE(cube.kind, 200);
        ASSERT_LE(cube.kind, 202);
        ++seen[cube.kind - 200];
        // The colon separates before the dash does, so "-4" belongs to 202 alone and the other two
        // keep status 1.
        EXPECT_EQ(cube.status, cube.kind == 202 ? 4 : 1);
    }
    for (int count : seen) EXPECT_NEAR(count, 1000, 120);
}

TEST(LevelCell, PortalCells) {
    const LevelCell::Portal first = LevelCell::portal("1-3:4:88;9:2:89");
    ASSERT_TRUE(first.present);
    EXPECT_TRUE(first.firstExit);
    EXPECT_EQ(first.data.upLine, 3);
    EXPECT_EQ(first.data.upRow, 4);
    EXPECT_EQ(first.data.upItemId, 88);
    EXPECT_EQ(first.data.downLine, 9);
    EXPECT_EQ(first.data.downRow, 2);
    EXPECT_EQ(first.data.downItemId, 89);

    // Without a flag the portal is still present. An upper end of 0:0 is accepted and kept as
    // zeros.
    const LevelCell::Portal entrance = LevelCell::portal("0:0:88;5:5:89");
    ASSERT_TRUE(entrance.present);
    EXPECT_FALSE(entrance.firstExit);
    EXPECT_EQ(entrance.data.upLine, 0);
    EXPECT_EQ(entrance.data.downRow, 5);

    EXPECT_FALSE(LevelCell::portal("2-3:4:88;9:2:89").firstExit);
    // Both ends are needed, each with three numbers: this text lacks the second end, and the next
    // one lacks an item in the first.
    EXPECT_FALSE(LevelCell::portal("3:4:88").present);
    EXPECT_FALSE(LevelCell::portal("3:4;9:2:89").present);
    EXPECT_FALSE(LevelCell::portal("0").present);
}

}  // namespace
