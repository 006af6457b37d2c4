/*
 * Sends touches through the dispatcher and checks which widgets hear them, in what order and with
 * which final event. Buttons are placed in the scene or in a panel, their listeners write one
 * letter per event, and the tests compare the resulting strings. Between them the cases cover
 * release position, picture changes, disabled and hidden widgets, overlapping, clipping, and
 * removal during a callback. Each queued touch is followed by a frame, so its effects are visible
 * as soon as the helper returns.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

using T = Widget::TouchEventType;

// Records the touch events of a widget as letters: B began, M moved, E ended, C cancelled.
struct Recorder {
    std::string events;
    // The listener keeps a pointer to this Recorder, so the Recorder must stay in place and
    // outlive the touches sent to the widget. The letter lookup needs the enumerators to run from
    // 0 in the order B, M, E, C.
    void attach(Widget* widget) {
        widget->addTouchEventListener([this](Ref*, T type) { events += "BMEC"[static_cast<int>(type)]; });
    }
};

class WidgetTouchTest : public UiFixture {
protected:
    Button* addButton(Node* parent, float x, float y) {
        Button* button = Button::create("ui/button_n.png", "ui/button_p.png", "ui/button_d.png", TextureResType::PLIST);
        button->setPosition(x, y);  // 120 x 60 around (x, y)
        parent->addChild(button);
        return button;
    }
};

// One row of the table below: the touches to send and the letters the button should record for
// them.
struct Gesture {
    const char* what;
    std::vector<std::pair<EventTouch::Phase, Vec2>> steps;
    const char* events;
};

TEST_F(WidgetTouchTest, EndedOnlyWhenReleasedOverTheButton) {
    using P = EventTouch::Phase;
    // The button spans x 240 to 360 and y 270 to 330, so (400, 300) is off it and (310, 300) is on
    // it. Moves are reported even off the button; only the place of release decides between E and
    // C. A touch that began outside belongs to no button, even if it ends on one.
    const Gesture cases[] = {
        {"tap", {{P::BEGAN, {300, 300}}, {P::ENDED, {300, 300}}}, "BE"},
        {"released elsewhere", {{P::BEGAN, {300, 300}}, {P::ENDED, {500, 500}}}, "BC"},
        {"slid off and released outside", {{P::BEGAN, {300, 300}}, {P::MOVED, {400, 300}}, {P::ENDED, {400, 300}}}, "BMC"},
        {"slid off and back", {{P::BEGAN, {300, 300}}, {P::MOVED, {400, 300}}, {P::MOVED, {310, 300}}, {P::ENDED, {310, 300}}}, "BMME"},
        {"began outside", {{P::BEGAN, {500, 500}}, {P::ENDED, {300, 300}}}, ""},
        {"cancelled by the system", {{P::BEGAN, {300, 300}}, {P::CANCELLED, {300, 300}}}, "BC"},
    };
    for (const Gesture& g : cases) {
        // Each case gets its own button and Recorder, and the button is removed at the end so that
        // it cannot take the touches of the next case.
        Button* button = addButton(scene, 300, 300);
        Recorder rec;
        rec.attach(button);
        int clicks = 0;
        button->addClickEventListener([&](Ref*) { ++clicks; });
        for (const auto& [phase, at] : g.steps) touch(phase, at.x, at.y);
        EXPECT_EQ(rec.events, g.events) << g.what;
        EXPECT_EQ(clicks, std::string(g.events).back() == 'E' ? 1 : 0) << g.what;
        EXPECT_FALSE(button->isHighlighted()) << g.what;
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, PressedPictureWhileTheFingerIsDownAndDimWhenDisabled) {
    Button* button = addButton(scene, 300, 300);
    EXPECT_EQ(button->getCurrentPictureName(), "ui/button_n.png");
    touch(EventTouch::Phase::BEGAN, 300, 300);
    EXPECT_EQ(button->getCurrentPictureName(), "ui/button_p.png");
    touch(EventTouch::Phase::ENDED, 300, 300);
    EXPECT_EQ(button->getCurrentPictureName(), "ui/button_n.png");
    // Brightness alone picks the disabled picture; the button has not been disabled at this point.
    button->setBright(false);
    EXPECT_EQ(button->getCurrentPictureName(), "ui/button_d.png");
    button->setBright(true);
    button->setBrightStyle(Widget::BrightStyle::HIGHLIGHT);
    EXPECT_EQ(button->getCurrentPictureName(), "ui/button_p.png");
    // Disabling also clears brightness, and the disabled picture wins over the HIGHLIGHT style set
    // just before.
    button->setEnabled(false);
    EXPECT_FALSE(button->isBright());
    EXPECT_EQ(button->getCurrentPictureName(), "ui/button_d.png");
}

TEST_F(WidgetTouchTest, DisabledHiddenOrUnderAHiddenParentGetsNothing) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(720, 1280));
    scene->addChild(panel);
    Button* button = addButton(panel, 300, 300);
    Recorder rec;
    rec.attach(button);

    // Each of the three taps is blocked by one cause only: the button disabled, the button hidden,
    // then its parent hidden. The earlier cause is undone before the next is set, and the last tap
    // shows that nothing else was blocking.
    button->setEnabled(false);
    tap(300, 300);
    button->setEnabled(true);
    button->setVisible(false);
    tap(300, 300);
    button->setVisible(true);
    panel->setVisible(false);
    tap(300, 300);
    EXPECT_EQ(rec.events, "");

    panel->setVisible(true);
    tap(300, 300);
    EXPECT_EQ(rec.events, "BE");
}

TEST_F(WidgetTouchTest, TheWidgetOnTopHearsFirstAndSwallows) {
    Button* below = addButton(scene, 300, 300);
    Button* above = addButton(scene, 320, 300);  // added later: drawn on top
    Recorder lower, upper;
    lower.attach(below);
    upper.attach(above);

    // The buttons span x 240 to 360 and 260 to 380, so x = 310 lies on both.
    tap(310, 300);
    EXPECT_EQ(upper.events, "BE");
    EXPECT_EQ(lower.events, "") << "the top button swallowed the touch";

    above->setSwallowTouches(false);
    tap(310, 300);
    EXPECT_EQ(upper.events, "BEBE");
    EXPECT_EQ(lower.events, "BE");

    // Swallowing is never set on this button, so the silence of the other one shows that it is on
    // by default.
    below->setLocalZOrder(5);  // now drawn on top
    above->setSwallowTouches(true);
    tap(310, 300);
    EXPECT_EQ(lower.events, "BEBE");
    EXPECT_EQ(upper.events, "BEBE");
}

TEST_F(WidgetTouchTest, HitTestFollowsWorldSpaceAndClipping) {
    Layout* clip = Layout::create();
    clip->setContentSize(Size(200, 200));
    clip->setPosition(100, 100);
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    Button* button = addButton(clip, 200, 100);  // world x 240..360, the clip ends at 300
    Recorder rec;
    rec.attach(button);

    // x = 330 is on the button but past the clip's right edge at 300; x = 280 is inside both.
    tap(330, 200);
    EXPECT_EQ(rec.events, "") << "the clipped-away part of the button does not take touches";
    tap(280, 200);
    EXPECT_EQ(rec.events, "BE");
    EXPECT_TRUE(button->getTouchBeganPosition().fuzzyEquals(Vec2(280, 200), 1e-4f));
    EXPECT_TRUE(button->getTouchEndPosition().fuzzyEquals(Vec2(280, 200), 1e-4f));
}

TEST_F(WidgetTouchTest, AButtonRemovedFromItsOwnCallbackIsSafeAndHearsAgainWhenReadded) {
    Button* button = addButton(scene, 300, 300);
    // The extra reference keeps the button alive once the callback has taken it out of the scene,
    // so that it can be added again. The release at the end balances it.
    button->retain();
    Recorder rec;
    rec.attach(button);
    // Setting a listener replaces the one from attach(); if both were kept, one touch would record
    // B twice.
    button->addTouchEventListener([&](Ref*, T type) {
        rec.events += "BMEC"[static_cast<int>(type)];
        if (type == T::BEGAN) button->removeFromParent();
    });
    tap(300, 300);
    EXPECT_EQ(rec.events, "B");

    scene->addChild(button);
    // The removing listener has to be replaced, or the next BEGAN would take the button out again.
    // The string goes on from the first B, hence BBE.
    button->addTouchEventListener([&](Ref*, T type) { rec.events += "BMEC"[static_cast<int>(type)]; });
    tap(300, 300);
    EXPECT_EQ(rec.events, "BBE");
    button->release();
}

}  // namespace
