/*
 * Drives the guide overlay with hand-made rows, simulated time and simulated touches. A test
 * installs its rows with useSteps and opens one with show, then taps or steps the clock. It reads
 * the outcome from two places: the overlay on screen, through onScreen, and the progress number in
 * the save, through storedStep. GuideSteps::row takes the step id, the hole type and the touch
 * type, with haveNext as an optional fourth argument.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "engine/core/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/battle/GuideSteps.h"

namespace {

using NewbieGuideLayerTest = GuideFixture;

// Hole type 2 with touch type 2. The string reads "x,y;radius": "360,640;60" gives a hole
// rectangle from (300, 580) to (420, 700), 120 on each side.
NewbieElem circleTap(int id, const char* circle) {
    NewbieElem row = GuideSteps::row(id, 2, 2);
    row.param1 = circle;
    return row;
}

TEST_F(NewbieGuideLayerTest, TheDelayBeforeIsCutToWholeSecondsAndTheDelayAfterIsExact) {
    NewbieElem first = GuideSteps::row(10, 4, 3, 1);
    first.delayPrev = 1500;
    first.delayNext = 1500;
    useSteps({first, GuideSteps::row(11, 4, 3)});
    NewbieGuideLayer* shown = show(10);
    ASSERT_NE(shown, nullptr);
    // The checks fall at 0.95 s and 1.05 s. The mask must appear between them, so 1500 ms before
    // the step counts as 1 s; keeping the half second would leave the mask null at the second
    // check.
    stepSeconds(0.95);
    EXPECT_EQ(shown->getMaskNode(), nullptr);
    stepSeconds(0.1);
    ASSERT_NE(shown->getMaskNode(), nullptr);

    tap(engine::Vec2(700, 20));
    step();
    EXPECT_EQ(onScreen(), nullptr);
    // The save moves to 11 when step 10 closes, while the overlay for step 11 is still held back
    // by delayNext.
    EXPECT_EQ(storedStep(), 11);
    // About 1.4 s and then 1.55 s after the close, on either side of the full 1500 ms. Cutting
    // this delay to whole seconds would bring step 11 up too early.
    stepSeconds(1.4);
    EXPECT_EQ(onScreen(), nullptr);
    stepSeconds(0.15);
    ASSERT_NE(onScreen(), nullptr);
    EXPECT_EQ(onScreen()->getStep(), 11);
}

// The hole by type: what cuts it, and whether the rest of the screen is dimmed.
TEST_F(NewbieGuideLayerTest, HoleTypesCutTheirShapesAndDimTheRest) {
    struct Case {
        int holeType;
        const char* stencil;
        std::size_t shapes;  // draw nodes under the stencil
        bool dimmed;
        engine::Rect rect;
    };
    // Types 2 and 3 cut the same circle and differ only in dimming. Type 5 puts two draw nodes
    // under its stencil, yet its rectangle covers just the outline in param1, not the triangle in
    // param4, which starts at x = 600. Types 4 and 0 both have an empty rectangle, but 0 dims the
    // screen and 4 does not.
    const Case cases[] = {
        {1, "DrawNode", 0, true, {100, 100, 400, 200}},
        {2, "Sprite", 0, true, {300, 580, 120, 120}},
        {3, "Sprite", 0, false, {300, 580, 120, 120}},
        {4, "Node", 0, false, {}},
        {5, "Node", 2, true, {100, 100, 400, 200}},
        {0, "Node", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holeType);
        NewbieElem row = GuideSteps::row(10, c.holeType, 3);
        // The circle types need "x,y;radius", the outlines a list of corner points parted by bars.
        // Types 4 and 0 are given the outline as well, and their rectangle must stay empty all the
        // same.
        row.param1 = c.holeType == 2 || c.holeType == 3 ? "360,640;60" : "100,100|500,100|500,300|100,300";
        row.param2 = "400;200";
        row.param4 = "600,600|700,600|700,700";
        useSteps({row});
        NewbieGuideLayer* shown = show(10);
        ASSERT_NE(shown, nullptr);
        engine::ClippingNode* mask = shown->getMaskNode();
        ASSERT_NE(mask, nullptr);
        ASSERT_NE(mask->getStencil(), nullptr);
        EXPECT_STREQ(mask->getStencil()->typeName(), c.stencil);
        EXPECT_EQ(mask->getStencil()->getChildren().size(), c.shapes);
        EXPECT_EQ(mask->isInverted(), c.dimmed);
        // Inversion and the visibility of the mask's first child go together: both on for types 1,
        // 2, 5 and 0, both off for 3 and 4.
        EXPECT_EQ(mask->getChildren().front()->isVisible(), c.dimmed);
        EXPECT_EQ(shown->getMaskRect(), c.rect);
        // Leaves no overlay behind for the next case, which shows step 10 again with a row of its
        // own.
        shown->removeFromParent();
    }
}

TEST_F(NewbieGuideLayerTest, ALevelStepWithoutHoleOrTouchOnlyCounts) {
    // Both rows have hole type 0 and touch type 0. Step 15 brings up no overlay and moves the save
    // from 15 to 16, while step 10 does get one and sets the save back from 16 to 10.
    useSteps({GuideSteps::row(15, 0, 0), GuideSteps::row(10, 0, 0)});
    setStoredStep(15);
    EXPECT_EQ(show(15), nullptr);
    EXPECT_EQ(storedStep(), 16);
    NewbieGuideLayer* ten = show(10);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(storedStep(), 10);
}

// The circle picture's rectangle is what a touch must hit: a corner of it, outside the circle,
// still closes the step, and the button under the hole is pressed.
TEST_F(NewbieGuideLayerTest, ATapStepClosesOnlyInsideTheMaskRectangleAndPressesWhatIsBelow) {
    useSteps({circleTap(10, "360,640;60")});
    buttonAt(engine::Vec2(360, 640), engine::Size(200, 200));
    ASSERT_NE(show(10), nullptr);
    const engine::Rect hole = onScreen()->getMaskRect();
    ASSERT_GT(hole.size.width, 0);
    EXPECT_FLOAT_EQ(hole.size.width, 120);

    // Two units past the right edge, at x = 422. The button is 200 wide and reaches under this
    // point too, so a press count of 0 shows that the overlay held the touch back.
    tap(engine::Vec2(hole.getMaxX() + 2, 640));
    step();
    ASSERT_NE(onScreen(), nullptr);
    EXPECT_EQ(presses, 0);
    // The point (419, 699) is about 83 from the circle's centre, well beyond the radius of 60, but
    // inside the rectangle.
    tap(engine::Vec2(hole.getMaxX() - 1, hole.getMaxY() - 1));
    step();
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(storedStep(), 11);
}

TEST_F(NewbieGuideLayerTest, AnyTouchStepsCloseAtTheFirstTouchAndPassItOn) {
    for (int touchType : {3, 4}) {
        SCOPED_TRACE(touchType);
        // The count and the button start anew for each touch type; otherwise the press from type 3
        // would still be in the count when type 4 is checked.
        presses = 0;
        useSteps({GuideSteps::row(10, 0, touchType)});
        engine::ui::Button* below = buttonAt(engine::Vec2(600, 200), engine::Size(100, 100));
        ASSERT_NE(show(10), nullptr);
        tap(engine::Vec2(600, 200));
        step();
        EXPECT_EQ(onScreen(), nullptr);
        EXPECT_EQ(presses, 1);
        below->removeFromParent();
    }
}

TEST_F(NewbieGuideLayerTest, TheSkipButtonActsWhenTheTouchBegins) {
    NewbieElem drag = GuideSteps::wholeScreenDrag(10);
    drag.jumpOverBtn = 1;
    // Links step 11 to this one, so the skip has a further step to pass over and the save ends at
    // 12 instead of 11.
    drag.haveNext = 1;
    useSteps({drag, GuideSteps::row(11, 4, 3)});
    ASSERT_NE(show(10), nullptr);
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    // No touch end is sent, so the button must act on the beginning alone. Its height is measured
    // down from the visible top, hence the subtraction.
    touchBegan(engine::Vec2(NewbieGuideLayer::kSkipButtonX, top - NewbieGuideLayer::kSkipButtonFromTop));
    step(2);
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_TRUE(NewbieGuideMgr::Instance()->getCanJumpStep());
    // The rest of the chain is marked done unseen.
    EXPECT_EQ(storedStep(), 12);
}

TEST_F(NewbieGuideLayerTest, AGuidedDragStaysUntilTheBoardSwapsAndCountsItsTwoPoints) {
    NewbieElem drag = GuideSteps::row(10, 1, 1);
    drag.param1 = "100,100|500,100|500,300|100,300";
    drag.param2 = "400;200";
    // The start and the end of the drag. Both lie inside the outline, which runs from x = 100 to
    // 500 and from y = 100 to 300.
    drag.param3 = "150,200|250,200";
    useSteps({drag});
    NewbieGuideLayer* shown = show(10);
    ASSERT_NE(shown, nullptr);
    tap(engine::Vec2(250, 200));  // the second point before the first counts for nothing
    EXPECT_FALSE(shown->getSecondClick());
    // Taps need not be exact: x = 188 is 38 right of the first point, and x = 213 below is 37 left
    // of the second. Each is still on its own side of the midpoint at 200.
    tap(engine::Vec2(150 + 38, 200));
    EXPECT_TRUE(shown->getFirstClick());
    tap(engine::Vec2(250 - 37, 200));
    EXPECT_TRUE(shown->getSecondClick());
    step();
    // Hitting both points does not close the step. TouchOver does, with no further frame needed.
    EXPECT_EQ(onScreen(), shown);
    NewbieGuideMgr::Instance()->TouchOver();
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_EQ(storedStep(), 11);
    EXPECT_TRUE(NewbieGuideMgr::Instance()->getIsTouchOver());
}

// A stand-in for the home map as the overlay looks for it: the running scene's child under tag 0
// named MainLayer, its floor list under tag 8245 with the lock panel and its button.
class HomeMapStandIn : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(HomeMapStandIn)
    const char* typeName() const override { return "MainLayer"; }
};

// Every lock panel bears the next lock's name; only the next lock shows its button, and the circle
// goes where the player sees it.
TEST_F(NewbieGuideLayerTest, TheFloorLockStepCirclesTheShownLockButton) {
    // The row's own circle, at (1, 1) with radius 1, is a decoy. The stencil must end up at (150,
    // 920), a place that can come only from the button.
    useSteps({circleTap(NewbieGuideLayer::kFloorLockStep, "1,1;1")});
    HomeMapStandIn* home = HomeMapStandIn::create();
    scene->addChild(home, 0, 0);
    engine::ui::ListView* floors = engine::ui::ListView::create();
    floors->setContentSize(engine::Size(720, 1280));
    floors->setInnerContainerSize(engine::Size(720, 2000));
    home->addChild(floors, 0, 8245);
    // Scrolls the list, so a height within it differs from the height on screen: 1500 + 20 in the
    // list becomes 920.
    floors->getInnerContainer()->setPositionY(-600);
    engine::ui::Button* shownButton = nullptr;
    // Both panels and both buttons share their names, and the one with the hidden button is added
    // first. A search that stopped at the first match would put the circle at y = 1220.
    for (const float y : {1800.f, 1500.f}) {
        engine::ui::Widget* lock = engine::ui::Widget::create();
        lock->setName("CloudLock_1");
        lock->setPosition(engine::Vec2(100, y));
        floors->getInnerContainer()->addChild(lock);
        engine::ui::Button* button = engine::ui::Button::create();
        button->setName("Button_5");
        button->setPosition(engine::Vec2(50, 20));
        button->setVisible(y == 1500.f);
        lock->addChild(button);
        if (button->isVisible()) shownButton = button;
    }

    NewbieGuideLayer* shown = show(NewbieGuideLayer::kFloorLockStep);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getMaskNode(), nullptr);
    auto* circle = dynamic_cast<engine::Sprite*>(shown->getMaskNode()->getStencil());
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->getPositionX(), 150);
    EXPECT_FLOAT_EQ(circle->getPositionY(), 1520 - 600);
    EXPECT_EQ(circle->getPosition(), shownButton->convertToWorldSpaceAR(engine::Vec2(0, 0)));
    EXPECT_FLOAT_EQ(circle->getScale(), 0.6f);
}

TEST_F(NewbieGuideLayerTest, TheFloorLockStepWithoutItsButtonClosesAsDone) {
    // The scene has no home map here, so there is no button to find. Although the row names a
    // usable circle, the overlay is gone after one frame and the save moves on by one.
    useSteps({circleTap(NewbieGuideLayer::kFloorLockStep, "360,640;60")});
    setStoredStep(NewbieGuideLayer::kFloorLockStep);
    ASSERT_NE(show(NewbieGuideLayer::kFloorLockStep), nullptr);
    step();
    EXPECT_EQ(onScreen(), nullptr);
    EXPECT_EQ(storedStep(), NewbieGuideLayer::kFloorLockStep + 1);
}

TEST_F(NewbieGuideLayerTest, TheMessageBoxShowsTheRowsTextAtItsPoint) {
    NewbieElem message = GuideSteps::row(10, 4, 3);
    message.msgBoxID = "Guide_tip.json";
    message.msgBoxText = "Swap them!";
    // This point is written "x;y", with a semicolon, unlike the comma pairs in param1 and param3.
    message.msgBoxCoordinate = "360;860";
    useSteps({message});
    ASSERT_NE(show(10), nullptr);
    auto* text = dynamic_cast<engine::ui::Text*>(widget("Label_neirong"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Swap them!");
    EXPECT_EQ(widget("Panel_tip")->getPosition(), engine::Vec2(360, 860));
}

}  // namespace
