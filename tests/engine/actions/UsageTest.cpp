// How screens use actions: dialogs popping in and out, loops stopped by tag, custom paths.
#include <cmath>

#include "ActionsFixture.h"

using namespace engine;
using namespace actionstest;

namespace {

class Usage : public ActionsTest {};

TEST_F(Usage, DialogPopsInAndOutOnTime) {
    int destroyed = 0;
    Node* dialog = CountedNode::create(&destroyed);
    scene->addChild(dialog);
    LayerColor* mask = LayerColor::create(Color4B(0, 0, 0, 150));
    dialog->addChild(mask, -1);
    Node* panel = Node::create();
    dialog->addChild(panel);

    // The fade and the scaling go from the present value to their target, so the closed state is
    // set before they are run.
    mask->setOpacity(0);
    mask->runAction(FadeTo::create(0.1f, 120));
    panel->setScale(0.f);
    // The spawn lasts 0.2 s while its move takes 0.1 s: at frame 6 the panel is in place and
    // overshoots to 1.1, and at frame 12 it has settled at 1.
    panel->runAction(Spawn::create({Sequence::create({ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.f)}),
                                    MoveTo::create(0.1f, Vec2(360, 640))}));
    step(6);
    EXPECT_EQ(panel->getPosition(), Vec2(360, 640));
    EXPECT_FLOAT_EQ(panel->getScale(), 1.1f);
    EXPECT_EQ(mask->getOpacity(), 120);
    step(6);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.f);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);

    mask->runAction(FadeTo::create(0.1f, 0));
    panel->runAction(Spawn::create(
        {ScaleTo::create(0.2f, 0.f),
         Sequence::create({MoveTo::create(0.2f, Vec2()), CallFunc::create([dialog] { dialog->removeFromParent(); })})}));
    // 11 of 12 frames leave a twelfth of the way to the origin: 360 / 12 = 30 and 640 / 12 = 53.3.
    // The callback is due with the last step.
    step(11);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_TRUE(panel->getPosition().fuzzyEquals(Vec2(360.f / 12, 640.f / 12), 1e-3f));
    step();
    // Only the dialog is a counted node, hence 1 although the mask and the panel were its
    // children.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(Usage, StoppingALoopByTagKeepsTheScaleItHad) {
    Node* picture = addNode();
    Action* pulse =
        RepeatForever::create(Sequence::create({ScaleTo::create(0.3f, 1.05f), ScaleTo::create(0.3f, 0.95f)}));
    // The tag goes on the outermost action, the one given to the node, and not on the sequence
    // inside it.
    pulse->setTag(10);
    picture->runAction(pulse);
    step(9);
    ASSERT_NE(picture->getActionByTag(10), nullptr);
    picture->stopActionByTag(10);
    EXPECT_EQ(picture->getActionByTag(10), nullptr);
    step(10);
    // 9 of the 18 frames from 1 to 1.05 give 1.025, and the 10 frames after the stop leave it
    // there.
    EXPECT_NEAR(picture->getScale(), 1.025f, 1e-4);
}

// A badge hidden while it blinks stays hidden once its blinking is stopped.
TEST_F(Usage, BlinkStoppedEarlyLeavesTheVisibilityItWasGiven) {
    Node* badge = addNode();
    badge->runAction(RepeatForever::create(Blink::create(1.f, 2)));
    step(20);
    // The badge must be in a visible phase here, or hiding it below would change nothing and the
    // test would prove nothing.
    ASSERT_TRUE(badge->isVisible());
    // No frame passes between hiding and stopping, so the blink cannot overwrite the value. A stop
    // that put back the visibility from before the blink would fail the last check.
    badge->setVisible(false);
    badge->stopAllActions();
    step();
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(Usage, ActionsOnANodeThatIsNotRunningWaitForIt) {
    Node* node = Node::create();
    // Without a parent the node is held by the pool alone, which would free it at the end of the
    // first frame.
    node->retain();
    int calls = 0;
    node->runAction(Sequence::create({CallFunc::create([&] { ++calls; }), MoveBy::create(0.1f, Vec2(60, 0))}));
    step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(node);  // a parent off the stage does not make it run
    step(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(parent);
    // The 13 frames spent waiting do not count: the call comes in the first frame on the stage,
    // and 3 of the move's 6 frames give 30 points.
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
    step(3);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The scene holds the parent and the parent holds the node, so the test's own references can
    // go.
    parent->release();
    node->release();
}

// A custom path, as the game's own actions build them: once around a circle, behind its
// neighbours on the upper half.
class CircleAction : public ActionInterval {
public:
    static CircleAction* create(float duration, const Vec2& centre, float radius) {
        auto* action = new CircleAction();
        action->initWithDuration(duration);
        action->centre_ = centre;
        action->radius_ = radius;
        action->autorelease();
        return action;
    }
    // baseZ_ is not copied, as startWithTarget reads it afresh from whichever node the clone is
    // run on.
    CircleAction* clone() const override { return create(duration_, centre_, radius_); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Read at the start, not at creation, so that update can set the order relative to what
        // the node had.
        baseZ_ = target->getLocalZOrder();
    }
    void update(float t) override {
        const float angle = 2.f * 3.14159265f * t;
        // Starts at the left and goes clockwise. With radius 100, t = 0 gives (-100, 0), t = 0.25
        // gives (0, 100), t = 0.5 gives (100, 0) and t = 0.75 gives (0, -100).
        const Vec2 offset(-radius_ * std::cos(angle), radius_ * std::sin(angle));
        target_->setLocalZOrder(offset.y > 0 ? baseZ_ - 1 : baseZ_);
        target_->setPosition(centre_ + offset);
    }

private:
    Vec2 centre_;
    float radius_ = 0.f;
    int baseZ_ = 0;
};

TEST_F(Usage, CustomIntervalActionRunsAloneAndInsideComposites) {
    Node* node = addNode();
    node->setLocalZOrder(5);
    int ended = 0;
    // Rate 1 does not bend time, so the ease is exercised while positions stay easy to predict.
    node->runAction(Sequence::create(
        {EaseIn::create(CircleAction::create(1.f, Vec2(200, 200), 100), 1.f), CallFunc::create([&] { ++ended; })}));
    // Frame 15 of 60 is t = 0.25, the top of the circle, where the order drops from 5 to 4. Frame
    // 45 is the bottom, back at 5, and frame 60 closes the circle and makes the call.
    step(15);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(200, 300), 1e-2f));
    EXPECT_EQ(node->getLocalZOrder(), 4);
    step(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(200, 100), 1e-2f));
    EXPECT_EQ(node->getLocalZOrder(), 5);
    EXPECT_EQ(ended, 0);
    step(15);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 200), 1e-2f));
    EXPECT_EQ(ended, 1);
}

TEST_F(Usage, InvalidArgumentsGiveNoAction) {
    // A null among the children, a null callback or an ease rate of 0 makes create return null. An
    // empty list, further down, is accepted.
    EXPECT_EQ(Sequence::create({MoveBy::create(1.f, Vec2()), nullptr}), nullptr);
    EXPECT_EQ(Spawn::createWithTwoActions(nullptr, DelayTime::create(1.f)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(MoveBy::create(1.f, Vec2()), 0.f), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(CallFuncN::create(nullptr), nullptr);
    Node* node = addNode();
    node->runAction(Sequence::create({}));  // nothing to do: done at the first update
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
