/*
 * Checks which listeners hear a queued touch, key or acceleration reading, and in what order. A
 * test builds nodes on the scene, ties listeners to them, queues input, calls step() to run a
 * frame and then compares log with the expected sequence. Turns follow the draw order of the graph
 * from the top down, so the z values given to the nodes decide the expected logs. Several tests
 * change the graph or the listeners between touches or inside a callback, to pin down who still
 * hears the rest.
 */
#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// GoogleTest builds a new fixture for each test, so log starts empty; a test that loops over cases
// has to clear it itself.
class InputTest : public CoreFixture {
protected:
    // A node covering the whole screen whose listener logs what it hears.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& label, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The lambdas copy label and claims, whose originals end with this call, but reach log
        // through the captured this pointer, so they must not run once the fixture is gone.
        listener->onTouchBegan = [=](Touch*, Event*) {
            log.push_back(label + ":began");
            // The return value decides the claim: a listener that returns false hears no later
            // phase of this touch.
            return claims;
        };
        listener->onTouchMoved = [=](Touch*, Event*) { log.push_back(label + ":moved"); };
        listener->onTouchEnded = [=](Touch*, Event*) { log.push_back(label + ":ended"); };
        listener->onTouchCancelled = [=](Touch*, Event*) { log.push_back(label + ":cancelled"); };
        input()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // The scene keeps the node alive, so the pointer holds until the node is removed, unless the
    // test retains it.
    Node* layer(int z) {
        Node* node = Node::create();
        scene->addChild(node, z);
        return node;
    }
    // Queues a complete touch and runs one frame for all three phases: with the defaults it begins
    // at (100, 100), then moves to and ends at (105, 100). Tests that need to act between phases
    // queue them singly.
    void tap(int id = 0, Vec2 at = Vec2(100, 100)) {
        input()->queueTouch(EventTouch::Phase::BEGAN, id, at);
        input()->queueTouch(EventTouch::Phase::MOVED, id, at + Vec2(5, 0));
        input()->queueTouch(EventTouch::Phase::ENDED, id, at + Vec2(5, 0));
        step();
    }

    // Tests compare the whole vector, so an extra or misplaced call fails as surely as a missing
    // one.
    std::vector<std::string> log;
};

// The node at z 5 is drawn last and so hears first. Its claim together with swallowing keeps even
// the began from the node at z 0.
TEST_F(InputTest, TopmostDrawnNodeHearsFirstAndASwallowingClaimerHidesTheTouch) {
    listen(layer(0), "bottom", true, true);
    listen(layer(5), "top", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

// Swallowing takes effect only with a claim: top is set to swallow but refuses, so bottom gets the
// whole touch.
TEST_F(InputTest, ARefusingListenerPassesTheTouchOn) {
    listen(layer(0), "bottom", true, true);
    listen(layer(5), "top", false, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began", "bottom:moved", "bottom:ended"}));
}

// Each phase passes through both claimers before the next phase starts, which is why the labels
// alternate.
TEST_F(InputTest, NonSwallowingClaimersAllHearTheTouch) {
    listen(layer(0), "bottom", true, false);
    listen(layer(5), "top", true, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended",
                                             "bottom:ended"}));
}

// Drawing runs below, parent, above, and touches run the other way. All three refuse, so each logs
// one began and the log shows nothing but the order.
TEST_F(InputTest, ChildDrawnAboveItsParentAndNegativeZBelow) {
    Node* parent = layer(0);
    Node* above = Node::create();
    Node* below = Node::create();
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    listen(below, "below", false, false);
    listen(parent, "parent", false, false);
    listen(above, "above", false, false);
    input()->queueTouch(EventTouch::Phase::BEGAN, 0, Vec2());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "parent:began", "below:began"}));
}

