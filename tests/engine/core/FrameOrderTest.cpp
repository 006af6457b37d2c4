/*
 * Pins down the order of the passes in one mainLoop call (input, posted jobs, actions, updates,
 * timers) and what happens when a frame closes: scene swap, pool drain and the end of the loop.
 * Simple tests log what ran and compare the order. FramePassTest adds two helpers, one that calls
 * a function from inside a chosen pass and one that starts something new for a chosen pass, and
 * checks their combinations against tables of frame numbers. Logs and counters are locals of a
 * test while the fixture resets the director after the test body, so nothing may write to them
 * that late. The last test covers the mapping between frame and design coordinates.
 */
#include <thread>

#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class FrameOrderTest : public CoreFixture {};

// Logs its per-frame update. The log is borrowed and not checked for null, so it must outlive the
// updates.
class UpdatingNode : public Node {
public:
    static UpdatingNode* create(std::vector<std::string>* log) {
        auto* node = new UpdatingNode();
        node->log_ = log;
        node->autorelease();
        return node;
    }
    void update(float) override { log_->push_back("update"); }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(FrameOrderTest, ActionThenUpdateThenTimerWhateverTheRegistrationOrder) {
    std::vector<std::string> log;
    auto* node = UpdatingNode::create(&log);
    scene->addChild(node);
    // Registered in the reverse of the expected order, so the result cannot come from the order of
    // registration. An interval of 0 fires in every frame.
    node->schedule([&](float) { log.push_back("timer"); }, 0.f, "t");
    node->scheduleUpdate();
    node->runAction(RecordingAction::create(1.f, &log, "action"));
    EXPECT_TRUE(log.empty()) << "nothing runs inside the registering calls";

    step();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer"}));
}

// The passes of a frame, in the order mainLoop runs them.
enum class Pass { INPUT, JOB, ACTION, UPDATE, TIMER };
// Must stay in the order of the enum: the table of expected frames is indexed by the enum values,
// as row and as column.
constexpr Pass kPasses[] = {Pass::INPUT, Pass::JOB, Pass::ACTION, Pass::UPDATE, Pass::TIMER};

const char* nameOf(Pass pass) {
    switch (pass) {
        case Pass::INPUT: return "input";
        case Pass::JOB: return "job";
        case Pass::ACTION: return "action";
        case Pass::UPDATE: return "update";
        case Pass::TIMER: return "timer";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new pass lacks a name.
    return "?";
}

// Calls `f` once at the end of an interval action, for timing checks.
class CallAtEnd : public ActionInterval {
public:
    static CallAtEnd* create(float duration, std::function<void()> f) {
        auto* action = new CallAtEnd();
        action->initWithDuration(duration);
        action->f_ = std::move(f);
        action->autorelease();
        return action;
    }
    CallAtEnd* clone() const override { return create(duration_, f_); }
    void update(float t) override {
        // Time is a fraction of the duration and reaches 1 on the last step: a 0.1 s action goes
        // 1/6, 2/6 and so on, and calls on its sixth.
        if (t >= 1.f) f_();
    }

private:
    std::function<void()> f_;
};

class FramePassTest : public FrameOrderTest {
protected:
    // The scene takes a reference, so the returned pointer stays valid past the pool drain until
    // the next reset.
    Node* runningNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Inside a callback this is the number of the frame under way, 1 for the first step after a
    // restart.
    static unsigned long frame() { return Director::getInstance()->getTotalFrames(); }

    // Arranges for `start` to be called once from inside `pass` of the next frame.
    void fromInside(Pass pass, std::function<void()> start) {
        // A host of its own, so that the node given something new by startNew has no actions or
        // timers yet.
        Node* host = runningNode();
        switch (pass) {
            case Pass::INPUT: {
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [start](Touch* touch, Event*) {
                    // Id 0 belongs to this helper and id 1 to startNew. Both listeners may be
                    // offered both touches, and without the check touch 1 would call start again.
                    if (touch->getId() == 0) start();
                    // Not claiming the touch lets it go on to the other listener.
                    return false;
                };
                input()->addEventListenerWithSceneGraphPriority(listener, host);
                // Only queued here; the input pass of the next frame delivers it.
                input()->queueTouch(EventTouch::Phase::BEGAN, 0, Vec2());
                break;
            }
            case Pass::JOB: MainThreadQueue::getInstance().post(start); break;
            case Pass::ACTION: host->runAction(CallOnStep::create(start)); break;
            case Pass::UPDATE:
                // An update repeats every frame, so it unregisters itself after its first call to
                // keep the promise of a single start.
                Director::getInstance()->getScheduler()->scheduleUpdate(host, 0, false, [host, start](float) {
                    start();
                    Director::getInstance()->getScheduler()->unscheduleUpdate(host);
                });
                break;
            case Pass::TIMER: host->scheduleOnce([start](float) { start(); }, 0.f, "start"); break;
        }
    }

    // Starts something new that runs in `pass` at once (a zero-delay timer, an action without
    // duration...), on a running node that has nothing yet; `ran` is called when it first runs.
    void startNew(Pass pass, std::function<void()> ran) {
        // A fresh node matters for the action pass: on a node that already has actions and is
        // still to step, a new action would run in the same frame.
        Node* target = runningNode();
        switch (pass) {
            case Pass::INPUT: {
                auto* listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [ran](Touch* touch, Event*) {
                    if (touch->getId() == 1) ran();
                    return false;
                };
                input()->addEventListenerWithSceneGraphPriority(listener, target);
                // Queued from inside the input pass it waits for the next frame, which is why
                // input started from input is expected in frame 2.
                input()->queueTouch(EventTouch::Phase::BEGAN, 1, Vec2());
                break;
            }
            case Pass::JOB: MainThreadQueue::getInstance().post(ran); break;
            case Pass::ACTION: target->runAction(CallOnStep::create(ran)); break;
            case Pass::UPDATE:
                // Stays registered and calls ran every frame, so the caller has to keep just the
                // first frame it sees.
                Director::getInstance()->getScheduler()->scheduleUpdate(target, 0, false, [ran](float) { ran(); });
                break;
            case Pass::TIMER: target->scheduleOnce([ran](float) { ran(); }, 0.f, "new"); break;
        }
    }

    // Brings the frame count back to 0 and drops the nodes of the previous case, so frame numbers
    // in the tables can be absolute. The fixture's own setup runs once per test, not once per
    // case.
    void restart() {
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(scene = Scene::create());
    }
};

TEST_F(FramePassTest, StartedInAPassBeforeItsOwnItRunsThatFrameElseTheNext) {
    // Row: the pass of frame 1 that starts something. Column: the first frame in which a new
    // input, job, action, update or timer started there runs.
    const std::vector<unsigned long> expected[] = {
        /* from input  */ {2, 1, 1, 1, 1},
        /* from job    */ {2, 2, 1, 1, 1},
        /* from action */ {2, 2, 2, 1, 1},
        /* from update */ {2, 2, 2, 2, 1},
        /* from timer  */ {2, 2, 2, 2, 2},
    };
    for (Pass from : kPasses) {
        for (Pass what : kPasses) {
            SCOPED_TRACE(std::string("a new ") + nameOf(what) + " started from the " + nameOf(from) + " pass");
            restart();
            // Frames count from 1, so 0 stands for not run yet.
            unsigned long startedIn = 0, firstRun = 0;
            fromInside(from, [&, what] {
                startedIn = frame();
                startNew(what, [&] {
                    if (!firstRun) firstRun = frame();
                });
            });
            // The latest expected frame is 2; the third leaves room for a late run to be seen as a
            // wrong number and not as 0.
            step(3);
            EXPECT_EQ(startedIn, 1u);
            // Example: from job (row 1) to action (column 2) is 1, as the action pass is still to
            // come. From action to action is 2, because the target is a fresh node.
            EXPECT_EQ(firstRun, expected[int(from)][int(what)]);
        }
    }
}

TEST_F(FramePassTest, AThingStartedEarlierInTheFrameCountsThatFramesTime) {
    struct Case {
        const char* name;
        Pass from;  // in frame 1
        bool action;  // else a timer
        float seconds;
        unsigned long endsIn;
    };
    // 0.1 s is 6 steps and 0.5 s is 30. If the pass is still to come in frame 1, that frame is the
    // first step and the end falls in frame 6 or 30; if it is over or under way, counting starts
    // in frame 2 and gives 7 or 31.
    const Case cases[] = {
        // the touch's frame gives the action its first step
        {"0.1 s action from a touch", Pass::INPUT, true, 0.1f, 6},
        // the action pass of that frame is over
        {"0.1 s action from an update", Pass::UPDATE, true, 0.1f, 7},
        {"0.5 s timer from a touch", Pass::INPUT, false, 0.5f, 30},
        // the timer pass of that frame is still to come
        {"0.5 s timer from an update", Pass::UPDATE, false, 0.5f, 30},
        {"0.5 s timer from a timer", Pass::TIMER, false, 0.5f, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        unsigned long ended = 0;
        const auto end = [&] {
            // Keeps the first ending, so a second call could not hide an early one.
            if (!ended) ended = frame();
        };
        Node* target = runningNode();
        fromInside(c.from, [&] {
            if (c.action)
                target->runAction(CallAtEnd::create(c.seconds, end));
            else
                target->scheduleOnce([&](float) { end(); }, c.seconds, "once");
        });
        // Covers the latest expected end, frame 31, with some to spare.
        step(40);
        EXPECT_EQ(ended, c.endsIn);
    }
}

TEST_F(FramePassTest, ActionGivenDuringTheActionPassToANodeStillToStepStepsThatFrame) {
    // Nodes step in the order their first action arrived; a node's list of actions is read when
    // its turn comes. So a new action reaches a node that already has actions and whose turn is
    // still to come in the same frame, while one for a fresh node or an earlier one waits.
    std::vector<std::string> log;
    Node* first = runningNode();
    Node* later = runningNode();
    Node* fresh = runningNode();
    // Runs in first's turn of frame 1. By then later is waiting for its turn with an action in its
    // list, while fresh has none and is not part of this pass.
    first->runAction(CallOnStep::create([&] {
        later->runAction(CallOnStep::create([&] { log.push_back("later:new"); }));
        fresh->runAction(CallOnStep::create([&] { log.push_back("fresh:new"); }));
        // Waits because first's own turn is under way, but it keeps first at the head of the order
        // for frame 2.
        first->runAction(CallOnStep::create([&] { log.push_back("first:new"); }));
    }));
    // Gives later its place in frame 1's pass; without an action of its own it would be in the
    // same position as fresh.
    later->runAction(RecordingAction::create(1.f, &log, "later:old"));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"later:old", "later:new"}));
    log.clear();
    step();
    // Frame 2 follows the order in which the nodes got their first action: first, later, fresh.
    // The instant later:new is gone and the 1 s later:old goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"first:new", "later:old", "fresh:new"}));
}

