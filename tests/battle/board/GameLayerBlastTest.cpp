#include <algorithm>
#include <cmath>

#include "BoardFixture.h"
#include "battle/CubeSprite.h"

namespace {

using Tokens = std::map<std::pair<int, int>, std::string>;

// Comes to 0.251, the fall delay expected after a single line blast and after a line plus line
// swap.
constexpr float kBeamFallDelay = 0.25f + 0.001f + 0.5f - 0.5f;
// Comes to 0.151, so the fall after a wrap starts 0.1 earlier than after a beam.
constexpr float kWrapFallDelay = 0.25f + 0.001f + 0.4f - 0.5f;

// Compares pointers, so it tells whether the same cube was put into a list twice, which a mask
// cannot show.
long count(const std::vector<CubeSprite*>& list, const CubeSprite* cube) { return std::count(list.begin(), list.end(), cube); }

}  // namespace

// Board tests with two helpers: one starts a blast without a swap, the other works out the flight
// time that the super cube's delays are built on.
class GameLayerBlast : public BoardTest {
protected:
    // Fires the cubes as the chain does and queues what it reaches.
    std::vector<CubeSprite*> fire(std::vector<CubeSprite*> cubes) {
        // The chain first collects everything it reaches into result, and only then is the whole
        // list queued. Callers get that list back to look for duplicates, while the masks read the
        // queue.
        std::vector<CubeSprite*> result;
        board->addAllCubesWithAdvanced(result, cubes);
        board->addCubeToRemoveVec(result);
        return result;
    }
    // The longest projectile flight from the super cube's cell to the cubes its hit.
    float longestFlight(int line, int row) const {
        // Only cubes marked as the super cube's targets count; those swept up by a beam have no
        // projectile. The farthest target decides, as flight time is distance over one common
        // speed. Call it before the cubes move, since it reads their present positions.
        float longest = 0;
        for (const CubeSprite* cube : board->getRemoveVec()) {
            if (cube->getDismissKind() != BLOCKSPLASH_CAT_OTHER) continue;
            longest = std::max(longest, pointOf(line, row).distance(cube->getPosition()) / CubeSprite::getCatflySpeed());
        }
        return longest;
    }
};

// --- one special cube

TEST_F(GameLayerBlast, SilverCubesBoundALineBlastAndAreHit) {
    // The silver cubes stand at rows 2 and 7, so the beam from row 4 takes rows 2 to 7, both
    // bounds included, and nothing beyond them.
    start(quietBoardWith({{{4, 4}, "a2"}, {{4, 2}, "s"}, {{4, 7}, "s"}}));
    board->setWave(1);
    fire({at(4, 4)});
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", "..xxxxxx.", ".........",
                                  ".........", ".........", "........."}));
    // (wave + 1) x score x 1.25, truncated.
    EXPECT_EQ(at(4, 3)->getScore(), 25);
    EXPECT_FLOAT_EQ(at(4, 3)->getNewScoreTimes(), kLineTimes);
    EXPECT_EQ(at(4, 2)->getScore(), 100);
    // The wave is 1 here, yet the firing cube keeps its plain 20: the wave factor and the
    // multiplier apply to its targets only.
    EXPECT_EQ(at(4, 4)->getScore(), kLineScore);  // the special scores as itself

    board->showDismissEffect();
    EXPECT_FLOAT_EQ(board->getFallStartDelay(), kBeamFallDelay);
    // Without a super cube in the chain there are no projectiles to wait for, so the offset stays
    // 0.
    EXPECT_FLOAT_EQ(board->getBlastDelayOffset(), 0);
}

TEST_F(GameLayerBlast, AColumnBlastClearsItsColumnUpToASilverCubeAboveIt) {
    // The column cube at (4, 4) is a bystander in the first half: it stands outside column 1 and
    // must not fire. In the second half the silver cube right above it stops the beam upwards and
    // is taken itself.
    start(quietBoardWith({{{4, 4}, "a3"}, {{1, 1}, "a3"}}));
    fire({at(1, 1)});
    EXPECT_EQ(queuedMask(), mask({".x.......", ".x.......", ".x.......", ".x.......", ".x.......", ".x.......",
                                  ".x.......", ".x.......", ".x......."}));
    // Takes the first board out of the scene before start sets up the second one.
    board->removeFromParent();

    start(quietBoardWith({{{4, 4}, "a3"}, {{3, 4}, "s"}}));
    fire({at(4, 4)});
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", "....x....", "....x....", "....x....",
                                  "....x....", "....x....", "....x...."}));
}

