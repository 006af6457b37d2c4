/*
 * Checks when the action manager steps a node's actions, how long nodes and actions stay alive
 * around it, and what happens when an action changes the list it is run from. The tests give
 * actions to nodes, move the director on with step(), one frame of 1/60 s at a time, and read the
 * outcome from recorded times, logs and destruction counters. Nodes and actions come out of create
 * autoreleased, so one that is needed after its last owner lets go must be retained first and
 * released at the end. Tests that loop over cases reset the director themselves, since the fixture
 * does it once per test.
 */
#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class ActionManagerTest : public CoreFixture {};

TEST_F(ActionManagerTest, IntervalActionCompletesAtTheFrameItsDurationIsReached) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* action = RecordingAction::create(0.1f, nullptr, "a");
    action->retain();  // read after the manager let it go
    node->runAction(action);
    // lastT starts at -1, a value outside the 0 to 1 that a step passes, so -1 means not stepped
    // yet.
    EXPECT_EQ(action->lastT, -1.f) << "the first step comes with the next frame";
    step(5);
    // Five frames of 1/60 s out of 0.1 s make 5/6; the sixth reaches 1 and the action leaves the
    // node.
    EXPECT_NEAR(action->lastT, 5.f / 6, 1e-5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_FLOAT_EQ(action->lastT, 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    action->release();
}

TEST_F(ActionManagerTest, InstantActionTakesEffectAtTheNextUpdate) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(CallOnStep::create([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
    // A second frame shows that the instant action was dropped after its one step.
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionManagerTest, ActionsWaitForTheNodeToRun) {
    Node* node = Node::create();
    // Keeps the node past the first frame's pool drain while it has no parent.
    node->retain();
    auto* action = RecordingAction::create(1.f, nullptr, "a");
    node->runAction(action);
    step(3);
    EXPECT_EQ(action->lastT, -1.f);
    scene->addChild(node);
    step();
    EXPECT_GT(action->lastT, 0.f);
    node->release();
}

TEST_F(ActionManagerTest, ActionsDoNotKeepANodeOffTheStageAlive) {
    struct Case {
        const char* name;
        bool addedFirst;  // ran on the stage before it left without cleanup
        int framesUntilFreed;
    };
    const Case cases[] = {
        {"never added: freed with the frame's pool", false, 1},
        {"left the stage without cleanup: freed by the next frame", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own director state, and the fixture's scene pointer has to follow
        // the new scene.
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(scene = Scene::create());
        int destroyed = 0;
        auto* node = CountedNode::create(&destroyed);
        auto* action = RecordingAction::create(10.f, nullptr, "a");
        action->retain();  // read after the node is gone
        if (c.addedFirst) {
            scene->addChild(node);
            node->runAction(action);
            step();
            ASSERT_GT(action->lastT, 0.f);
            // Without cleanup the node leaves the stage with its action still registered, which is
            // the state under test.
            node->removeFromParentAndCleanup(false);
        } else {
            node->runAction(action);
        }
        ASSERT_EQ(destroyed, 0);
        step(c.framesUntilFreed);
        EXPECT_EQ(destroyed, 1);
        // Asked of the manager and not of the node, which is freed by now; it counts the actions
        // of all nodes.
        EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(action->getTarget(), nullptr) << "no action is left pointing at the freed node";
        action->release();
    }
}

TEST_F(ActionManagerTest, AHeldNodeKeepsItsPausedActionsUntilItRuns) {
    Node* node = Node::create();
    node->retain();
    auto* action = RecordingAction::create(1.f, nullptr, "a");
    node->runAction(action);
    step(3);
    // The pool's reference went with the first frame, so a count of 1 shows that the manager does
    // not retain a waiting node.
    EXPECT_EQ(node->getReferenceCount(), 1u) << "only the holder's reference";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    // Release comes after addChild: before it, this was the last reference and the node would be
    // freed with its action.
    node->release();
    step();
    EXPECT_GT(action->lastT, 0.f);
}

TEST_F(ActionManagerTest, RemovingTheNodeFromItsOwnActionIsSafe) {
    int destroyed = 0;
    auto* node = CountedNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(CallOnStep::create([node] { node->removeFromParent(); }));
    // Queued behind the removing action on the same node, so the pass still has an entry in hand
    // when the node leaves.
    node->runAction(RecordingAction::create(1.f, nullptr, "after"));
    step();
    EXPECT_EQ(destroyed, 1);
    // One more frame would run into an entry left behind for the freed node.
    step();
}

TEST_F(ActionManagerTest, ANodeHeldOnlyByItsParentOutlivesTheActionThatRemovesIt) {
    // The manager does not hold a waiting node, so both ways into the pass are tried: an action
    // registered while the node waits, and one registered once it runs.
    for (const bool givenBeforeItRuns : {true, false}) {
        SCOPED_TRACE(givenBeforeItRuns ? "action given before the node runs" : "action given to a running node");
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(scene = Scene::create());
        int destroyed = 0;
        // -1 marks that the callback has not run, which a count of 0 could not tell apart.
        int destroyedInside = -1;
        auto* node = CountedNode::create(&destroyed);
        node->retain();
        const auto removeItself = [&, node] {
            node->removeFromParent();
            // Read right after the parent let go, while the action is still executing: 0 means
            // something else kept the node alive.
            destroyedInside = destroyed;
        };
        if (givenBeforeItRuns) node->runAction(CallOnStep::create(removeItself));
        // With the retain above, this order leaves the parent's reference alone: the pool drops
        // its own here, the scene takes one, and release gives up the test's.
        step();  // the pool lets go of the node
        scene->addChild(node);
        node->release();  // from now on only the parent holds it
        if (!givenBeforeItRuns) node->runAction(CallOnStep::create(removeItself));
        step();
        EXPECT_EQ(destroyedInside, 0) << "the action still runs on a live node";
        EXPECT_EQ(destroyed, 1) << "and the node goes once the pass is over";
    }
}

TEST_F(ActionManagerTest, StoppingAllActionsFromInsideOneIsSafe) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> log;
    node->runAction(CallOnStep::create([node] { node->stopAllActions(); }));
    node->runAction(RecordingAction::create(1.f, &log, "second"));
    step(2);
    // The second action was already in the list when the first one stopped everything; an empty
    // log shows it was skipped in that same pass.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TagsAndCounts) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* a = RecordingAction::create(1.f, nullptr, "a");
    a->setTag(7);
    node->runAction(a);
    node->runAction(RecordingAction::create(1.f, nullptr, "b"));
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Takes effect at once, without a frame in between, so the counts below are read directly.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ActionsAddedDuringThePassStartNextFrame) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> log;
    // The new action goes to the very node that is being stepped. Its turn is under way, so the
    // log stays empty until the next frame.
    node->runAction(CallOnStep::create([&, node] { node->runAction(RecordingAction::create(1.f, &log, "late")); }));
    step();
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