TEST_F(FrameOrderTest, UpdatesRunByPriorityThenRegistrationOrder) {
    std::vector<std::string> log;
    auto* scheduler = Director::getInstance()->getScheduler();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    // The nodes are not on the stage; the false says not paused, so their updates run all the
    // same. Lower numbers go first, and the two at 5 keep their order of registration.
    scheduler->scheduleUpdate(a, 5, false, [&](float) { log.push_back("a5"); });
    scheduler->scheduleUpdate(b, -1, false, [&](float) { log.push_back("b-1"); });
    scheduler->scheduleUpdate(c, 5, false, [&](float) { log.push_back("c5"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "a5", "c5"}));
    // The callbacks refer to the local log, so they are dropped before it goes.
    scheduler->unscheduleAll();
}

TEST_F(FrameOrderTest, ReplacedSceneRunsFromTheNextFrameAndTheOldOneIsDestroyed) {
    int destroyed = 0;
    auto* old = CountedNode::create(&destroyed);
    scene->addChild(old);
    Scene* next = Scene::create();
    bool swapped = false;
    // The swap is asked for by a timer on a child of the scene being replaced. Dropping that scene
    // at once would destroy the node whose callback is still running.
    old->schedule(
        [&](float) {
            Director::getInstance()->replaceScene(next);
            swapped = true;
            EXPECT_EQ(Director::getInstance()->getRunningScene(), scene) << "the swap waits for the frame's end";
        },
        0.f, 0, 0.f, "swap");

    step();
    // Without this check a timer that did not fire would look like a swap that failed.
    ASSERT_TRUE(swapped);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(destroyed, 1) << "the old scene and its children are released";
}