TEST_F(GameLayerBlast, AWrapLeavesCubesHeldByMapItemsAndRestrictedCubes) {
    cells.held.insert({4, 5});
    cells.restricting.insert({2, 4});
    start(quietBoardWith({{{4, 4}, "a4"}}));
    fire({at(4, 4)});
    // The wrap reaches two steps, counted along lines and rows together. The held (4, 5) and the
    // restricted (2, 4) stay, but a held cube gives no cover: (4, 6) behind it is still hit.
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", "...xxx...", "..xxx.x..", "...xxx...",
                                  "....x....", ".........", "........."}));
    EXPECT_EQ(at(3, 4)->getScore(), static_cast<int>(kNormalScore * kWrapTimes));
    board->showDismissEffect();
    EXPECT_FLOAT_EQ(board->getFallStartDelay(), kWrapFallDelay);
}

// A line cube reached by two wraps fires its line once; its targets are scored once.
TEST_F(GameLayerBlast, AMarkedCubeInTheChainDoesNotFireTwice) {
    // The line cube at (4, 6) is two rows from the first wrap and two lines from the second, so
    // both reach it.
    start(quietBoardWith({{{4, 4}, "a4"}, {{2, 6}, "b4"}, {{4, 6}, "a2"}}));
    const std::vector<CubeSprite*> result = fire({at(4, 4), at(2, 6)});
    CubeSprite* line = at(4, 6);
    EXPECT_EQ(count(result, line), 1);
    // This mark is what keeps a fired special from firing again when another blast of the chain
    // reaches it.
    EXPECT_TRUE(line->isCheckedInAddAllMode());
    EXPECT_EQ(count(result, at(4, 0)), 1);
    // One hit gives 10 x 1.25 = 12.5, cut to 12. A second firing would show as a different score
    // here.
    EXPECT_EQ(at(4, 0)->getScore(), static_cast<int>(kNormalScore * kLineTimes));
    for (int row = 0; row < 9; ++row) EXPECT_TRUE(at(4, row)->isWillRemoveLater()) << row;
    const std::size_t queued = board->getRemoveVec().size();

    // A later blast reaching the fired line cube adds nothing.
    std::vector<CubeSprite*> again;
    board->addAllCubesWithAdvanced(again, {line});
    // The cube itself is still listed, but its line is not collected a second time.
    EXPECT_EQ(again, std::vector<CubeSprite*>{line});
    EXPECT_EQ(board->getRemoveVec().size(), queued);
}

TEST_F(GameLayerBlast, ASuperCubeHitByALineClearsARandomColour) {
    start(quietBoardWith({{{4, 0}, "a2"}, {{4, 4}, "S"}}));
    fire({at(4, 0)});
    CubeSprite* super = at(4, 4);
    EXPECT_EQ(super->getDismissKind(), BLOCKSPLASH_CAT);
    int colour = -1;
    for (const CubeSprite* cube : board->getRemoveVec()) {
        if (cube->getDismissKind() == BLOCKSPLASH_CAT_OTHER) colour = cube->getCubeKind();
    }
    // The colour is drawn at random, so it is read back from the marked targets. The plain cubes
    // of a quiet board are 202 to 205; a colour still at -1 means that nothing was marked.
    ASSERT_GE(colour, 202);
    for (const CubeSprite* cube : board->getCubeVec()) {
        if (cube->getCubeKind() != colour) continue;
        EXPECT_TRUE(cube->isWillRemoveLater());
        EXPECT_EQ(cube->getDismissKind(), BLOCKSPLASH_CAT_OTHER);
        // Cubes of the colour in the line were scored by the line first.
        const int before = cube->getLineNum() == 4 ? static_cast<int>(kNormalScore * kLineTimes) : kNormalScore;
        EXPECT_EQ(cube->getScore(), static_cast<int>(before * kSuperTimes));
    }
    // The fall has to wait for the super cube's two preparation times and then for its farthest
    // projectile.
    const float offset = longestFlight(4, 4) + CubeSprite::getCatXuliTime() + CubeSprite::getXuanZuanTime();
    EXPECT_FLOAT_EQ(board->getBlastDelayOffset(), offset);
    EXPECT_FLOAT_EQ(board->getFallStartDelay(), offset);
}

TEST_F(GameLayerBlast, ASuperCubeWithoutAColourToClearClearsNothingMore) {
    Tokens silver;
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) silver[{line, row}] = "s";
    }
    silver[{4, 0}] = "a2";
    silver[{4, 1}] = "S";
    start(quietBoardWith(silver));
    // Neither the silver cubes nor the line cube nor the super cube may be drawn as the colour to
    // clear, so nothing is left to choose.
    EXPECT_EQ(board->getRandomCubeCanDismiss(), nullptr);
    const std::vector<CubeSprite*> result = fire({at(4, 0)});
    EXPECT_EQ(count(result, at(4, 1)), 1);
    EXPECT_EQ(board->getRemoveVec().size(), 3u);  // the line cube, the super cube, the silver bound
}

