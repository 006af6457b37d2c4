/*
 * Tests a single cube without a board: the picture, form, type and score its data gives it,
 * changes of form, clearing, falling, swapping, hints and geometry. Durations are measured on the
 * director's virtual clock by stepping frames until the cube is no longer busy, then compared with
 * a sum worked out from speeds and delays. Recorders catch the notices a cube posts when it is
 * cleared or lands. The scene holds the cubes, so a test that reads one after its clear must
 * retain it first.
 */
#include <cmath>
#include <string>

#include "base/ObserverName.h"
#include "battle/BattleFixture.h"
#include "battle/CubeSprite.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/services/AudioEngine.h"

namespace {

constexpr float kCell = 80.f;  // the cell frame "game/gezibg.png" of the stand-in sheets

class CubeTest : public BattleFixture {
protected:
    // The home position is set to the same point as the position, so a cube that ends its move at
    // home stays put unless a test sets another target.
    CubeSprite* addCube(int kind, int status, engine::Vec2 at = {360, 640}) {
        CubeSprite* cube = CubeSprite::create(1.0f);
        cube->setCubeData(kind, status);
        cube->setPosition(at);
        cube->setCubeOriPos(at);
        scene()->addChild(cube);
        return cube;
    }

    // Virtual seconds until the cube stops being busy (bounded).
    double busyTime(CubeSprite* cube) {
        const double start = engine::Director::getInstance()->getVirtualTime();
        // The limit of 600 frames turns a cube that never finishes into a failed comparison
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && cube->isCubeInActionMode(); ++frame) step();
        return engine::Director::getInstance()->getVirtualTime() - start;
    }

    // The end is noticed only at a frame boundary, so the measured time may be up to one frame
    // late but not early. The small margin takes up rounding.
    static void expectEndsAt(double measured, double computed) {
        EXPECT_GE(measured, computed - 1e-4);
        EXPECT_LT(measured, computed + kFrame + 1e-4);
    }

    // A cube may have no picture at all; the placeholder lets that case be compared as text too.
    static std::string pictureOf(CubeSprite* cube) {
        return cube->getPicture() ? cube->getPicture()->getPictureName() : std::string("<none>");
    }

    // The call log keeps growing, so tests that count per case clear it before each one.
    static int effectCount(const std::string& path) {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
            if (call.op == "playEffect" && call.path == path) ++count;
        }
        return count;
    }
};

// The form is the value of getCubeKindAfterDismiss, which differs from the status for some cubes:
// statuses 5 and 6 both have form 1. The last field tells whether the picture runs an endless
// animation.
struct StatusCase {
    int kind;
    int status;
    const char* picture;
    int form;
    int type;
    int score;
    bool loops;
};

TEST_F(CubeTest, StatusGivesPictureFormTypeAndTableRow) {
    const StatusCase cases[] = {
        {203, 1, "game/cube203_click_0.png", 1, 1, 20, false},
        {203, 2, "game/cube203_line_0.png", 2, 1, 30, true},
        {203, 3, "game/cube203_column_0.png", 3, 1, 30, true},
        {203, 4, "game/cube203_wrap_0.png", 4, 1, 40, true},
        {203, 5, "game/cube203_box_0.png", 1, 4, 50, false},
        {203, 6, "game/cube203_ball_0.png", 1, 5, 25, false},
        {10000, 1, "game/cube_super_click_0.png", 7, 0, 100, true},
        {10000, 3, "game/cube_super_click_0.png", 7, 0, 100, true},
        {206, 1, "game/cube206_click_0.png", 1, 3, 500, false},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "-" + std::to_string(c.status));
        // For kind 10000 the status does not matter: with 1 or 3 it still gets form 7 and the
        // score 100 from the table's only super row, which is filed under status 7.
        CubeSprite* cube = addCube(c.kind, c.status);
        EXPECT_EQ(pictureOf(cube), c.picture);
        EXPECT_EQ(cube->getCubeKindAfterDismiss(), c.form);
        EXPECT_EQ(cube->getCubeType(), c.type);
        EXPECT_EQ(cube->getScore(), c.score);
        EXPECT_EQ(cube->getScoreBeforeStatusChange(), c.score);
        EXPECT_EQ(cube->getPicture()->getNumberOfRunningActions(), c.loops ? 1u : 0u);
        EXPECT_FALSE(cube->isCubeInActionMode());
    }
}

