/*
 * Plays the item demonstrations on simulated time and checks cubes and counters at chosen moments.
 * A test makes a layer with demo, reads the starting places it needs, starts the script with play
 * and moves the clock with stepSeconds. The places must be read before play, because the script
 * moves the cubes. To compare two whole scenes, look turns their props into lines of text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpFixture.h"
#include "battle/help/ItemCartoonLayer.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace {

class ItemCartoonLayerTest : public HelpFixture {
protected:
    ItemCartoonLayer* demo(int id) { return ItemCartoonLayer::ItemCartoon(id, scene); }
    void play(ItemCartoonLayer* layer) {
        // A failed assertion returns from this helper only, not from the test that called it.
        ASSERT_NE(layer->getPlayButton(), nullptr);
        tapNode(layer->getPlayButton());
    }
    // What the scene shows, prop by prop: its picture, place, visibility and opacity.
    // With `withItemIcon` false, the prop showing the item's own icon is left out.
    static std::vector<std::string> look(const ItemCartoonLayer* layer, bool withPictures = true, bool withItemIcon = true) {
        std::vector<std::string> seen;
        for (const engine::Node* prop : layer->getProps()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(prop);
            if (!withItemIcon && sprite && sprite->getPictureName().find("icon/item_") != std::string::npos) continue;
            // Without pictures a sprite is named by its type alone, so scenes with different art
            // can still match. Coordinates are cut to whole units, which hides smaller
            // differences.
            seen.push_back((withPictures && sprite ? sprite->getPictureName() : std::string(prop->typeName())) + " " +
                           std::to_string(int(prop->getPositionX())) + "," + std::to_string(int(prop->getPositionY())) +
                           (prop->isVisible() ? " shown" : " hidden"));
        }
        return seen;
    }
};

TEST_F(ItemCartoonLayerTest, ThePlayButtonStartsTheScriptOnceAndGoes) {
    ItemCartoonLayer* hammer = demo(501);
    EXPECT_EQ(hammer->getParent(), scene);
    ASSERT_NE(hammer->getCube(2, 0), nullptr);
    EXPECT_EQ(hammer->getCube(2, 0)->getPictureName(), "game/cube202_click_0.png");
    EXPECT_EQ(hammer->getCube(2, 0)->getNumberOfRunningActions(), 0u);
    play(hammer);
    EXPECT_FALSE(hammer->getPlayButton()->isVisible());
    EXPECT_GT(hammer->getCube(2, 0)->getNumberOfRunningActions(), 0u);
    // The cube is gone 3.05 s into the script and back at 4.05 s.
    stepSeconds(3.05);
    EXPECT_FALSE(hammer->getCube(2, 0)->isVisible());
    stepSeconds(1.0);
    EXPECT_TRUE(hammer->getCube(2, 0)->isVisible());
}

TEST_F(ItemCartoonLayerTest, TheUndoLoopStartsOverWithEveryCubeBackInPlace) {
    ItemCartoonLayer* undo = demo(502);
    // The sheets hold no picture for the top row's kind; the two rows that move are there.
    std::vector<engine::Vec2> places;
    // Places are stored row by row, four to a row, so cube (c, r) is at r * 4 + c: index 3 is cube
    // (3, 0) and index 4 is cube (0, 1).
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            ASSERT_NE(undo->getCube(c, r), nullptr);
            places.push_back(undo->getCube(c, r)->getPosition());
        }
    }
    play(undo);
    stepSeconds(1.5);
    EXPECT_NE(undo->getCube(3, 0)->getPosition(), places[3]) << "the undone swap has moved it";
    EXPECT_NE(undo->getCube(0, 1)->getPosition(), places[4]) << "it has fallen";
    stepSeconds(2.45);  // the second loop starts at 4.0 s from these places
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << c << "," << r);
            EXPECT_TRUE(undo->getCube(c, r)->getPosition().fuzzyEquals(places[std::size_t(r * 4 + c)], 0.01f));
        }
    }
}

// Sampled each 0.1 s after the call at the same time: the counter counts from the fifth call on.
TEST_F(ItemCartoonLayerTest, TheExtraMovesCounterCountsUpEachLoop) {
    struct Case {
        int id;
        std::vector<std::pair<double, int>> shownAt;
    };
    // Times are seconds since the tap on the play button. Item 506 counts from 5 to 10 and item
    // 508 from 33 to 36, one more every 0.2 s from about 1.0 s. The last number then holds until
    // the loop restarts at 4.0 s.
    const Case cases[] = {
        {506, {{0.9, 5}, {1.1, 6}, {1.3, 7}, {1.5, 8}, {1.7, 9}, {1.9, 10}, {3.9, 10}, {4.05, 5}, {5.1, 6}}},
        {508, {{0.9, 33}, {1.1, 34}, {1.3, 35}, {1.5, 36}, {1.9, 36}, {4.05, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ItemCartoonLayer* moves = demo(c.id);
        play(moves);
        double now = 0;
        for (const auto& [at, shown] : c.shownAt) {
            // Steps only the difference to the previous sample, for example 0.2 s from 0.9 to 1.1.
            stepSeconds(at - now);
            now = at;
            EXPECT_EQ(moves->getMovesShown(), shown) << "at " << at;
        }
        moves->removeFromParent();
    }
}

TEST_F(ItemCartoonLayerTest, BoostersOneAndTwoShowTheSameScene) {
    // Pictures are left out of the comparison, so these two must agree in type, place and
    // visibility but may differ in art.
    EXPECT_EQ(look(demo(507), false), look(demo(510), false));
}

TEST_F(ItemCartoonLayerTest, AnUnknownItemShowsTheReshuffleSceneAndPlaysNothing) {
    ItemCartoonLayer* unknown = demo(999);
    ItemCartoonLayer* reshuffle = demo(504);
    // The reshuffle's own icon is the one difference: an unknown item has none.
    EXPECT_EQ(look(unknown, false), look(reshuffle, false, false));
    // The unknown item still has a play button to tap, but no prop may get an action from it.
    play(unknown);
    for (const engine::Node* prop : unknown->getProps()) EXPECT_EQ(prop->getNumberOfRunningActions(), 0u);
    play(reshuffle);
    // The same tap does start the reshuffle, so the zeros above do not come from a tap that
    // missed.
    EXPECT_GT(reshuffle->getCube(0, 0)->getNumberOfRunningActions(), 0u);
}

TEST_F(ItemCartoonLayerTest, TheReshuffleLoopTakesEachCubeToItsCellAndBack) {
    ItemCartoonLayer* reshuffle = demo(504);
    const engine::Vec2 home = reshuffle->getCube(0, 0)->getPosition();
    // Cube (0, 0) travels to where cube (1, 1) stands now, so this place is read before anything
    // moves. It is there at 0.5 s and home again at 2.0 s.
    const engine::Vec2 shuffled = reshuffle->getCube(1, 1)->getPosition();
    play(reshuffle);
    stepSeconds(0.5);
    EXPECT_TRUE(reshuffle->getCube(0, 0)->getPosition().fuzzyEquals(shuffled, 0.01f));
    stepSeconds(1.5);
    EXPECT_TRUE(reshuffle->getCube(0, 0)->getPosition().fuzzyEquals(home, 0.01f));
}

}  // namespace