// The order found for one touch is kept for the next; every change of the scene graph or of the
// listeners between two touches is seen by the second.
TEST_F(InputTest, TheOrderFollowsEveryChangeMadeBetweenTouches) {
    Node* low = layer(0);
    Node* high = layer(5);
    listen(low, "low", false, false);
    listen(high, "high", false, false);
    Node* spare = layer(10);
    // parked stays out of the graph while several frames run, so the test holds a reference of its
    // own until the end.
    Node* parked = Node::create();
    parked->retain();
    // Returns a copy of who heard one BEGAN, in order. Clearing log first keeps the answers of
    // successive calls apart.
    const auto heard = [this] {
        log.clear();
        input()->queueTouch(EventTouch::Phase::BEGAN, 0, Vec2());
        step();
        return log;
    };
    using Log = std::vector<std::string>;
    // The second call follows with nothing changed, so it checks that a kept order gives the same
    // answer as a newly found one.
    ASSERT_EQ(heard(), (Log{"high:began", "low:began"}));
    ASSERT_EQ(heard(), (Log{"high:began", "low:began"}));

    // 7 beats the 5 of high. spare sits at 10 but has no listener yet, so it does not show up.
    low->setLocalZOrder(7);
    EXPECT_EQ(heard(), (Log{"low:began", "high:began"})) << "reordered";
    // The graph stays as it is here; only the set of listeners changes.
    listen(spare, "spare", false, false);
    EXPECT_EQ(heard(), (Log{"spare:began", "low:began", "high:began"})) << "a listener added";
    high->removeFromParent();
    EXPECT_EQ(heard(), (Log{"spare:began", "low:began"})) << "a node removed";
    // The reference bridges the gap between the scene letting go of spare and parked taking it.
    // Removal without cleanup leaves its listener registered, which the next expected log relies
    // on.
    spare->retain();
    spare->removeFromParentAndCleanup(false);
    parked->addChild(spare);
    spare->release();
    // At z -1 parked is drawn before low, and spare with it, so spare now hears after low although
    // it was first at z 10.
    low->addChild(parked, -1);
    EXPECT_EQ(heard(), (Log{"low:began", "spare:began"})) << "moved below a node";
    // low itself stays in the graph, so spare beneath it goes on hearing touches.
    input()->removeEventListenersForTarget(low);
    EXPECT_EQ(heard(), (Log{"spare:began"})) << "a listener removed";
    parked->release();
}

// Fixed priorities lie around the scene graph: -1 runs ahead of every node, 1 after them, whatever
// the z of 9 says.
TEST_F(InputTest, FixedNegativePriorityRunsBeforeTheSceneGraph) {
    listen(layer(9), "graph", false, false);
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("fixed:began");
        return false;
    };
    input()->addEventListenerWithFixedPriority(fixed, -1);
    auto* late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("late:began");
        return false;
    };
    input()->addEventListenerWithFixedPriority(late, 1);
    input()->queueTouch(EventTouch::Phase::BEGAN, 0, Vec2());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed:began", "graph:began", "late:began"}));
}

// The silent listeners would all claim and swallow, and those on the scene have a higher z than
// live. One of them hearing the touch would show up in the log or keep it from live.
TEST_F(InputTest, DisabledRemovedAndOffStageListenersHearNothing) {
    auto* disabled = listen(layer(3), "disabled", true, true);
    disabled->setEnabled(false);
    Node* removedNode = layer(2);
    listen(removedNode, "removed", true, true);
    removedNode->removeFromParent();
    Node* offStage = Node::create();
    offStage->retain();
    listen(offStage, "offstage", true, true);
    listen(layer(1), "live", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"live:began", "live:moved", "live:ended"}));
    offStage->release();
}

TEST_F(InputTest, ClaimerRemovedMidTouchGetsNoMore) {
    Node* node = layer(0);
    auto* listener = listen(node, "gone", true, true);
    input()->queueTouch(EventTouch::Phase::BEGAN, 0, Vec2());
    step();
    // The step before this has delivered the BEGAN, so the claim exists when the listener goes;
    // the ENDED then has nobody to reach.
    input()->removeEventListener(listener);
    input()->queueTouch(EventTouch::Phase::ENDED, 0, Vec2());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"gone:began"}));
}

// The claim must outlive the listener that made it: the rest of the touch goes to nobody, not to
// the screen underneath.
TEST_F(InputTest, OverlayClosedByATouchGivesTheScreenBelowNothingOfIt) {
    listen(layer(0), "screen", true, true);
    Node* overlay = layer(10);
    Node* close = Node::create();
    overlay->addChild(close);
    auto* closing = EventListenerTouchOneByOne::create();
    closing->setSwallowTouches(true);
    closing->onTouchBegan = [&, overlay](Touch*, Event*) {
        log.push_back("close:began");
        overlay->removeFromParent();  // takes the close button and its listener with it
        return true;
    };
    closing->onTouchEnded = [&](Touch*, Event*) { log.push_back("close:ended"); };
    input()->addEventListenerWithSceneGraphPriority(closing, close);
    step();  // the pool lets go of the overlay, so closing it destroys it mid-touch

    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"close:began"}));
    // Only the listener of the screen is left, since the one on the close button went with the
    // overlay.
    EXPECT_EQ(input()->listenerCount(), 1u);

    log.clear();
    tap(1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen:began", "screen:moved", "screen:ended"}))
        << "with the overlay gone the screen hears the next touch";
}

