/*
 * Checks when timers fire, counted in frames, and what happens when they are replaced, removed or
 * paused. Tests schedule callbacks on nodes, advance time with step(), whose default frame lasts
 * one sixtieth of a second, and compare counters, logs or frame numbers. Firing follows
 * registration order, and much of the code changes the set of timers from inside a callback, while
 * a pass over them is under way.
 */
#include <functional>
#include <utility>

#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class SchedulerTest : public CoreFixture {
protected:
    // Timers of a node stand still until it is on the stage, so the node is attached right away.
    Node* runningNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

// Sixty float additions of 1/60 need not give exactly 1, yet the timer has to fire on frame 60 and
// not one frame late, and again on frame 120.
TEST_F(SchedulerTest, SixtyFramesOfOneSixtiethFireAOneSecondTimerExactlyOnce) {
    int fired = 0;
    unsigned long firedAt = 0;
    runningNode()->schedule(
        [&](float) {
            ++fired;
            firedAt = Director::getInstance()->getTotalFrames();
        },
        1.f, "second");
    step(59);
    EXPECT_EQ(fired, 0);
    step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 60u);
    step(59);
    EXPECT_EQ(fired, 1);
    step();
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, AtMostOncePerFrameWhenAFrameSpansSeveralIntervals) {
    int fired = 0;
    runningNode()->schedule([&](float) { ++fired; }, 0.1f, "tenth");
    // 0.55 s spans five intervals but fires once. The time then goes to 0.56, where nothing is
    // due, and to 0.61, which passes 0.6 and fires. The beat thus stays on multiples of 0.1 s;
    // counted anew from 0.55 s, the last step would reach only 0.06 s.
    step(1, 0.55f);
    EXPECT_EQ(fired, 1);
    step(1, 0.01f);
    EXPECT_EQ(fired, 1) << "the skipped intervals are dropped, not fired in later frames";
    step(1, 0.05f);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, TimersOfANodeWaitUntilItRuns) {
    int fired = 0;
    Node* node = Node::create();
    node->retain();
    node->schedule([&](float) { ++fired; }, 0.f, "each");
    step(5);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    // The five frames spent waiting are not made up for: two frames on the stage give two calls.
    step(2);
    EXPECT_EQ(fired, 2);
    // Without cleanup the timer is kept and merely paused.
    node->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(fired, 2) << "paused again once off the stage";
    node->release();
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallback) {
    int fired = 0;
    Node* node = runningNode();
    node->schedule(
        [&, node](float) {
            ++fired;
            node->unschedule("self");
        },
        0.f, "self");
    step(3);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("self"));
}