TEST_F(FrameOrderTest, OldSceneStaysWhileSomeoneHoldsIt) {
    int destroyed = 0;
    auto* child = CountedNode::create(&destroyed);
    scene->addChild(child);
    // Stands for any outside owner: the director gives up its reference at the swap, and this one
    // keeps the scene and its child alive.
    scene->retain();
    Scene* first = scene;
    Director::getInstance()->replaceScene(Scene::create());
    step();
    EXPECT_EQ(destroyed, 0);
    // Off the stage is not the same as destroyed: the held scene has stopped running but still
    // exists.
    EXPECT_FALSE(first->isRunning());
    // The last reference, so the scene and its child go inside this call, with no frame needed.
    first->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FrameOrderTest, PoolDrainFreesAnUnattachedNodeAtTheEndOfTheFrame) {
    int destroyed = 0;
    // The result is dropped on purpose: the pool is the sole owner of this node, while the second
    // one also gets a parent.
    CountedNode::create(&destroyed);
    auto* kept = CountedNode::create(&destroyed);
    scene->addChild(kept);
    EXPECT_EQ(destroyed, 0) << "created nodes live until the frame ends";
    step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    // Gone before its counter is: the scene would otherwise free it after the test returned.
    kept->removeFromParent();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(FrameOrderTest, InputThenJobsBeforeActions) {
    std::vector<std::string> log;
    auto* node = Node::create();
    scene->addChild(node);
    // Set up in the order action, job, key, the reverse of how they must run.
    node->runAction(RecordingAction::create(1.f, &log, "action"));
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode, Event*) { log.push_back("key"); };
    input()->addEventListenerWithSceneGraphPriority(listener, node);
    MainThreadQueue::getInstance().post([&] { log.push_back("job"); });
    // The false means released, which is the half of the key event the listener handles.
    input()->queueKey(KeyCode::KEY_BACK, false);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"key", "job", "action"}));
}

