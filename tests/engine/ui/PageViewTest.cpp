/*
 * Checks how a paged view turns by swipe and by code. A swipe or scrollToPage() sets the page
 * index at once, while the container slides during the following steps and the turn event comes
 * only when it rests. That is why tests read the index straight after a gesture but step before
 * they look at turns or innerX(), which rests at -400 times the index. The letters from the button
 * on page 0 show whether its touch ended normally or was cancelled.
 */
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

using T = Widget::TouchEventType;

// Ignores the touches its pages pass up, so only touches on the view itself turn it.
class DeafPageView : public PageView {
public:
    ENGINE_CREATE_FUNC(DeafPageView)
    void interceptTouchEvent(TouchEventType, Widget*, Touch*) override {}
};

// A 400 x 300 page view at (100, 100) with three pages; page 0 holds a button in its middle,
// at (300, 250) in the world.
class PageViewTest : public UiFixture {
protected:
    // Kept apart from SetUp() so that a test can put another kind of view in place. It replaces
    // pages and button, while turns and seen carry on from before.
    void build(PageView* view) {
        pages = view;
        pages->setContentSize(Size(400, 300));
        pages->setPosition(100, 100);
        pages->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
        scene->addChild(pages);
        for (int i = 0; i < 3; ++i) pages->addPage(page(i));
        button = Button::create("ui/button_n.png", "", "", TextureResType::PLIST);
        button->setPosition(200, 150);
        // Picks a letter by the event's enum value, so the string must follow the enum's order.
        button->addTouchEventListener([this](Ref*, T type) { seen += "BMEC"[static_cast<int>(type)]; });
        pages->getPage(0)->addChild(button);
    }
    void SetUp() override {
        UiFixture::SetUp();
        build(PageView::create());
    }
    static Layout* page(int i) {
        Layout* p = Layout::create();
        p->setContentSize(Size(400, 300));
        p->setTag(i);
        return p;
    }
    float innerX() const { return pages->getInnerContainerPosition().x; }

    PageView* pages = nullptr;
    Button* button = nullptr;
    int turns = 0;
    std::string seen;
};

TEST_F(PageViewTest, PagesSitOneWidthApart) {
    EXPECT_EQ(pages->getPages().size(), 3u);
    EXPECT_FLOAT_EQ(pages->getPage(2)->getPositionX(), 800);
    Layout* inserted = page(9);
    pages->insertPage(inserted, 1);
    EXPECT_EQ(pages->getPage(1), inserted);
    // The old page 1 has moved to index 2 and so now stands at 2 * 400.
    EXPECT_FLOAT_EQ(pages->getPage(2)->getPositionX(), 800);
    pages->removePageAtIndex(1);
    // Four pages less the inserted one and the last one leave two, 2 * 400 wide.
    pages->removePage(pages->getPage(2));
    EXPECT_EQ(pages->getPages().size(), 2u);
    EXPECT_EQ(pages->getInnerContainerSize(), Size(800, 300));
}

TEST_F(PageViewTest, ASwipeTurnsThePageAndReportsTheTurnWhenItRests) {
    drag(Vec2(450, 200), Vec2(250, 200));  // 200 left, half the width
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    EXPECT_EQ(turns, 0) << "reported once the page has come to rest";
    step(30);
    EXPECT_EQ(turns, 1);
    EXPECT_FLOAT_EQ(innerX(), -400);

    drag(Vec2(450, 200), Vec2(400, 200));  // too short: springs back
    step(30);
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    EXPECT_FLOAT_EQ(innerX(), -400);
    // Springing back also ends in a turn event, even though the index stays at 1.
    EXPECT_EQ(turns, 2);

    tap(450, 200);
    step(30);
    EXPECT_EQ(turns, 2) << "a tap turns nothing";

    drag(Vec2(150, 200), Vec2(450, 200));  // to the right: back to page 0
    step(30);
    EXPECT_EQ(pages->getCurPageIndex(), 0);
    EXPECT_FLOAT_EQ(innerX(), 0);
}

TEST_F(PageViewTest, ScrollToPageByCode) {
    pages->scrollToPage(2);
    EXPECT_EQ(pages->getCurPageIndex(), 2);
    step(30);
    EXPECT_FLOAT_EQ(innerX(), -800);
    EXPECT_EQ(turns, 1);
    pages->scrollToPage(7);
    step(30);
    EXPECT_EQ(pages->getCurPageIndex(), 2) << "clamped to the last page";
    pages->setCurPageIndex(0);
    EXPECT_FLOAT_EQ(innerX(), 0);
    // The second event came from the clamped scroll to page 7, although the view already stood on
    // page 2. setCurPageIndex() adds none.
    EXPECT_EQ(turns, 2) << "showing a page at once is no turn";
}

TEST_F(PageViewTest, ASwipeStartedOnAPageButtonTurnsThePageAndCancelsTheButton) {
    tap(300, 250);
    EXPECT_EQ(seen, "BE");
    seen.clear();
    drag(Vec2(300, 250), Vec2(100, 250));
    step(30);
    EXPECT_EQ(pages->getCurPageIndex(), 1);
    // The view took the gesture over, so the button's touch finishes as cancelled and not as a
    // press.
    EXPECT_EQ(seen.back(), 'C');
    EXPECT_EQ(turns, 1);
}

TEST_F(PageViewTest, AnOverriddenInterceptionIgnoresThePagesTouches) {
    // The view built by SetUp() must leave the scene first, or both would lie at the same place
    // and compete for touches.
    pages->removeFromParent();
    build(DeafPageView::create());
    drag(Vec2(300, 250), Vec2(100, 250));
    step(30);
    EXPECT_EQ(pages->getCurPageIndex(), 0);
    EXPECT_EQ(turns, 0);
    // The button is cancelled even though the view ignored the gesture, as the touch was released
    // 200 units away from it.
    EXPECT_EQ(seen, "BMMMMC");
    drag(Vec2(450, 200), Vec2(250, 200));  // beside the button: the view's own touch
    step(30);
    EXPECT_EQ(pages->getCurPageIndex(), 1);
}

TEST_F(PageViewTest, CloneKeepsPagesAndTheCurrentPage) {
    pages->setCurPageIndex(1);
    auto* copy = static_cast<PageView*>(pages->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPages().size(), 3u);
    EXPECT_EQ(copy->getCurPageIndex(), 1);
    // The copy is also scrolled to its page, 1 * 400 to the left, and does not merely carry the
    // index.
    EXPECT_FLOAT_EQ(copy->getInnerContainerPosition().x, -400);
    EXPECT_EQ(copy->getPage(2)->getTag(), 2);
}

}  // namespace