// --- swapped pairs

TEST_F(GameLayerBlast, LinePlusLineFiresBothLines) {
    start(quietBoardWith({{{4, 4}, "a2"}, {{5, 4}, "b2"}}));
    ASSERT_TRUE(swapAndSettle(4, 4, 5, 4));
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", "xxxxxxxxx", "xxxxxxxxx",
                                  ".........", ".........", "........."}));
    EXPECT_EQ(at(4, 4)->getScore(), kLineScore + 12);  // half of the pair's bonus of 25
    // Cubes hit by only one of the two beams score as in a single line blast, 12; the pair's bonus
    // goes to the special cubes.
    EXPECT_EQ(at(4, 0)->getScore(), static_cast<int>(kNormalScore * kLineTimes));
    EXPECT_EQ(menu.cutCalls, 1);
    const std::vector<std::string> sounds = playedEffects();
    // Only the last sound is checked, because the taps and the swap may have played others before
    // it.
    EXPECT_EQ(sounds.back(), "sound/shangxiazhixianxiaochu.mp3");
    board->showDismissEffect();
    EXPECT_FLOAT_EQ(board->getFallStartDelay(), kBeamFallDelay);
}

TEST_F(GameLayerBlast, LinePlusColumnFiresACross) {
    start(quietBoardWith({{{4, 4}, "a2"}, {{4, 5}, "b3"}}));
    // After the swap the column cube stands at (4, 4), so the upright arm of the cross runs
    // through row 4, not row 5.
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(queuedMask(), mask({"....x....", "....x....", "....x....", "....x....", "xxxxxxxxx", "....x....",
                                  "....x....", "....x....", "....x...."}));
}

TEST_F(GameLayerBlast, ColumnPlusColumnFiresBothColumns) {
    start(quietBoardWith({{{4, 4}, "a3"}, {{4, 5}, "b3"}}));
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(queuedMask(), mask({"....xx...", "....xx...", "....xx...", "....xx...", "....xx...", "....xx...",
                                  "....xx...", "....xx...", "....xx..."}));
}

TEST_F(GameLayerBlast, WrapPlusWrapClearsTwoLargeDiamonds) {
    start(quietBoardWith({{{4, 4}, "a4"}, {{4, 5}, "b4"}}));
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 5));
    // Each diamond reaches four steps instead of the single wrap's two. They are centred on (4, 4)
    // and (4, 5), and the edges of the board cut them off.
    EXPECT_EQ(queuedMask(), mask({"....xx...", "...xxxx..", "..xxxxxx.", ".xxxxxxxx", "xxxxxxxxx", ".xxxxxxxx",
                                  "..xxxxxx.", "...xxxx..", "....xx..."}));
    // The two multipliers are added, 10 x (2 + 2) = 40, even though (0, 4) lies in the reach of
    // one diamond only.
    EXPECT_EQ(at(0, 4)->getScore(), static_cast<int>(kNormalScore * (kWrapTimes + kWrapTimes)));
    EXPECT_EQ(playedEffects().back(), "sound/qtxcdwhccx.mp3");
}

// The wrap does not explode: the line cube and the two cubes below it fire three lines.
TEST_F(GameLayerBlast, WrapSwappedIntoTheLineOfALineCubeClearsThreeLines) {
    start(quietBoardWith({{{4, 4}, "a4"}, {{4, 3}, "b2"}}));
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 3));  // the wrap ends left of the line cube
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", "xxxxxxxxx", "xxxxxxxxx",
                                  "xxxxxxxxx", ".........", "........."}));
    // The multiplier is 1 + 2 + 1.25 = 4.25, so a normal cube scores 42.5, cut to 42. The cubes
    // turned into line cubes at (5, 4) and (6, 4) start from the normal score too, not from a line
    // cube's 20.
    const float m = 1 + kWrapTimes + kLineTimes;
    EXPECT_EQ(at(5, 4)->getCubeKindAfterDismiss(), DISMISS_LINE);
    EXPECT_EQ(at(6, 4)->getCubeKindAfterDismiss(), DISMISS_LINE);
    // The wrap becomes a normal cube before the lines fire; otherwise the line that sweeps over it
    // would set it off as well.
    EXPECT_EQ(at(4, 3)->getCubeKindAfterDismiss(), DISMISS_NORMAL);  // the wrap
    EXPECT_EQ(at(5, 4)->getScore(), static_cast<int>(kNormalScore * m));
    EXPECT_EQ(at(5, 0)->getScore(), static_cast<int>(kNormalScore * m));
    EXPECT_EQ(playedEffects().back(), "sound/tiaozhuangxiaochu.mp3");
}