// The timer called other is registered after the one that removes its node. Its count of 2, one
// per frame, shows that the removal neither ends the pass nor skips the next timer.
TEST_F(SchedulerTest, RemovingTheNodeInsideItsTimerIsSafe) {
    int destroyed = 0;
    auto* node = CountedNode::create(&destroyed);
    scene->addChild(node);
    node->schedule([node](float) { node->removeFromParent(); }, 0.f, "bye");
    int other = 0;
    runningNode()->schedule([&](float) { ++other; }, 0.f, "other");
    step(2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(other, 2) << "later timers of the same pass still run";
}

// The key identifies a timer within its node, so the second call takes the place of the first and
// the count stays at 1.
TEST_F(SchedulerTest, ReschedulingAKeyReplacesIt) {
    std::vector<std::string> log;
    Node* node = runningNode();
    node->schedule([&](float) { log.push_back("old"); }, 0.f, "k");
    node->schedule([&](float) { log.push_back("new"); }, 0.f, "k");
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
    struct Case {
        const char* name;
        float interval;
        // Counts the calls after the first, so 2 gives three calls and 0 gives one.
        unsigned int repeat;
        // A delay above 0 sets the time of the first call in place of the interval: 0.1 s is frame
        // 6, and 0.5 s steps of 30 frames lead on to 36 and 66.
        float delay;
        // Runs past the last expected call in each case, so that one call too many would be
        // caught.
        int frames;
        std::vector<unsigned long> expectedFrames;
    };
    const Case cases[] = {
        {"once after 0.5 s", 0.f, 0, 0.5f, 60, {30}},
        {"every 0.25 s, 2 repeats", 0.25f, 2, 0.f, 120, {15, 30, 45}},
        {"delay 0.1 s then every 0.5 s", 0.5f, Scheduler::kRepeatForever, 0.1f, 70, {6, 36, 66}},
        {"every frame, 3 repeats", 0.f, 3, 0.f, 10, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected frames count from the start of each case, so the frame counter has to begin
        // again along with the stage.
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(scene = Scene::create());
        std::vector<unsigned long> fired;
        runningNode()->schedule([&](float) { fired.push_back(Director::getInstance()->getTotalFrames()); }, c.interval,
                                c.repeat, c.delay, "t");
        step(c.frames);
        EXPECT_EQ(fired, c.expectedFrames);
    }
}

// b fires first because its timer was registered first, although node a was created earlier. a
// runs once, with a repeat of 0, and the timer it adds in frame 1 waits for frame 2.
TEST_F(SchedulerTest, TimersFireInRegistrationOrderAndNewOnesWaitAFrame) {
    std::vector<std::string> log;
    Node* a = runningNode();
    Node* b = runningNode();
    b->schedule([&](float) { log.push_back("b"); }, 0.f, "b");
    a->schedule(
        [&, a](float) {
            log.push_back("a");
            a->schedule([&](float) { log.push_back("late"); }, 0.f, "late");
        },
        0.f, 0, 0.f, "a");
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b", "late"}));
}

class SelectorNode : public Node {
public:
    ENGINE_CREATE_FUNC(SelectorNode)
    void tick(float) { ++ticks; }
    int ticks = 0;
};

TEST_F(SchedulerTest, MemberFunctionTimers) {
    auto* node = SelectorNode::create();
    scene->addChild(node);
    // No key is passed; the function itself identifies the timer for isScheduled and unschedule.
    // 60 frames hold two intervals of 0.5 s.
    node->schedule(ENGINE_SCHEDULE_SELECTOR(SelectorNode::tick), 0.5f);
    step(60);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_TRUE(node->isScheduled(ENGINE_SCHEDULE_SELECTOR(SelectorNode::tick)));
    node->unschedule(ENGINE_SCHEDULE_SELECTOR(SelectorNode::tick));
    step(60);
    EXPECT_EQ(node->ticks, 2);
}

// Two member-function timers that log their calls; B may run a hook after logging.
class TwoTimerNode : public Node {
public:
    ENGINE_CREATE_FUNC(TwoTimerNode)
    void tickA(float) { log.push_back("A"); }
    void tickB(float) {
        log.push_back("B");
        // Empties afterB before the call, so the hook runs once and later frames do not repeat the
        // rescheduling.
        if (afterB) std::exchange(afterB, nullptr)();
    }
    std::vector<std::string> log;
    std::function<void()> afterB;
};

TEST_F(SchedulerTest, ReschedulingATimerKeepsItsPlaceInTheFiringOrder) {
    // Timers fire in registration order, and re-scheduling a key replaces its timer rather than
    // registering a new one: so A, registered before B, still fires before B once replaced.
    enum class When { BEFORE_THE_FIRST_FRAME, BETWEEN_FRAMES, FROM_B_AFTER_A_FIRED };
    struct Case {
        const char* name;
        bool selectors;
        When when;
    };
    const Case cases[] = {
        {"key, before the first frame", false, When::BEFORE_THE_FIRST_FRAME},
        {"key, between frames", false, When::BETWEEN_FRAMES},
        {"key, from B's callback", false, When::FROM_B_AFTER_A_FIRED},
        {"selector, before the first frame", true, When::BEFORE_THE_FIRST_FRAME},
        {"selector, between frames", true, When::BETWEEN_FRAMES},
        {"selector, from B's callback", true, When::FROM_B_AFTER_A_FIRED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(scene = Scene::create());
        auto* node = TwoTimerNode::create();
        scene->addChild(node);
        std::vector<std::string>& log = node->log;
        // Replaces A's timer under the same key or function. The selector variant asks for 1/120
        // s, less than a frame, so it still fires once per frame.
        std::function<void()> rescheduleA;
        if (c.selectors) {
            node->schedule(ENGINE_SCHEDULE_SELECTOR(TwoTimerNode::tickA), 0.f);
            node->schedule(ENGINE_SCHEDULE_SELECTOR(TwoTimerNode::tickB), 0.f);
            // The same function with another interval: the replaced timer logs as before.
            rescheduleA = [node] { node->schedule(ENGINE_SCHEDULE_SELECTOR(TwoTimerNode::tickA), 1.f / 120); };
        } else {
            node->schedule([&log](float) { log.push_back("A"); }, 0.f, "A");
            node->schedule([node](float dt) { node->tickB(dt); }, 0.f, "B");
            rescheduleA = [node, &log] { node->schedule([&log](float) { log.push_back("A"); }, 0.f, "A"); };
        }
        const std::vector<std::string> inOrder{"A", "B"};
        switch (c.when) {
            case When::BEFORE_THE_FIRST_FRAME: rescheduleA(); break;
            case When::BETWEEN_FRAMES:
                step();
                rescheduleA();
                break;
            case When::FROM_B_AFTER_A_FIRED:
                // A has already fired in this pass when B replaces it; the log of that frame must
                // still read A, B, with no second A.
                node->afterB = rescheduleA;
                step();
                break;
        }
        // In these cases one frame has already been logged. Checking and clearing it lets the last
        // step be judged on its own.
        if (c.when != When::BEFORE_THE_FIRST_FRAME) {
            ASSERT_EQ(log, inOrder);
            log.clear();
        }
        step();
        EXPECT_EQ(log, inOrder);
        // Still two timers: replacing A added none.
        EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 2u);
    }
}

TEST_F(SchedulerTest, TargetsWithoutNodesRunUnpaused) {
    // Services such as the notification drain schedule themselves on a plain object.
    struct Plain : Ref {};
    Plain plain;
    int fired = 0;
    // 0.01 s is shorter than a frame, so the timer fires once in each of the three frames,
    // although 0.05 s would hold five intervals.
    Director::getInstance()->getScheduler()->schedule([&](float) { ++fired; }, &plain, 0.01f, false, "drain");
    step(3);
    EXPECT_EQ(fired, 3);
    // plain lives on the stack and has no node cleanup to drop its timer, so the timer must go
    // before the object does.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(&plain);
}

}  // namespace
