/*
 * Checks how cubes fall, slide, pass portals and are refilled, with the planner working on fake
 * cells instead of a real board. The cells say what exists, blocks or pins, while the planner
 * keeps its own record of which cells are occupied. A test sets up the cells, lets occupy copy a
 * drawn board into both, and then asks for one move, a whole fall or a refill. Falls and refills
 * change the occupancy, so later calls in a test see the result of earlier ones. In a cell, line
 * counts downward and row counts from left to right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFallCells.h"
#include "battle/board/DropPlanner.h"

namespace {

// Boards are nine lines of nine characters: "#" a hole, "x" a cube, "." an empty cell.
void occupy(DropPlanner& planner, FakeFallCells& cells, const std::vector<std::string>& lines) {
    // The board lines replace the occupancy but only add holes: holes, pins, rails and portals
    // that the test set before stay in force.
    planner.clearOccupancy();
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            const char c = lines[line][row];
            if (c == '#') cells.holes.insert({line, row});
            // A hole is entered as unoccupied, just like an empty cell; what keeps cubes out of it
            // is that the cells report it as missing.
            planner.setOccupied(line, row, c == 'x');
        }
    }
    // Spawn cells follow from which cells exist, so they can only be found once the loop has
    // entered every hole.
    planner.setSpawnCells(planner.findSpawnCells());
}

std::vector<std::string> full() { return std::vector<std::string>(9, "xxxxxxxxx"); }

std::string describe(const FallMove& move) {
    return std::to_string(move.type) + "@" + std::to_string(move.cell.line) + "," + std::to_string(move.cell.row);
}

struct NextMoveCase {
    const char* name;
    std::vector<std::string> board;
    // Adds what the drawing cannot show, such as pins, rails, stuck cells and portals; null when
    // the drawing is enough.
    void (*extra)(FakeFallCells&);
    CUBELINEROWDATA from;
    std::string expected;  // "" when the cube stays
};

}  // namespace

TEST(DropPlannerTest, NextMoveRuleTable) {
    // Many cases vary one scene: a cube at (1, 4) stands on a cube, and (2, 3) beside that one is
    // empty. With a cube at (1, 3) that can drop straight in, the cube at (1, 4) has to wait. Once
    // (1, 3) is a hole, is pinned or has a rail below it, nothing feeds (2, 3) from above and the
    // cube slides there, giving "1@2,3".
    const std::vector<NextMoveCase> cases = {
        {"straight into an empty cell", {"xxxxxxxxx", "xxxx.xxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                         "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"},
         nullptr, {0, 4}, "2@1,4"},
        {"a hole column below is fed from above-left, left before right",
         {"xxxxxxxxx", "xxx#xxxxx", "xxx.xxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
          "xxxxxxxxx"},
         nullptr, {1, 4}, "1@2,3"},
        {"both diagonals open: down-left before down-right", {"xxxxxxxxx", "xxx#x#xxx", "xxx.x.xxx", "xxxxxxxxx",
                                                               "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                               "xxxxxxxxx"},
         nullptr, {1, 4}, "1@2,3"},
        {"the right neighbour slides when the left cannot", {"xxxxxxxxx", "xxx#xxxxx", "xxx.xxxxx", "xxxxxxxxx",
                                                             "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                             "xxxxxxxxx"},
         [](FakeFallCells& c) { c.holes.insert({1, 4}); }, {1, 2}, "3@2,3"},
        {"no slide while the cell above the side can feed it", {"xxxxxxxxx", "xxxxxxxxx", "xxx.xxxxx", "xxxxxxxxx",
                                                                "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                                "xxxxxxxxx"},
         nullptr, {1, 4}, ""},
        {"a rail below stops the straight fall and the cube slides",
         {"xxxxxxxxx", "xxxxxxxxx", "xxx.xxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
          "xxxxxxxxx"},
         [](FakeFallCells& c) { c.railsBelow.insert({1, 3}); }, {1, 4}, "1@2,3"},
        {"a rail below the target's upper neighbour lets the upper-right cube slide",
         {"xxxxxxxxx", "xxxxxxxxx", "xxx.xxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
          "xxxxxxxxx"},
         [](FakeFallCells& c) { c.railsBelow.insert({1, 3}); }, {1, 3}, ""},
        {"a pinned side neighbour cannot feed its target", {"xxxxxxxxx", "xxxxxxxxx", "xxx.xxxxx", "xxxxxxxxx",
                                                            "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                            "xxxxxxxxx"},
         [](FakeFallCells& c) { c.pins.insert({1, 3}); }, {1, 4}, "1@2,3"},
        {"a pinned target takes no cube", {"xxxxxxxxx", "xxx#xxxxx", "xxx.xxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                            "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"},
         [](FakeFallCells& c) { c.pins.insert({2, 3}); }, {1, 4}, ""},
        {"a stuck cell below is passed by a slide", {"xxxxxxxxx", "xxx#xxxxx", "xxx.xxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                      "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"},
         [](FakeFallCells& c) { c.stuck.insert({2, 4}); }, {1, 4}, "1@2,3"},
        {"no diagonal above the board", {".........", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                         "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"},
         [](FakeFallCells& c) { c.pins.insert({0, 4}); }, {-1, 4}, ""},
        {"a portal entrance hands the cube to its exit", {".xxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                          "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                          "xxxxxxxx#"},
         [](FakeFallCells& c) { c.addPortal({7, 8}, {0, 0}); }, {7, 8}, "4@0,0"},
        {"a cube on a portal entrance does not slide", {"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                        "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                                        "xxxxxxx.#"},
         [](FakeFallCells& c) { c.addPortal({7, 8}, {0, 0}); }, {7, 8}, ""},
    };
    for (const NextMoveCase& test : cases) {
        FakeFallCells cells;
        // Runs before occupy, so the spawn cells are found with the extra holes and portals
        // already in place.
        if (test.extra) test.extra(cells);
        DropPlanner planner(cells);
        occupy(planner, cells, test.board);
        const FallMove move = planner.nextMove(test.from.line, test.from.row);
        // A move of type 0 has no target worth comparing, so it is turned into the empty string
        // that the table uses for staying.
        EXPECT_EQ(move.type == 0 ? std::string() : describe(move), test.expected) << test.name;
    }
}

TEST(DropPlannerTest, SpawnCellsSkipColumnsFedDiagonallyAndPortalExits) {
    FakeFallCells cells;
    // Row 1 starts at line 2 next to rows whose line 1 exists: fed by slides, as are rows 4 and 6
    // beside full rows. Row 5 starts at line 3 with holes around: a spawn cell of its own. Row 8's
    // top is a portal exit.
    for (int line = 0; line < 2; ++line) cells.holes.insert({line, 1});
    // With (2, 4) and (2, 6) missing, no cube can slide into (3, 5), so row 5 needs its own
    // supply. The top cell of row 4 is still reached from (2, 3), and that of row 6 from (2, 7).
    for (int line = 0; line < 3; ++line) {
        cells.holes.insert({line, 4});
        cells.holes.insert({line, 5});
        cells.holes.insert({line, 6});
    }
    cells.addPortal({8, 7}, {0, 8});
    DropPlanner planner(cells);
    std::vector<std::string> spawns;
    for (const CUBELINEROWDATA& cell : planner.findSpawnCells()) {
        spawns.push_back(std::to_string(cell.line) + "," + std::to_string(cell.row));
    }
    // Vectors compare in order, so this also fixes that spawn cells are listed by row from left to
    // right, whatever their line.
    EXPECT_EQ(spawns, (std::vector<std::string>{"0,0", "0,2", "0,3", "3,5", "0,7"}));
}

TEST(DropPlannerTest, FallRunsToTheBottomAndStepsMergeByType) {
    FakeFallCells cells;
    DropPlanner planner(cells);
    std::vector<std::string> board = full();
    for (int line = 4; line < 9; ++line) board[line][2] = '.';
    board[8][1] = '.';
    board[7][1] = '#';
    occupy(planner, cells, board);
    // Down to line 8 in row 2 first: the hole at (7, 1) keeps row 1's bottom for slides.
    const std::vector<FallMove> path = planner.fall(3, 2);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(describe(path.back()), "2@8,2");
    EXPECT_FALSE(planner.isOccupied(3, 2));
    EXPECT_TRUE(planner.isOccupied(8, 2));

    const auto centre = [](int line, int row) { return engine::Vec2(row * 10.f, line * 10.f); };
    // Neighbouring moves of one type become one step whose count holds the moves beyond the first:
    // the two straight moves give count 1. The last straight move stays a step of its own, because
    // the portal passage separates it from the others.
    const std::vector<MOVEPOSKIND> steps = DropPlanner::stepsOf(
        {{2, {1, 0}}, {2, {2, 0}}, {3, {3, 1}}, {4, {0, 5}}, {2, {1, 5}}}, centre);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].type, 2);
    EXPECT_EQ(steps[0].count, 1);
    EXPECT_EQ(steps[1].type, 3);
    EXPECT_EQ(steps[1].count, 0);
    EXPECT_EQ(steps[2].type, 4);
    EXPECT_EQ(steps[2].pos, engine::Vec2(50, 0));
    EXPECT_EQ(steps[3].count, 0);
}

TEST(DropPlannerTest, PinnedCubeStaysAndCubesAboveStayUnlessTheySlide) {
    FakeFallCells cells;
    cells.pins.insert({4, 4});
    DropPlanner planner(cells);
    std::vector<std::string> board = full();
    for (int line = 5; line < 9; ++line) board[line][4] = '.';
    occupy(planner, cells, board);
    // The cells below are empty, so only the pin holds this cube; an empty path must also leave
    // its cell occupied.
    EXPECT_TRUE(planner.fall(4, 4).empty());
    EXPECT_TRUE(planner.isOccupied(4, 4));
    // The cube above the pinned one cannot pass it.
    EXPECT_TRUE(planner.fall(3, 4).empty());
    // The pinned cube cannot feed (5, 4): its left neighbour at line 4 slides in.
    const std::vector<FallMove> path = planner.fall(4, 3);
    ASSERT_FALSE(path.empty());
    // Only the first move matters here: the slide into the cell that the pinned cube blocks from
    // above.
    EXPECT_EQ(describe(path.front()), "3@5,4");
}

TEST(DropPlannerTest, PortalChainThatFeedsItselfEnds) {
    FakeFallCells cells;
    // Row 0's bottom leads to row 1's top and row 1's bottom back to row 0's top: a loop.
    cells.addPortal({8, 0}, {0, 1});
    // The two passages close the circle, so a fall that followed them without remembering its
    // cells would never return.
    cells.addPortal({8, 1}, {0, 0});
    DropPlanner planner(cells);
    std::vector<std::string> board = full();
    for (int line = 0; line < 9; ++line) board[line][0] = board[line][1] = '.';
    board[4][0] = 'x';
    occupy(planner, cells, board);
    const std::vector<FallMove> path = planner.fall(4, 0);
    // It passes every empty cell of both columns once and stops before entering one again.
    EXPECT_LE(path.size(), 18u);
    // Four moves reach (8, 0) and the fifth passes to (0, 1), so ten or more show that the cube
    // went on well into row 1. The upper limit of 18 is two columns of nine cells.
    EXPECT_GE(path.size(), 10u);
}

TEST(DropPlannerTest, RefillFillsEachSpawnColumnFromTheTopWithNumberedCubes) {
    FakeFallCells cells;
    DropPlanner planner(cells);
    std::vector<std::string> board = full();
    board[0][3] = board[1][3] = board[2][3] = '.';
    occupy(planner, cells, board);
    const std::vector<NewCubePlan> plans = planner.refill();
    ASSERT_EQ(plans.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plans[i].number, i + 1);
        EXPECT_EQ(plans[i].finalCell().line, 2 - i);
        EXPECT_EQ(plans[i].finalCell().row, 3);
    }
    // Planning has already marked the three cells as occupied, so a second call finds nothing to
    // fill.
    EXPECT_TRUE(planner.refill().empty());
}
