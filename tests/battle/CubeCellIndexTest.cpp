/*
 * Tests the lookup from a line and row to a cube in a list. The fixture keeps the list and the
 * index side by side and reports each append with listChanged, while a cube that merely moves is
 * not reported. The index must still answer by the cubes' present cells.
 */
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CubeSprite.h"
#include "battle/board/CubeCellIndex.h"
#include "engine/core/Scene.h"

namespace {

class CubeCellIndexTest : public BattleFixture {
protected:
    CubeSprite* cubeAt(int line, int row) {
        CubeSprite* cube = CubeSprite::create(1.0f);
        cube->setCubeData(202, 1);
        cube->setLineAndRow(line, row);
        scene()->addChild(cube);
        cubes.push_back(cube);
        index.listChanged();
        return cube;
    }

    std::vector<CubeSprite*> cubes;
    CubeCellIndex index;
};

// It answers as a scan of the list from its front would.
TEST_F(CubeCellIndexTest, FindsTheFirstCubeOfTheListOnACell) {
    CubeSprite* first = cubeAt(2, 3);
    cubeAt(2, 3);
    CubeSprite* above = cubeAt(-1, 4);
    EXPECT_EQ(index.find(cubes, 2, 3), first);
    EXPECT_EQ(index.find(cubes, -1, 4), above);
    EXPECT_EQ(index.find(cubes, 4, 4), nullptr);
    EXPECT_EQ(index.find(cubes, 9, 0), nullptr);
    EXPECT_EQ(index.find({}, 2, 3), nullptr);
}

TEST_F(CubeCellIndexTest, ACubeThatMovedIsFoundOnItsNewCellOnly) {
    CubeSprite* a = cubeAt(0, 0);
    CubeSprite* b = cubeAt(0, 1);
    ASSERT_EQ(index.find(cubes, 0, 0), a);
    // A swap tells only the cubes, not the list.
    a->setLineAndRow(0, 1);
    b->setLineAndRow(0, 0);
    EXPECT_EQ(index.find(cubes, 0, 0), b);
    EXPECT_EQ(index.find(cubes, 0, 1), a);
    a->setLineAndRow(5, 5);
    EXPECT_EQ(index.find(cubes, 0, 1), nullptr);
    EXPECT_EQ(index.find(cubes, 5, 5), a);
}

TEST_F(CubeCellIndexTest, AListLongerThanTheBoardFindsNothing) {
    // The 81 cubes fill the board from (0, 0) to (8, 8). One more makes each lookup tried here
    // fail, even for a cell that still has its cube.
    for (int cell = 0; cell < kBoardCells; ++cell) cubeAt(cell / kBoardSize, cell % kBoardSize);
    EXPECT_NE(index.find(cubes, 8, 8), nullptr);
    cubeAt(-1, 0);
    EXPECT_EQ(index.find(cubes, 8, 8), nullptr);
}

}  // namespace
