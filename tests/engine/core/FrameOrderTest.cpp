#include <thread>

#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class FrameOrderTest : public CoreFixture {};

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
    node->schedule([&](float) { log.push_back("timer"); }, 0.f, "t");
    node->scheduleUpdate();
    node->runAction(RecordingAction::create(1.f, &log, "action"));
    EXPECT_TRUE(log.empty()) << "nothing runs inside the registering calls";

    step();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer"}));
}

TEST_F(FrameOrderTest, UpdatesRunByPriorityThenRegistrationOrder) {
    std::vector<std::string> log;
    auto* scheduler = Director::getInstance()->getScheduler();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    scheduler->scheduleUpdate(a, 5, false, [&](float) { log.push_back("a5"); });
    scheduler->scheduleUpdate(b, -1, false, [&](float) { log.push_back("b-1"); });
    scheduler->scheduleUpdate(c, 5, false, [&](float) { log.push_back("c5"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "a5", "c5"}));
    scheduler->unscheduleAll();
}

TEST_F(FrameOrderTest, ReplacedSceneRunsFromTheNextFrameAndTheOldOneIsDestroyed) {
    int destroyed = 0;
    auto* old = CountedNode::create(&destroyed);
    scene->addChild(old);
    Scene* next = Scene::create();
    bool swapped = false;
    old->schedule(
        [&](float) {
            Director::getInstance()->replaceScene(next);
            swapped = true;
            EXPECT_EQ(Director::getInstance()->getRunningScene(), scene) << "the swap waits for the frame's end";
        },
        0.f, 0, 0.f, "swap");

    step();
    ASSERT_TRUE(swapped);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(destroyed, 1) << "the old scene and its children are released";
}

TEST_F(FrameOrderTest, OldSceneStaysWhileSomeoneHoldsIt) {
    int destroyed = 0;
    auto* child = CountedNode::create(&destroyed);
    scene->addChild(child);
    scene->retain();
    Scene* first = scene;
    Director::getInstance()->replaceScene(Scene::create());
    step();
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(first->isRunning());
    first->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FrameOrderTest, PoolDrainFreesAnUnattachedNodeAtTheEndOfTheFrame) {
    int destroyed = 0;
    CountedNode::create(&destroyed);
    auto* kept = CountedNode::create(&destroyed);
    scene->addChild(kept);
    EXPECT_EQ(destroyed, 0) << "created nodes live until the frame ends";
    step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(FrameOrderTest, InputThenJobsBeforeActions) {
    std::vector<std::string> log;
    auto* node = Node::create();
    scene->addChild(node);
    node->runAction(RecordingAction::create(1.f, &log, "action"));
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode, Event*) { log.push_back("key"); };
    input()->addEventListenerWithSceneGraphPriority(listener, node);
    MainThreadQueue::getInstance().post([&] { log.push_back("job"); });
    input()->queueKey(KeyCode::KEY_BACK, false);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"key", "job", "action"}));
}

TEST_F(FrameOrderTest, JobPostedFromAnotherThreadRunsOnTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThreadQueue::getInstance().post([&order, i] { order.push_back(i); });
    });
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
    step(100);
    EXPECT_EQ(fired, 0);
    Director::getInstance()->startAnimation();
    step(10);
    EXPECT_EQ(fired, 1) << "the timer goes on from its 20 frames";
}

TEST_F(FrameOrderTest, EndLeavesTheSceneAfterTheFrameAndStopsFrames) {
    int destroyed = 0;
    scene->addChild(CountedNode::create(&destroyed));
    Director::getInstance()->end();
    EXPECT_FALSE(Director::getInstance()->isEnded());
    step();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(destroyed, 1);
    const auto frames = Director::getInstance()->getTotalFrames();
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
    EXPECT_FLOAT_EQ(view->getScaleX(), 0.5f);
    // The frame's top-left corner is the design area's top-left corner.
    EXPECT_EQ(view->frameToDesign(Vec2(0, 0)), Vec2(0, 1280));
    EXPECT_EQ(view->frameToDesign(Vec2(180, 320)), Vec2(360, 640));
    view->setFrameSize(400, 640);  // a wider frame stretches, nothing is cut
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(720, 1280));
}

}  // namespace