TEST_F(CubeTest, UnknownStatusKeepsFormAndFindsNoRow) {
    // The cube starts in the line form, so the check below can tell a form that was kept from one
    // set back to normal.
    CubeSprite* cube = addCube(203, 2);
    cube->setCubeData(203, 9);
    EXPECT_EQ(cube->getCubeKindAfterDismiss(), DISMISS_LINE);
    EXPECT_EQ(cube->getCubeType(), -1);
    EXPECT_EQ(cube->getScore(), 0);
    EXPECT_EQ(cube->getScoreTimes(), 0.f);
    // "game/cube203__0.png" is no frame: the cube has no picture, and clearing it does nothing.
    EXPECT_EQ(cube->getPicture(), nullptr);
    cube->blocksplash();
    EXPECT_FALSE(cube->isCubeInActionMode());
}

TEST_F(CubeTest, LoopingFormAnimationShowsItsFrames) {
    CubeSprite* cube = addCube(201, 4);
    // The picture changes every 0.8 / 7 s, about 0.114 s, so after three changes, at 0.343 s,
    // number 3 is showing. The extra frame moves the check off the boundary.
    stepSeconds(0.8 * 3 / 7 + kFrame);
    EXPECT_EQ(pictureOf(cube), "game/cube201_wrap_3.png");
    // Going back to the normal form has to stop the loop as well as change the picture, or the
    // animation would put its own frames back.
    cube->runActionWithDismissKind(DISMISS_NORMAL);
    EXPECT_EQ(pictureOf(cube), "game/cube201_click_0.png");
    EXPECT_EQ(cube->getPicture()->getNumberOfRunningActions(), 0u);
}

TEST_F(CubeTest, BubbleKeepsItsPictureUntilItBecomesSpecial) {
    CubeSprite* bubble = addCube(202, 6);
    bubble->runActionWithDismissKind(DISMISS_NORMAL);
    EXPECT_EQ(pictureOf(bubble), "game/cube202_ball_0.png");
    // A bubble refuses the call that only records a form. It becomes special only through the call
    // below, which also changes its data.
    EXPECT_FALSE(bubble->setCubeKindAfterDismissDataNotChange(DISMISS_LINE));

    EXPECT_TRUE(bubble->setCubeKindAfterDismiss(DISMISS_LINE));
    EXPECT_EQ(bubble->getCubeType(), CUBETYPE_NORMAL);
    EXPECT_EQ(pictureOf(bubble), "game/cube202_line_0.png");
    EXPECT_EQ(bubble->getScore(), 30);
    // The old score stays readable after the change: 25 from the bubble's row, against 30 from the
    // row for status 2.
    EXPECT_EQ(bubble->getScoreBeforeStatusChange(), 25);
}

TEST_F(CubeTest, NewFormRefusals) {
    struct Case {
        int kind, status;
        DISMISSINDEX form;
        bool withData, withoutData;
    } cases[] = {
        {203, 1, DISMISS_NORMAL, false, false},                                        // already its form
        {203, 2, DISMISS_LINE, false, false},   {207, 1, DISMISS_LINE, false, false},  // silver
        {203, 5, DISMISS_WRAP, false, false},                                          // gift box
        {10000, 7, DISMISS_LINE, false, true},  // super: only the recorded form may change
        {203, 6, DISMISS_COLUMN, true, false},  // bubble
        {203, 1, DISMISS_COLUMN, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "-" + std::to_string(c.status) + " to " + std::to_string(c.form));
        engine::AudioEngine::getInstance()->clearCalls();
        // Each call gets a cube of its own, since a change that succeeds would alter the starting
        // point for the other.
        EXPECT_EQ(addCube(c.kind, c.status)->setCubeKindAfterDismiss(c.form), c.withData);
        EXPECT_EQ(addCube(c.kind, c.status)->setCubeKindAfterDismissDataNotChange(c.form), c.withoutData);
        if (!c.withData) {
            // A refusal must be silent. The super cube's case shows also that the call which only
            // records the form plays nothing even when it is accepted.
            EXPECT_TRUE(engine::AudioEngine::getInstance()->calls().empty());
        }
    }
}

