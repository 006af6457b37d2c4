/*
 * Drives a vertical list through item edits, simulated touches and timed steps, then checks where
 * its inner container stands and which events it sent. Scrolling towards the bottom raises the
 * container: innerY() goes from -200 at the top to 0 at the bottom, and a value above 0 is a pull
 * past the bottom edge. The fixture's listener gathers the events and the highest position over a
 * whole test, so later counts include what earlier gestures or jumps reported.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

using S = ScrollView::EventType;
using T = Widget::TouchEventType;

// A 200 x 300 list at the origin holding five 200 x 100 rows, each with a button in its middle,
// so the inner container is 500 high and starts at y = -200 (top row showing).
class ListViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        list = ListView::create();
        list->setContentSize(Size(200, 300));
        list->setBounceEnabled(true);
        list->addEventListener([this](Ref*, S type) {
            events.push_back(type);
            // Sampled only when an event arrives, so peak is the highest position seen at an
            // event.
            peak = std::max(peak, innerY());
        });
        scene->addChild(list);
        for (int i = 0; i < 5; ++i) list->pushBackCustomItem(row(i));
    }
    Layout* row(int i) {
        Layout* r = Layout::create();
        r->setContentSize(Size(200, 100));
        r->setName("row" + std::to_string(i));
        Button* b = Button::create("ui/button_n.png", "", "", TextureResType::PLIST);
        // While the top row shows, the middle of row 0 is at (100, 250) in the world, which is
        // where touches on its button aim.
        b->setPosition(100, 50);
        b->setName("button");
        r->addChild(b);
        return r;
    }
    float innerY() const { return list->getInnerContainerPosition().y; }
    int count(S type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }

    ListView* list = nullptr;
    std::vector<S> events;
    float peak = -1e9f;  // the highest the container went
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithTheMargin) {
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 500));
    EXPECT_FLOAT_EQ(innerY(), -200);
    // Row 0 sits at 400 in the 500 high container, and the container's offset of -200 brings it to
    // 200.
    EXPECT_TRUE(introspect::worldPosition(list->getItem(0)).fuzzyEquals(Vec2(0, 200), 1e-3f));
    list->setItemsMargin(10);
    // Five rows have four gaps between them: 500 + 4 * 10 = 540.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 540));
    // Positions count from the container's bottom, so row 1 lies two rows and one margin, 210,
    // below the top.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 540 - 210);
}

TEST_F(ListViewTest, InsertRemoveAndLookUpItems) {
    Layout* extra = row(9);
    list->insertCustomItem(extra, 1);
    EXPECT_EQ(list->getIndex(extra), 1);
    EXPECT_EQ(list->getItem(2)->getName(), "row1");
    EXPECT_EQ(list->getInnerContainerSize().height, 600);

    list->removeItem(0);
    EXPECT_EQ(list->getItem(0), extra);
    // Indexes outside the list are ignored: five items remain.
    list->removeItem(42);
    list->removeItem(-1);
    EXPECT_EQ(list->getItems().size(), 5u);
    list->removeLastItem();
    EXPECT_EQ(list->getItems().back()->getName(), "row3");

    // The list must notice a removal made through the node tree. It then holds row1, row2 and
    // row3, so row2 is item 1.
    list->getItem(0)->removeFromParent();  // behind the list's back
    EXPECT_EQ(list->getIndex(extra), -1);
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getChildrenCount(), 3u);
    EXPECT_EQ(list->getChildByName("row2"), list->getItem(1));

    Layout* model = row(7);
    list->setItemModel(model);
    list->pushBackDefaultItem();
    EXPECT_EQ(list->getItems().back()->getName(), "row7");
    // The list appends a copy and keeps the model itself out of the items.
    EXPECT_NE(list->getItems().back(), model);

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // Without items the container falls back to the view's own size, not to zero.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
}

TEST_F(ListViewTest, TapOnAnItemButtonEndsOnTheButton) {
    std::string seen;
    auto* button = static_cast<Button*>(list->getItem(0)->getChildByName("button"));
    // Turns the event's enum value into a letter, B, M, E or C for 0 to 3, so it depends on the
    // enum's order. "BE" is a touch that began and ended without a move.
    button->addTouchEventListener([&](Ref*, T type) { seen += "BMEC"[static_cast<int>(type)]; });
    tap(100, 250);
    EXPECT_EQ(seen, "BE");
    EXPECT_FLOAT_EQ(innerY(), -200);
}

TEST_F(ListViewTest, DragStartedOnAnItemButtonScrollsTheListAndCancelsTheButton) {
    std::string seen;
    auto* button = static_cast<Button*>(list->getItem(0)->getChildByName("button"));
    button->addTouchEventListener([&](Ref*, T type) { seen += "BMEC"[static_cast<int>(type)]; });
    drag(Vec2(100, 250), Vec2(100, 270));
    EXPECT_EQ(seen, "BMMMMC") << "the list took the gesture over; the button does not fire";
    // Of the 20 units dragged, 15 reach the list, which leaves the container at -185.
    EXPECT_FLOAT_EQ(innerY(), -200 + 15) << "the move within the first 5 units stays with the button";
    EXPECT_GT(count(S::SCROLLING), 0);
    EXPECT_EQ(count(S::SCROLL_TO_BOTTOM), 0);
}

TEST_F(ListViewTest, ReachingTheBottomIsReportedOnceAndAPullPastItBouncesBack) {
    drag(Vec2(100, 100), Vec2(100, 400), 6);  // 300 up: 200 to the bottom, 100 past it
    EXPECT_FLOAT_EQ(peak, 100);
    EXPECT_EQ(count(S::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(count(S::BOUNCE_BOTTOM), 1);
    // Gives the spring time to finish. The way back to the edge must not report the bottom a
    // second time.
    step(30);
    EXPECT_FLOAT_EQ(innerY(), 0) << "springs back to the bottom edge";
    EXPECT_EQ(count(S::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(count(S::AUTOSCROLL_ENDED), 1);

    // Starts at 0 and drags 900 up, yet the container stops at 150, half of the view's height of
    // 300.
    drag(Vec2(100, 100), Vec2(100, 1000), 6);
    EXPECT_FLOAT_EQ(peak, 150) << "a pull is limited to the bounce ratio of the view's height";
}

TEST_F(ListViewTest, WithoutBounceTheListStopsAtItsEdges) {
    list->setBounceEnabled(false);
    drag(Vec2(100, 100), Vec2(100, 400), 6);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(count(S::SCROLL_TO_BOTTOM), 1);
    EXPECT_EQ(count(S::BOUNCE_BOTTOM), 0);
    drag(Vec2(100, 250), Vec2(100, -500), 6);
    EXPECT_FLOAT_EQ(innerY(), -200);
    // The list began at the top without reporting it; only the return from the bottom counts.
    EXPECT_EQ(count(S::SCROLL_TO_TOP), 1);
}

TEST_F(ListViewTest, JumpsAndTimedScrollsByVerticalPercent) {
    // The percentage runs from top to bottom over the 200 units of travel: 50 gives -200 + 100 =
    // -100.
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(innerY(), -100);
    list->jumpToPercentVertical(100);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(count(S::SCROLL_TO_BOTTOM), 1);
    list->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(innerY(), -200);

    list->scrollToBottom(0.1f, false);
    // The timed scroll must still be under way after 3 steps and be finished after 10 more.
    step(3);
    EXPECT_GT(innerY(), -200);
    EXPECT_LT(innerY(), 0);
    step(10);
    EXPECT_FLOAT_EQ(innerY(), 0);
    // One report comes from the jump to 100 percent and one from this scroll. AUTOSCROLL_ENDED
    // stays at 1 because jumps do not send it.
    EXPECT_EQ(count(S::SCROLL_TO_BOTTOM), 2);
    EXPECT_EQ(count(S::AUTOSCROLL_ENDED), 1);
}

TEST_F(ListViewTest, TouchDisabledListScrollsByTouchesHandedOnByCode) {
    // This stops the list from reacting to touches by itself, but calling its handlers directly
    // still scrolls it. The buttons are disabled too, so they cannot claim the gesture.
    list->setTouchEnabled(false);
    for (Widget* item : list->getItems())
        static_cast<Widget*>(item->getChildByName("button"))->setTouchEnabled(false);
    // A screen's own listener routes the gesture to the list.
    auto* router = EventListenerTouchOneByOne::create();
    bool onList = false;
    // The comma expression stores the list's answer in onList but returns true either way, so the
    // router keeps the touch even when the list declines it.
    router->onTouchBegan = [&](Touch* t, Event* e) { return onList = list->onTouchBegan(t, e), true; };
    router->onTouchMoved = [&](Touch* t, Event* e) { if (onList) list->onTouchMoved(t, e); };
    router->onTouchEnded = [&](Touch* t, Event* e) { if (onList) list->onTouchEnded(t, e); };
    input()->addEventListenerWithFixedPriority(router, -1);

    drag(Vec2(100, 100), Vec2(100, 150));
    EXPECT_TRUE(onList);
    // All 50 units count here, as no button held back the start of the drag.
    EXPECT_FLOAT_EQ(innerY(), -150);
    drag(Vec2(300, 100), Vec2(300, 150));
    EXPECT_FALSE(onList) << "a touch beside the list is not the list's";
    EXPECT_FLOAT_EQ(innerY(), -150);
}

TEST_F(ListViewTest, CloneCopiesTheItemsAndSettings) {
    list->setItemsMargin(4);
    list->jumpToPercentVertical(100);
    auto* copy = static_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getItems().size(), 5u);
    EXPECT_EQ(copy->getItem(3)->getName(), "row3");
    EXPECT_NE(copy->getItem(3), list->getItem(3));
    // With margin 4 both containers are 500 + 4 * 4 = 516 high, so the copy has applied the margin
    // to its layout as well.
    EXPECT_EQ(copy->getInnerContainerSize(), list->getInnerContainerSize());
    EXPECT_FLOAT_EQ(copy->getItemsMargin(), 4);
    EXPECT_TRUE(copy->isBounceEnabled());
    copy->removeAllItems();
    EXPECT_EQ(list->getItems().size(), 5u);
}

}  // namespace
