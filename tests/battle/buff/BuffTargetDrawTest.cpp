/*
 * Checks how buffs choose their targets: the rank of a cube, the draw of a neighbouring cell, and
 * the draw of several different cubes for a nest. The rank and fitness checks use real cubes,
 * while the neighbour draws get a lambda that ranks cells, so no cubes are needed on the board.
 * Several tests also check how many random numbers a draw uses, by seeding the generator, drawing,
 * and then replaying the sequence from the same seed.
 */
#include "battle/buff/BuffFixture.h"

#include <set>

#include "battle/CubeSprite.h"
#include "battle/buff/BuffTargetDraw.h"
#include "data/BoardItemModels.h"
#include "engine/services/Random48.h"

namespace {

ITEMDATASTR cubeRow(int kind, int type, int status) {
    ITEMDATASTR row;
    row.oriItemId = kind;
    row.oriItemType = type;
    row.oriItemStatus = status;
    return row;
}

class BuffTargetDrawTest : public BuffFixture {
protected:
    void SetUp() override {
        BuffFixture::SetUp();
        std::vector<ITEMDATASTR> rows;
        // Every kind and status that the tests pass to cubeOf has a row here; a test with a new
        // pair needs a new row.
        for (int status = 1; status <= 4; ++status) rows.push_back(cubeRow(201, 1, status));
        rows.push_back(cubeRow(10000, 0, 7));
        rows.push_back(cubeRow(206, 3, 1));  // collectable
        rows.push_back(cubeRow(207, 2, 1));  // silver
        ItemDataModel::getInstance()->setData(rows);
    }
    CubeSprite* cubeOf(int kind, int status) {
        // cube() always makes kind 201, so the data is set again with the wanted kind. All of
        // these cubes share (0, 0), as the checks here do not depend on position.
        CubeSprite* made = cube(0, 0, status, 1);
        made->setCubeData(kind, status);
        return made;
    }
    // How many numbers the generator gave since it was seeded with `seed`.
    static int drawsSince(long seed, long nextValue) {
        // Reseeding discards the generator's state, so nextValue must be taken beforehand; as an
        // argument it is. If the code under test used 4 numbers, nextValue is the fifth of the
        // sequence and the replay meets it at draws == 4. A value not met within 100 numbers gives
        // -1.
        engine::Random48::seed(seed);
        for (int draws = 0; draws < 100; ++draws) {
            if (engine::Random48::next() == nextValue) return draws;
        }
        return -1;
    }
};

// The flags true and false are the case in which a cube may be taken. Flipping either one makes
// even a normal cube unsuitable, and so does a null cube.
TEST_F(BuffTargetDrawTest, NormalCubesAreTakenFirstThenSpecialsThenSupers) {
    using namespace BuffTargetDraw;
    EXPECT_EQ(rankOfCube(cubeOf(201, 1), true, false), kNormalCube);
    EXPECT_EQ(rankOfCube(cubeOf(201, 2), true, false), kSpecialCube);
    EXPECT_EQ(rankOfCube(cubeOf(201, 3), true, false), kSpecialCube);
    EXPECT_EQ(rankOfCube(cubeOf(201, 4), true, false), kSpecialCube);
    EXPECT_EQ(rankOfCube(cubeOf(10000, 7), true, false), kSuperCube);
    EXPECT_EQ(rankOfCube(cubeOf(206, 1), true, false), kUnsuitable);
    EXPECT_EQ(rankOfCube(cubeOf(207, 1), true, false), kUnsuitable);
    EXPECT_EQ(rankOfCube(cubeOf(201, 1), false, false), kUnsuitable);
    EXPECT_EQ(rankOfCube(cubeOf(201, 1), true, true), kUnsuitable);
    EXPECT_EQ(rankOfCube(nullptr, true, false), kUnsuitable);
}

TEST_F(BuffTargetDrawTest, NeighbourDrawTakesOneOfTheBestAtRandom) {
    // Left and down hold normal cubes, right a line cube, up a super cube.
    const auto rankAt = [](int line, int row) {
        if (line == 4 && row == 3) return BuffTargetDraw::kNormalCube;
        if (line == 5 && row == 4) return BuffTargetDraw::kNormalCube;
        if (line == 4 && row == 5) return BuffTargetDraw::kSpecialCube;
        if (line == 3 && row == 4) return BuffTargetDraw::kSuperCube;
        return BuffTargetDraw::kUnsuitable;
    };
    std::set<std::pair<int, int>> drawn;
    // With an even draw, 40 tries miss one of the two normal cells with a chance of about 2 in
    // 2^40. The exact comparison below also shows that the special and super cells were never
    // drawn while a normal one was there.
    for (int i = 0; i < 40; ++i) {
        const CUBELINEROWDATA cell = BuffTargetDraw::drawNeighbour(4, 4, rankAt);
        drawn.insert({cell.line, cell.row});
    }
    EXPECT_EQ(drawn, (std::set<std::pair<int, int>>{{4, 3}, {5, 4}}));

    // A super cube is still drawn when nothing better is around.
    const auto onlySuper = [](int line, int row) {
        return line == 3 && row == 4 ? BuffTargetDraw::kSuperCube : BuffTargetDraw::kUnsuitable;
    };
    EXPECT_EQ(BuffTargetDraw::drawNeighbour(4, 4, onlySuper), (CUBELINEROWDATA{3, 4}));
}

// (0, 0) is a corner, so only (0, 1) and (1, 0) are on the board. Asking exactly twice shows there
// is no retry loop, and a replay count of 0 shows that no random number is spent when there is
// nothing to choose from.
TEST_F(BuffTargetDrawTest, NeighbourDrawWithoutACandidateEndsAtOnceWithNoCell) {
    int asked = 0;
    const auto nothing = [&asked](int, int) {
        ++asked;
        return BuffTargetDraw::kUnsuitable;
    };
    engine::Random48::seed(kSeed);
    EXPECT_EQ(BuffTargetDraw::drawNeighbour(0, 0, nothing), (CUBELINEROWDATA{-1, -1}));
    EXPECT_EQ(asked, 2);  // the two neighbours on the board, once each
    EXPECT_EQ(drawsSince(kSeed, engine::Random48::next()), 0);
}

TEST_F(BuffTargetDrawTest, NestDrawTakesDifferentFittingCubesOneNumberEach) {
    std::vector<CubeSprite*> cubes;
    for (int i = 0; i < 10; ++i) cubes.push_back(cubeOf(201, 1));
    struct Case {
        std::size_t fittingFrom;  // cubes from this index on fit
        std::size_t expected;
    };
    // Of ten cubes, 3 leaves seven that fit and the draw stops at four; 8 leaves two and both are
    // taken; 10 leaves none.
    for (const Case& c : {Case{3, 4}, Case{8, 2}, Case{10, 0}}) {
        SCOPED_TRACE(c.fittingFrom);
        const std::set<CubeSprite*> fit(cubes.begin() + c.fittingFrom, cubes.end());
        engine::Random48::seed(kSeed);
        // The set holds non-const pointers, so the cast is needed for the lookup; the cube is not
        // changed.
        const auto fits = [&fit](const CubeSprite* cube) { return fit.count(const_cast<CubeSprite*>(cube)) != 0; };
        const std::vector<CubeSprite*> drawn = BuffTargetDraw::drawDifferent(cubes, BuffTargetDraw::kNestTargets, fits);
        EXPECT_EQ(drawn.size(), c.expected);
        // A cube drawn twice would make the set smaller than the vector.
        EXPECT_EQ(std::set<CubeSprite*>(drawn.begin(), drawn.end()).size(), drawn.size());
        for (CubeSprite* cube : drawn) EXPECT_EQ(fit.count(cube), 1u);
        // One number per cube taken: the count follows the result, not the ten cubes offered.
        EXPECT_EQ(drawsSince(kSeed, engine::Random48::next()), static_cast<int>(c.expected));
    }
}

TEST_F(BuffTargetDrawTest, NestTakesOnlyStillCubesItMayRecolour) {
    using BuffTargetDraw::isNestTarget;
    EXPECT_TRUE(isNestTarget(cubeOf(201, 1), true, false));
    EXPECT_TRUE(isNestTarget(cubeOf(201, 2), true, false));
    EXPECT_FALSE(isNestTarget(cubeOf(10000, 7), true, false));
    EXPECT_FALSE(isNestTarget(cubeOf(206, 1), true, false));
    EXPECT_FALSE(isNestTarget(cubeOf(207, 1), true, false));
    EXPECT_FALSE(isNestTarget(cubeOf(201, 1), false, false));
    EXPECT_FALSE(isNestTarget(cubeOf(201, 1), true, true));
    // Same kind, status and flags as the first accepted cube, so only the running action can be
    // the reason for the refusal.
    CubeSprite* moving = cubeOf(201, 1);
    moving->scheduleActionMode(0.5f);
    EXPECT_FALSE(isNestTarget(moving, true, false));
    EXPECT_FALSE(isNestTarget(nullptr, true, false));
}

}  // namespace