TEST_F(GameLayerBlast, WrapWithALineOnTheBottomLineFindsNothingBelowIt) {
    start(quietBoardWith({{{8, 4}, "a4"}, {{8, 3}, "b2"}}));
    ASSERT_TRUE(swapAndSettle(8, 4, 8, 3));
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", ".........", ".........",
                                  ".........", ".........", "xxxxxxxxx"}));
}

TEST_F(GameLayerBlast, WrapAboveALineCubeClearsTheLinesAroundIt) {
    start(quietBoardWith({{{4, 4}, "a2"}, {{3, 4}, "b4"}}));
    ASSERT_TRUE(swapAndSettle(3, 4, 4, 4));  // the wrap ends below the line cube
    // The line cube at (3, 4): T0 two lines up, T1 one line up, T2 itself; the wrap goes as a
    // normal cube.
    EXPECT_EQ(queuedMask(), mask({".........", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "....x....", ".........",
                                  ".........", ".........", "........."}));
}

TEST_F(GameLayerBlast, WrapWithAColumnNextToItClearsThreeColumns) {
    start(quietBoardWith({{{4, 4}, "a3"}, {{4, 5}, "b4"}}));
    ASSERT_TRUE(swapAndSettle(4, 5, 4, 4));  // the wrap ends left of the column cube
    // The column cube ends at (4, 5) with the wrap at its left. The targets are then rows 3, 4 and
    // 5, the middle one being the wrap's own cell.
    EXPECT_EQ(queuedMask(), mask({"...xxx...", "...xxx...", "...xxx...", "...xxx...", "...xxx...", "...xxx...",
                                  "...xxx...", "...xxx...", "...xxx..."}));
}

TEST_F(GameLayerBlast, SuperPlusNormalClearsThatColourAndItsSpecialsFire) {
    start(quietBoardWith({{{4, 4}, "S"}, {{4, 5}, "a"}, {{0, 0}, "a"}, {{8, 8}, "a"}, {{6, 1}, "a2"}}));
    // The super cube moves to (4, 5) and the a cube to (4, 4), so the marks and the flight below
    // are measured from (4, 5).
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(queuedMask(), mask({"x........", ".........", ".........", ".........", "....xx...", ".........",
                                  "xxxxxxxxx", ".........", "........x"}));
    EXPECT_EQ(at(0, 0)->getScore(), static_cast<int>(kNormalScore * kSuperTimes));
    EXPECT_EQ(at(4, 5)->getDismissKind(), BLOCKSPLASH_CAT);
    EXPECT_EQ(at(4, 4)->getDismissKind(), BLOCKSPLASH_CAT_OTHER);
    // Cubes swept by the line cube at (6, 1) are no targets of the super cube; that line fires
    // only once its projectile has arrived.
    EXPECT_EQ(at(6, 0)->getDismissKind(), BLOCKSPLASH_CAT_DELAYED);  // waits for the projectiles
    EXPECT_EQ(playedEffects().back(), "sound/wucaichaojijiaohuanxiaochu.mp3");
    const float offset = longestFlight(4, 5) + CubeSprite::getCatXuliTime() + CubeSprite::getXuanZuanTime();
    EXPECT_FLOAT_EQ(board->getFallStartDelay(), offset);
}

TEST_F(GameLayerBlast, SuperPlusLineTurnsTheColourIntoLinesAndColumnsThatFire) {
    start(quietBoardWith({{{4, 4}, "S"}, {{4, 5}, "a2"}, {{0, 0}, "a"}, {{8, 8}, "a"}, {{2, 6}, "a"}}));
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 5));
    for (const CubeSprite* cube : board->getCubeVec()) {
        if (cube->getCubeKind() != 200) continue;
        const int form = cube->getCubeKindAfterDismiss();
        // Line or column is left open for each cube, so the test reads the form a cube got and
        // then checks all nine cells of that beam.
        ASSERT_TRUE(form == DISMISS_LINE || form == DISMISS_COLUMN);
        for (int k = 0; k < 9; ++k) {
            const CubeSprite* hit = form == DISMISS_LINE ? at(cube->getLineNum(), k) : at(k, cube->getRowNum());
            EXPECT_TRUE(hit->isWillRemoveLater()) << cube->getLineNum() << "," << cube->getRowNum() << " k=" << k;
        }
    }
}