TEST_F(FrameOrderTest, JobPostedFromAnotherThreadRunsOnTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] {
        // Posting from the worker only queues the jobs. They run inside step() on the test's
        // thread, so the vector needs no lock.
        for (int i = 0; i < 3; ++i) MainThreadQueue::getInstance().post([&order, i] { order.push_back(i); });
    });
    // Joining first makes sure all three jobs are queued before the frame that has to run them, in
    // the order they were posted.
    worker.join();
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(FrameOrderTest, StoppedFrameLoopRunsNothingAndResumesWhereItWas) {
    int fired = 0;
    auto* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++fired; }, 0.5f, "half");
    step(20);
    Director::getInstance()->stopAnimation();
    // 100 frames are more than three times the 0.5 s interval, so the timer would fire here if
    // stopped frames still counted.
    step(100);
    EXPECT_EQ(fired, 0);
    Director::getInstance()->startAnimation();
    // 20 frames before the stop and 10 after make 30, which is 0.5 s: one firing, in the last of
    // these steps.
    step(10);
    EXPECT_EQ(fired, 1) << "the timer goes on from its 20 frames";
}

TEST_F(FrameOrderTest, EndLeavesTheSceneAfterTheFrameAndStopsFrames) {
    int destroyed = 0;
    scene->addChild(CountedNode::create(&destroyed));
    // Only a request: the director reports itself ended after the next frame has run and the scene
    // has been let go.
    Director::getInstance()->end();
    EXPECT_FALSE(Director::getInstance()->isEnded());
    step();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(destroyed, 1);
    const auto frames = Director::getInstance()->getTotalFrames();
    // A call to the loop after the end does nothing, so the frame count stands still.
    step();
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
}

TEST_F(FrameOrderTest, ExactFitDesignResolution) {
    GLView* view = GLView::createWithRect("Blocksplash", Rect(0, 0, 360, 640));
    Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(720, 1280));
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(Director::getInstance()->getVisibleOrigin(), Vec2(0, 0));
    // 360 frame units across 720 design units give 0.5.
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.5f);
    // The frame's top-left corner is the design area's top-left corner.
    EXPECT_EQ(view->frameToDesign(Vec2(0, 0)), Vec2(0, 1280));
    // Frame y runs down and design y runs up: 320 / 0.5 = 640 from the top, and 1280 - 640 = 640.
    EXPECT_EQ(view->frameToDesign(Vec2(180, 320)), Vec2(360, 640));
    // The way back: x is 360 * 0.5 = 180, and y is 640 - 420 * 0.5 = 430.
    EXPECT_EQ(view->designToFrame(Vec2(360, 420)), Vec2(180, 430));
    EXPECT_EQ(view->frameToDesign(view->designToFrame(Vec2(100, 900))), Vec2(100, 900));
    // The axes scale independently under this policy, so the width factor changes while the
    // visible size stays the full design size.
    view->setFrameSize(400, 640);  // a wider frame stretches, nothing is cut
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(720, 1280));
}

}  // namespace