// The new form picks another row of the same colour: line and column give 30, wrap 40, and super
// the 100 of kind 10000, while the score before the change stays at 20.
TEST_F(CubeTest, NewFormReloadsScoresAndPlaysItsSound) {
    struct Case {
        DISMISSINDEX form;
        const char* sound;
        int score;
    } cases[] = {
        {DISMISS_LINE, "sound/zxxcdwhccx.mp3", 30},
        {DISMISS_COLUMN, "sound/zxxcdwhccx.mp3", 30},
        {DISMISS_WRAP, "sound/chuangjianbao.mp3", 40},
        {DISMISS_SUPER, "sound/chuangjianyanse.mp3", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        engine::AudioEngine::getInstance()->clearCalls();
        CubeSprite* cube = addCube(204, 1);
        ASSERT_TRUE(cube->setCubeKindAfterDismiss(c.form));
        EXPECT_EQ(effectCount(c.sound), 1);
        EXPECT_EQ(cube->getScore(), c.score);
        EXPECT_EQ(cube->getScoreBeforeStatusChange(), 20);
        // Undoing the change brings back the normal form the cube had before, for super as well.
        cube->reSetCubeKindAfterDismissWithLast();
        EXPECT_EQ(cube->getCubeKindAfterDismiss(), DISMISS_NORMAL);
    }
    CubeSprite* super = addCube(204, 1);
    super->setCubeKindAfterDismiss(DISMISS_SUPER);
    EXPECT_EQ(super->getCubeKind(), 10000);
    EXPECT_EQ(super->getCubeType(), CUBETYPE_SUPER);
    EXPECT_EQ(pictureOf(super), "game/cube_super_click_0.png");

    CubeSprite* recorded = addCube(204, 2);
    // Only the recorded form and kind change here. The score of 30 and the line picture still
    // belong to the cube as it was.
    EXPECT_TRUE(recorded->setCubeKindAfterDismissDataNotChange(DISMISS_SUPER));
    EXPECT_EQ(recorded->getCubeKind(), 10000);
    EXPECT_EQ(recorded->getScore(), 30);
    EXPECT_EQ(pictureOf(recorded), "game/cube204_line_0.png");
}

TEST_F(CubeTest, CollectableScoreNeverChanges) {
    CubeSprite* collectable = addCube(206, 1);
    // The write is ignored because kind 206 is a collectable. The ordinary cube below accepts the
    // 7 and gets its table value 20 back on reset.
    collectable->setScore(7);
    EXPECT_EQ(collectable->getScore(), 500);
    CubeSprite* normal = addCube(200, 1);
    normal->setScore(7);
    EXPECT_EQ(normal->getScore(), 7);
    normal->resetScore();
    EXPECT_EQ(normal->getScore(), 20);
}

TEST_F(CubeTest, TheDumpNamesTheCellWithoutLabelNodesOnTheCube) {
    CubeSprite* cube = addCube(200, 1);
    // Counted before the cell is set, so that a label node added by setLineAndRow would show up in
    // the comparison.
    const std::size_t children = cube->getChildrenCount();
    cube->setLineAndRow(3, 7);
    cube->setLineAndRow(4, 8);
    EXPECT_EQ(cube->getLineNum(), 4);
    EXPECT_EQ(cube->getRowNum(), 8);
    EXPECT_EQ(cube->getChildrenCount(), children);
    EXPECT_NE(cube->describe().find("cell=\"L 4 R 8\""), std::string::npos) << cube->describe();
}

// --- clearing

TEST_F(CubeTest, NormalClearLastsItsSequenceAndAnnouncesTheCube) {
    NoteRecorder splashed(ObserverName::BLOCKSPLASHED);
    CubeSprite* cube = addCube(200, 2);
    // The clear takes the cube out of the scene, which may hold its last reference; the cube is
    // still read after that.
    cube->retain();
    cube->blocksplash();
    EXPECT_TRUE(cube->isCubeInActionMode());
    expectEndsAt(busyTime(cube), 0.502);
    ASSERT_EQ(splashed.senders.size(), 1u);
    EXPECT_EQ(splashed.senders[0], cube);
    EXPECT_EQ(cube->getParent(), nullptr);
    cube->release();
}

TEST_F(CubeTest, NormalClearWithDelayReturnsItsLength) {
    CubeSprite* cube = addCube(200, 1);
    cube->retain();
    // The delay is simply added to the length of the clear: 1.0 + 0.502 s.
    EXPECT_FLOAT_EQ(cube->blocksplashNormal(1.0f), 1.502f);
    expectEndsAt(busyTime(cube), 1.502);
    cube->release();
}

TEST_F(CubeTest, DelayedClearWaitsForTheProjectiles) {
    NoteRecorder splashed(ObserverName::BLOCKSPLASHED);
    CubeSprite* cube = addCube(200, 1, {360, 640});
    // 234 points from the super cube: a flight of 0.2 s; the longest flight is 0.6 s.
    cube->setCatFlyData({360 + 234, 640}, 0.6f);
    // The flight covers 234 points at 1170 points a second, which is 0.2 s. The spin fills the
    // rest up to the longest flight: 0.6 - 0.2 = 0.4 s.
    EXPECT_NEAR(cube->getFlyTime(), 0.2f, 1e-5);
    EXPECT_NEAR(cube->getSpinTime(), 0.4f, 1e-5);
    cube->setDismissKind(BLOCKSPLASH_CAT_DELAYED);
    cube->blocksplash();
    // 0.2 + 0.8 + 0.4 + 0.5 + 0.5 = 2.4 s before the clear starts.
    stepUntilJustBefore(2.4);
    // An unchanged scale means the clear has not begun; 0.1 s later the picture has grown. The
    // notice comes only when the clear is over, about half a second after its start.
    EXPECT_FLOAT_EQ(cube->getPicture()->getScaleX(), 1.0f);
    stepSeconds(0.1);
    EXPECT_GT(cube->getPicture()->getScaleX(), 1.0f);
    EXPECT_TRUE(splashed.senders.empty());
    stepSeconds(0.5);
    EXPECT_EQ(splashed.senders.size(), 1u);
}

TEST_F(CubeTest, SuperCubeChargesAndBursts) {
    NoteRecorder splashed(ObserverName::BLOCKSPLASHED);
    CubeSprite* cube = addCube(10000, 7);
    cube->setDismissKind(BLOCKSPLASH_CAT);
    cube->retain();
    // The whole clear takes 1.4 s for a super cube, against 0.502 s for an ordinary one, and still
    // announces the cube once.
    cube->blocksplash();
    const double busy = busyTime(cube);
    expectEndsAt(busy, 1.4);
    EXPECT_EQ(splashed.senders.size(), 1u);
    cube->release();
}

TEST_F(CubeTest, ProjectileTargetIsIdleDuringTheFlightThenSpinsAndClears) {
    NoteRecorder splashed(ObserverName::BLOCKSPLASHED);
    CubeSprite* cube = addCube(201, 1, {360, 640});
    cube->setCatFlyData({360, 640 + 117}, 0.3f);  // flight 0.1 s, spin 0.2 s
    cube->setDismissKind(BLOCKSPLASH_CAT_OTHER);
    // The cube is idle at first, so busyTime called now would return at once. The total is
    // therefore measured from this moment.
    const double start = engine::Director::getInstance()->getVirtualTime();
    cube->blocksplash();
    stepUntilJustBefore(0.9);
    // Not being busy does not mean the clear was refused: it is pending, and the cube turns busy
    // within two frames after 0.9 s.
    EXPECT_FALSE(cube->isCubeInActionMode());
    step(2);
    ASSERT_TRUE(cube->isCubeInActionMode());
    // The spin (0.2 + 0.5 s) delays the normal clear, which ends at 0.9 + 0.7 + 0.502 s.
    cube->retain();
    busyTime(cube);
    expectEndsAt(engine::Director::getInstance()->getVirtualTime() - start, 2.102);
    EXPECT_EQ(splashed.senders.size(), 1u);
    cube->release();
}

TEST_F(CubeTest, GiftBoxAnnouncesItsRemovalFirst) {
    NoteRecorder gift(ObserverName::ONLIHE_DISMISS_INGAME);
    NoteRecorder splashed(ObserverName::BLOCKSPLASHED);
    CubeSprite* box = addCube(205, 5);
    CubeSprite* plain = addCube(205, 1);
    // Both cubes are announced as cleared, but only the one with status 5 sends the gift notice as
    // well.
    box->removeSelf();
    plain->removeSelf();
    ASSERT_EQ(gift.senders.size(), 1u);
    EXPECT_EQ(gift.senders[0], box);
    EXPECT_EQ(splashed.senders.size(), 2u);
}

// --- moving

TEST_F(CubeTest, StraightFallOfTwoCellsThenBounceAndLanding) {
    NoteRecorder landed(ObserverName::ONCUBEDROPTOBOTTOM);
    CubeSprite* cube = addCube(200, 1, {360, 640 + 2 * kCell});
    cube->setCubeOriPos({360, 640});
    // The count is the number of extra cells, so 1 means a fall of two. At 600 points a second 160
    // points take 0.267 s, and the bounce adds 0.1 s.
    cube->addMoveStep({MOVESTEP_DOWN, 1, {}});
    EXPECT_TRUE(cube->isCubeWillMove());
    // With the flag false the delay of 5 s is ignored. Starting the move also uses up the stored
    // steps, so the cube no longer reports a pending move.
    cube->beginMove(false, 5.0f);
    EXPECT_FALSE(cube->isCubeWillMove());
    expectEndsAt(busyTime(cube), 2 * kCell / 600 + 0.1);
    ASSERT_EQ(landed.senders.size(), 1u);
    EXPECT_EQ(landed.senders[0], cube);
    EXPECT_EQ(cube->getPosition(), engine::Vec2(360, 640));
}

// Lengths add up over the steps: a diagonal cell is 113.1 points or 0.189 s, a count of 2 makes
// three of them, and a portal costs two straight cells. A delayed start waits 0.3 s longer than
// the delay given, so 0.2 becomes 0.5 s.
TEST_F(CubeTest, FallDurationsByStep) {
    const float diagonal = std::sqrt(2.f) * kCell;
    struct Case {
        std::vector<MOVEPOSKIND> steps;
        bool delayed;
        float delay;
        double length;
    } cases[] = {
        {{{MOVESTEP_DOWN_LEFT, 0, {}}}, false, 0, diagonal / 600 + 0.1},
        {{{MOVESTEP_DOWN_RIGHT, 2, {}}}, false, 0, 3 * diagonal / 600 + 0.1},
        {{{MOVESTEP_PORTAL, 0, {100, 100}}}, false, 0, 2 * kCell / 600 + 0.1},
        {{{MOVESTEP_DOWN, 0, {}}, {MOVESTEP_DOWN_LEFT, 0, {}}}, true, 0.2f, 0.5 + (kCell + diagonal) / 600 + 0.1},
        // Steps of type 0 or with a negative count are never stored.
        {{{0, 1, {}}, {MOVESTEP_DOWN, -1, {}}, {MOVESTEP_DOWN, 0, {}}}, false, 0, kCell / 600 + 0.1},
    };
    for (const Case& c : cases) {
        CubeSprite* cube = addCube(200, 1);
        // Stores the whole list at once; entries of type 0 or with a negative count drop out and
        // add no time.
        cube->setMoveStep(c.steps);
        cube->beginMove(c.delayed, c.delay);
        expectEndsAt(busyTime(cube), c.length);
    }
}

TEST_F(CubeTest, EmptyFallDoesNothing) {
    NoteRecorder landed(ObserverName::ONCUBEDROPTOBOTTOM);
    CubeSprite* cube = addCube(200, 1);
    // Without stored steps even the requested delay does not start, and no landing is announced.
    cube->beginMove(true, 1.0f);
    EXPECT_FALSE(cube->isCubeInActionMode());
    step(10);
    EXPECT_TRUE(landed.senders.empty());
}

TEST_F(CubeTest, PortalHopComesOutAboveEachExit) {
    CubeSprite* cube = addCube(200, 1, {100, 500});
    cube->setCubeOriPos({300, 100});
    // Each hop takes two cell lengths, one into the entrance and one out of the exit, so two hops
    // last 4 x 0.133 s plus the 0.1 s bounce.
    cube->moveUpWithCSM({200, 300});
    cube->moveUpWithCSM({300, 100});
    cube->beginMove(false, 0);
    const double cellTime = kCell / 600;
    stepSeconds(cellTime + kFrame);
    // Out of the cell above the first exit, moving down into it.
    EXPECT_NEAR(cube->getPosition().x, 200, 1e-3);
    EXPECT_GT(cube->getPosition().y, 300);
    EXPECT_LE(cube->getPosition().y, 300 + kCell);
    // By now three cell lengths have passed: the first exit was reached after two, and the cube is
    // past the second jump, at the x of the second exit.
    stepSeconds(2 * cellTime);
    EXPECT_NEAR(cube->getPosition().x, 300, 1e-3);
    // The frames already stepped are added back, with two frames of slack for rounding them up.
    expectEndsAt(busyTime(cube) + 3 * cellTime + kFrame * 2, 4 * cellTime + 0.1);
    EXPECT_EQ(cube->getPosition(), engine::Vec2(300, 100));
}

TEST_F(CubeTest, SwapMoves) {
    CubeSprite* there = addCube(200, 1, {100, 100});
    there->setCubeOriPos({180, 100});
    // One way takes 0.15 s. With the second argument true, as below, the cube is at the target at
    // 0.15 s and home again after 0.35 s in all.
    there->moveToPosition({180, 100}, false);
    expectEndsAt(busyTime(there), 0.15);
    EXPECT_EQ(there->getPosition(), engine::Vec2(180, 100));

    CubeSprite* back = addCube(200, 1, {100, 100});
    // The home position is still the starting point here, and that is where the cube must finish.
    back->moveToPosition({180, 100}, true);
    stepSeconds(0.15);
    EXPECT_NEAR(back->getPosition().x, 180, 1e-3);
    expectEndsAt(busyTime(back) + 0.15, 0.35);
    EXPECT_EQ(back->getPosition(), engine::Vec2(100, 100));
}

TEST_F(CubeTest, RailBumpTowardsEachSide) {
    struct Case {
        RAILDIRECTION side;
        engine::Vec2 bump;
    } cases[] = {{RAIL_LEFT, {-26, 0}}, {RAIL_TOP, {0, 26}}, {RAIL_RIGHT, {26, 0}}, {RAIL_BOTTOM, {0, -26}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CubeSprite* cube = addCube(200, 1, {100, 100});
        // A hint is started first so that the test can show the bump ending it. The bump is at its
        // farthest after 0.2 s, 26 points out, and over after 0.4 s.
        cube->showPointOutAction();
        cube->showRailBlockAction(c.side);
        EXPECT_FALSE(cube->isCubeInRemindMode());
        stepSeconds(0.2);
        EXPECT_NEAR(cube->getPosition().x, 100 + c.bump.x, 1e-3);
        EXPECT_NEAR(cube->getPosition().y, 100 + c.bump.y, 1e-3);
        expectEndsAt(busyTime(cube) + 0.2, 0.4);
        EXPECT_NEAR(cube->getPosition().x, 100, 1e-3);
        EXPECT_NEAR(cube->getPosition().y, 100, 1e-3);
    }
}

TEST_F(CubeTest, ReshuffleFlightCirclesToThePointAndLandsHome) {
    CubeSprite* cube = addCube(200, 1, {100, 100});
    cube->setCubeOriPos({500, 100});
    // The path is 400 points long, so the middle lies at x = 300 and the half axis is 200. The
    // height at half time is 100 + 0.75 x 200 = 250.
    cube->moveToResetPosition({500, 100});
    stepSeconds(0.5);
    // A quarter of the ellipse: above the middle of the path, 0.75 x 200 points up.
    EXPECT_NEAR(cube->getPosition().x, 300, 1.0);
    EXPECT_NEAR(cube->getPosition().y, 250, 1.0);
    expectEndsAt(busyTime(cube) + 0.5, 1.0);
    EXPECT_EQ(cube->getPosition(), engine::Vec2(500, 100));
    // The flight must leave no action with tag 11 on the cube.
    EXPECT_EQ(cube->getActionByTag(11), nullptr);
}

TEST_F(CubeTest, HintPulseRunsOnce) {
    CubeSprite* cube = addCube(200, 1);
    cube->showPointOutAction();
    // The second request must not add another pulse, or two actions would scale the same picture.
    cube->showPointOutAction();
    EXPECT_TRUE(cube->isCubeInRemindMode());
    EXPECT_EQ(cube->getPicture()->getNumberOfRunningActions(), 1u);
    stepSeconds(0.3);
    EXPECT_NEAR(cube->getPicture()->getScaleX(), 1.05f, 1e-3);
    cube->stopRemind();
    EXPECT_FALSE(cube->isCubeInRemindMode());
    // A hint does not count as being busy, so a hinted cube is not reported as moving or clearing.
    EXPECT_FALSE(cube->isCubeInActionMode());
}

TEST_F(CubeTest, NestTurnsTheCubeYellowKeepingItsForm) {
    CubeSprite* cube = addCube(203, 3);
    // Nothing changes until the delay has passed. Then the kind becomes 200 and the picture
    // follows, while the column form from status 3 stays.
    cube->changeToYellowFromJiwoWithDelay({0, 0}, 0.5f);
    stepUntilJustBefore(0.5);
    EXPECT_EQ(cube->getCubeKind(), 203);
    step(2);
    EXPECT_EQ(cube->getCubeKind(), 200);
    EXPECT_EQ(cube->getCubeKindAfterDismiss(), DISMISS_COLUMN);
    EXPECT_EQ(pictureOf(cube), "game/cube200_column_0.png");
}

TEST_F(CubeTest, OnlyBubblesTakeARandomColour) {
    CubeSprite* bubble = addCube(203, 6);
    bubble->qiPaoChangeToOther();
    // The draw may give the old colour again, so only the range from 200 to 205 can be checked.
    // The type stays that of a bubble.
    EXPECT_GE(bubble->getCubeKind(), 200);
    EXPECT_LE(bubble->getCubeKind(), 205);
    EXPECT_EQ(bubble->getCubeType(), CUBETYPE_BUBBLE);
    CubeSprite* plain = addCube(203, 1);
    plain->qiPaoChangeToOther();
    EXPECT_EQ(plain->getCubeKind(), 203);
}

TEST_F(CubeTest, GeometryFromThePicture) {
    CubeSprite* cube = addCube(200, 1, {100, 200});
    EXPECT_EQ(cube->getCubeSize(), engine::Size(76, 76));
    // The rectangle is centred on the position: 100 - 38 = 62 and 200 - 38 = 162. It therefore
    // reaches to 138 and 238.
    EXPECT_EQ(cube->getCubeRect(), engine::Rect(62, 162, 76, 76));
    EXPECT_TRUE(cube->containsPoint({100 - 37, 200 + 37}));
    EXPECT_FALSE(cube->containsPoint({100 - 39, 200}));
    // The other rectangle starts at the cube's centre and runs past its edge, so the overlap is
    // the quarter of 38 by 38 points.
    EXPECT_FLOAT_EQ(cube->collideArea(engine::Rect(100, 200, 100, 100)), 38 * 38);
    EXPECT_FLOAT_EQ(cube->collideArea(engine::Rect(300, 300, 10, 10)), 0);
    EXPECT_TRUE(cube->collideRect(engine::Rect(130, 230, 10, 10)));
}

TEST_F(CubeTest, CopyDataTakesTheOtherCubesPlace) {
    CubeSprite* from = addCube(204, 4, {50, 60});
    from->setLineAndRow(2, 3);
    // This factor is set by hand and must be copied apart from the table's own: row 4 of kind 204
    // gives 2.0, and the two are checked separately.
    from->setNewScoreTimes(2.5f);
    CubeSprite* to = addCube(200, 1);
    to->copyData(from);
    EXPECT_EQ(to->getCubeKind(), 204);
    EXPECT_EQ(to->getLineNum(), 2);
    EXPECT_EQ(to->getRowNum(), 3);
    EXPECT_EQ(to->getScore(), 40);
    EXPECT_FLOAT_EQ(to->getScoreTimes(), 2.0f);
    EXPECT_FLOAT_EQ(to->getNewScoreTimes(), 2.5f);
    // The home position comes along too, so the copy would end its next move where the other cube
    // belongs.
    EXPECT_EQ(to->getCubeOriPos(), engine::Vec2(50, 60));
}

}  // namespace