TEST_F(GameLayerBlast, SuperPlusSuperClearsAllButSilverAndRestrictedCubes) {
    cells.restricting.insert({8, 8});
    start(quietBoardWith({{{4, 4}, "S"}, {{4, 5}, "S"}, {{0, 0}, "s"}, {{2, 2}, "S"}, {{6, 6}, "a2"}}));
    ASSERT_TRUE(swapAndSettle(4, 4, 4, 5));
    // The silver (0, 0) and the restricted (8, 8) stay. The third super cube and the line cube are
    // cleared like the rest.
    EXPECT_EQ(queuedMask(), mask({".xxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx",
                                  "xxxxxxxxx", "xxxxxxxxx", "xxxxxxxx."}));
    const std::vector<std::string> sounds = playedEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound/swap_colorcolor_cleanall.mp3"), sounds.end());
    EXPECT_EQ(sounds.back(), "sound/swap_colorcolor_cleanAll1.mp3");
}

// Two super cubes of multiplier 3 score each normal cube with 3 + 3 = 6 (not 3 x 3 = 9), times
// (wave + 1); a special cube keeps its own score until it fires.
TEST_F(GameLayerBlast, SuperPlusSuperScoresWithTheSumOfTheMultipliers) {
    start(quietBoardWith({{{4, 4}, "S"}, {{4, 5}, "S"}, {{6, 6}, "a2"}}));
    board->setWave(1);
    // Calls the pair's check directly, so no swap comes between setWave and the scoring.
    ASSERT_TRUE(board->checkTwoCats(at(4, 4), at(4, 5)));
    const int expected = static_cast<int>(2 * kNormalScore * (kSuperTimes + kSuperTimes));
    // Pins the worked number, 2 x 10 x (3 + 3), so that a changed constant in the fixture cannot
    // quietly alter what is tested.
    ASSERT_EQ(expected, 120);
    for (const CubeSprite* cube : board->getCubeVec()) {
        if (cube->getCubeKindAfterDismiss() != DISMISS_NORMAL) continue;
        EXPECT_EQ(cube->getScore(), expected) << cube->getLineNum() << "," << cube->getRowNum();
        EXPECT_FLOAT_EQ(cube->getNewScoreTimes(), kSuperTimes + kSuperTimes);
    }
    EXPECT_EQ(at(6, 6)->getScore(), kLineScore);
}

// A collectable leaves only at its exit: a blast reaches it and queues it, but the removal wave
// leaves it on its cell, unscored.
TEST_F(GameLayerBlast, NoBlastRemovesACollectable) {
    // The blast starts at (4, 4): the special cube there fires, or it is swapped with the super
    // cube at (4, 5).
    struct Case {
        const char* name;
        Tokens tokens;
        std::pair<int, int> collectable;
        bool twoSupers;
    };
    const std::vector<Case> cases = {
        {"line", {{{4, 4}, "a2"}, {{4, 7}, "k"}}, {4, 7}, false},
        {"wrap", {{{4, 4}, "a4"}, {{5, 5}, "k"}}, {5, 5}, false},
        {"super + super", {{{4, 4}, "S"}, {{4, 5}, "S"}, {{0, 0}, "k"}}, {0, 0}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The fake menu outlives each board in this loop, so scores from the previous case have to
        // be dropped first.
        menu.scoreAdds.clear();
        start(quietBoardWith(test.tokens));
        CubeSprite* collectable = at(test.collectable.first, test.collectable.second);
        ASSERT_EQ(collectable->getCubeType(), CUBETYPE_COLLECTABLE);
        if (test.twoSupers) {
            board->checkTwoCats(at(4, 4), at(4, 5));
        } else {
            fire({at(4, 4)});
        }
        // Proves that the blast did reach the collectable; without this the checks below would
        // pass for a cube that was simply out of range.
        ASSERT_TRUE(collectable->isWillRemoveLater());
        board->dealDismissCubes(true);
        settle();
        // Shows that the wave ran and scored other cubes.
        EXPECT_FALSE(menu.scoreAdds.empty());
        EXPECT_EQ(std::count(menu.scoreAdds.begin(), menu.scoreAdds.end(), 500), 0);
        ASSERT_EQ(at(test.collectable.first, test.collectable.second), collectable);
        // The mark has to be taken back too, or the collectable would stay on the board as a cube
        // already due for removal.
        EXPECT_FALSE(collectable->isWillRemoveLater());
        board->removeFromParent();
    }
}