// The answer from onTouchBegan counts even when the listener has just unregistered itself. A
// swallowing claim hides the touch from bottom; a refusal or a claim without swallowing lets it
// through. In no case does top hear a later phase.
TEST_F(InputTest, ListenerUnregisteringItselfOnTouchBegan) {
    struct Case {
        const char* name;
        bool claims;
        bool swallows;
        bool viaNode;  // its node leaves the stage, else the listener is removed by itself
        std::vector<std::string> expected;
    };
    const std::vector<std::string> untouched{"top:began"};
    const std::vector<std::string> passedOn{"top:began", "bottom:began", "bottom:moved", "bottom:ended"};
    const Case cases[] = {
        {"swallowing claim, node removed", true, true, true, untouched},
        {"swallowing claim, listener removed", true, true, false, untouched},
        {"refusal, node removed", false, true, true, passedOn},
        {"refusal, listener removed", false, true, false, passedOn},
        {"claim without swallowing, node removed", true, false, true, passedOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new stage. The member scene has to be assigned too, because
        // layer() adds its nodes there.
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(scene = Scene::create());
        log.clear();
        listen(layer(0), "bottom", true, true);
        Node* top = layer(5);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(c.swallows);
        listener->onTouchBegan = [&, c, top, listener](Touch*, Event*) {
            log.push_back("top:began");
            if (c.viaNode)
                top->removeFromParent();
            else
                input()->removeEventListener(listener);
            return c.claims;
        };
        listener->onTouchMoved = [&](Touch*, Event*) { log.push_back("top:moved"); };
        listener->onTouchEnded = [&](Touch*, Event*) { log.push_back("top:ended"); };
        input()->addEventListenerWithSceneGraphPriority(listener, top);
        tap();
        EXPECT_EQ(log, c.expected);
    }
}

// The three phases run in one frame but still update the touch one after another: at the end the
// previous location is (20, 10) from the move, not the start at (10, 10).
TEST_F(InputTest, TouchCarriesItsLocations) {
    Node* node = layer(0);
    Vec2 start, previous, now;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&](Touch* t, Event* e) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
        EXPECT_EQ(e->getCurrentTarget(), node);
    };
    input()->addEventListenerWithSceneGraphPriority(listener, node);
    input()->queueTouch(EventTouch::Phase::BEGAN, 3, Vec2(10, 10));
    input()->queueTouch(EventTouch::Phase::MOVED, 3, Vec2(20, 10));
    input()->queueTouch(EventTouch::Phase::ENDED, 3, Vec2(30, 15));
    step();
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 10));
    EXPECT_EQ(now, Vec2(30, 15));
}

// Press and release in the same frame both arrive, in the order queued. The expected text holds
// the numeric value of KEY_BACK, so renumbering the enum breaks this test.
TEST_F(InputTest, KeysReachListenersOnPressAndRelease) {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode k, Event*) { log.push_back("pressed " + std::to_string(int(k))); };
    listener->onKeyReleased = [&](KeyCode k, Event*) { log.push_back("released " + std::to_string(int(k))); };
    input()->addEventListenerWithSceneGraphPriority(listener, layer(0));
    input()->queueKey(KeyCode::KEY_BACK, true);
    input()->queueKey(KeyCode::KEY_BACK, false);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(InputTest, AccelerometerReadings) {
    // Starts at a value other than the reading, so a callback that never runs fails the check.
    double x = 0;
    input()->addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) { x = a->x; }), layer(0));
    input()->queueAcceleration(Acceleration{0.5, 0, -1, 0});
    step();
    EXPECT_DOUBLE_EQ(x, 0.5);
}

// The count drops as soon as the node is removed, with no frame in between.
TEST_F(InputTest, ListenerRemovedWithItsNode) {
    Node* node = layer(0);
    listen(node, "n", true, true);
    EXPECT_EQ(input()->listenerCount(), 1u);
    node->removeFromParent();
    EXPECT_EQ(input()->listenerCount(), 0u);
}

}  // namespace
