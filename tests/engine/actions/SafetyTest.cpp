// Nodes removed, and actions stopped, from inside their own actions: run under the sanitizers too.
#include <functional>
#include <ostream>

#include "ActionsFixture.h"

using namespace engine;
using namespace actionstest;

namespace {

// Placed behind a step the sequence must not get past. ADD_FAILURE is non-fatal, so the rest of
// the test still runs and reports.
FiniteTimeAction* mustNotRun() {
    return CallFunc::create([] { ADD_FAILURE() << "ran after its node was removed or stopped"; });
}

FiniteTimeAction* removeTarget() {
    return CallFuncN::create([](Node* n) { n->removeFromParent(); });
}

// The table is filled before any test runs, so a case holds a function that builds its action
// inside the test body, not an action.
struct RemovalCase {
    const char* name;
    // `layer` is the node's parent on the scene.
    std::function<Action*(Node* layer)> make;
    // Counted in steps of 1/60 s after runAction, the first being 1: 0.05 s gives 3, 0.1 s gives 6
    // and 0.2 s gives 12.
    int removedAtFrame;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const RemovalCase& c) { return os << c.name; }

const RemovalCase kRemovals[] = {
    {"RemoveSelfAfterMove",
     [](Node*) { return Sequence::create({MoveBy::create(0.1f, Vec2(5, 0)), RemoveSelf::create(), mustNotRun()}); },
     6},
    {"CallbackRemovesItsNode",
     [](Node*) {
         return Sequence::create({DelayTime::create(0.1f), removeTarget(), MoveBy::create(0.1f, Vec2()), mustNotRun()});
     },
     6},
    {"RemoveSelfInsideSpawnWhileOthersRun",
     [](Node*) {
         // The blink and the move would last 18 frames, so the removal in frame 6 catches both
         // half-done, one listed before the removing branch and one after it.
         return Spawn::create({Blink::create(0.3f, 3), Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}),
                               Sequence::create({MoveBy::create(0.3f, Vec2(9, 9)), mustNotRun()})});
     },
     6},
    {"RemoveSelfInsideRepeatForever",
     [](Node*) {
         // A loop has no end to put mustNotRun behind; the frame and destruction checks of the
         // test do the work here.
         return RepeatForever::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), RemoveSelf::create()}));
     },
     6},
    {"RemoveSelfInsideRepeat",
     [](Node*) {
         // Four rounds would take 12 frames. The node goes at the end of round one, so neither the
         // end of that round nor a second one may follow.
         return Repeat::create(
             Sequence::create({MoveBy::create(0.05f, Vec2(1, 0)), RemoveSelf::create(), mustNotRun()}), 4);
     },
     3},
    {"RemoveSelfInsideEase",
     [](Node*) {
         // Rate 1 leaves time as it is (t^1 = t), so the removal half-way through the 0.2 s still
         // falls in frame 6.
         return EaseIn::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), RemoveSelf::create(),
                                                 MoveBy::create(0.1f, Vec2(1, 0)), mustNotRun()}),
                               1.f);
     },
     6},
    // A dialog's panel removes the whole dialog at the end of its pop-out.
    {"CallbackRemovesTheParent",
     [](Node* layer) {
         // The node goes indirectly here, as a child of the removed layer. Scale and move both end
         // in frame 12, so the removal shares its frame with the last scale step.
         return Spawn::create({ScaleTo::create(0.2f, 0.f), Sequence::create({MoveTo::create(0.2f, Vec2()),
                                                                              CallFunc::create([layer] {
                                                                                  layer->removeFromParent();
                                                                              }),
                                                                              mustNotRun()})});
     },
     12},
};

class Removal : public ActionsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, NodeGoesAtTheExpectedFrameAndTheFrameGoesOn) {
    const RemovalCase& c = GetParam();
    int destroyed = 0;
    Node* layer = CountedNode::create(&destroyed);
    Node* node = CountedNode::create(&destroyed);
    layer->addChild(node);
    scene->addChild(layer);
    node->runAction(c.make(layer));
    node->runAction(MoveBy::create(1.f, Vec2(0, 1)));  // a second action behind the removing one
    Node* sibling = addNode();
    // 60 points in 1 s is one point a frame, so the sibling's x is the number of frames it was
    // stepped: 6 in frame 6, then 26 after 20 more.
    sibling->runAction(MoveBy::create(1.f, Vec2(60, 0)));

    step(c.removedAtFrame - 1);
    EXPECT_EQ(node->getParent(), layer);
    step();
    // At least 1, because the case that removes the parent destroys both counted nodes.
    EXPECT_GE(destroyed, 1) << "the node is gone at the end of the frame that removed it";
    EXPECT_NEAR(sibling->getPositionX(), static_cast<float>(c.removedAtFrame), 1e-3)
        << "other nodes' actions still ran in that frame";
    step(20);
    EXPECT_NEAR(sibling->getPositionX(), static_cast<float>(c.removedAtFrame + 20), 1e-3);
    // With a count of 2 the layer is already freed and must not be touched. Removing it here also
    // keeps its destructor from writing to the local counter after the test returns.
    if (destroyed == 1) layer->removeFromParent();  // only the node went
    step();
    EXPECT_EQ(destroyed, 2);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, Removal, ::testing::ValuesIn(kRemovals),
                         [](const auto& info) { return std::string(info.param.name); });

class StopFromInside : public ActionsTest {};

TEST_F(StopFromInside, StoppingAllActionsEndsTheRestOfTheSequenceAndTheOthers) {
    Node* node = addNode();
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->stopAllActions(); }), mustNotRun()}));
    // One point a frame. It was added second, so the sequence has its turn first in frame 6 and x
    // stays at the 5 points of the first five frames.
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    step(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const float x = node->getPositionX();
    EXPECT_NEAR(x, 5.f, 1e-3) << "the move was stopped before its step in frame 6";
    step(10);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(StopFromInside, ALoopCanStopItselfByTag) {
    Node* node = addNode();
    int rounds = 0;
    Action* loop = RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                                               ++rounds;
                                                               // The tag sits on the outer loop, so this stops the
                                                               // action that contains the running callback. The 30
                                                               // frames have room for five rounds, which is why a
                                                               // count of 1 proves the stop.
                                                               n->stopActionByTag(11);
                                                           })}));
    loop->setTag(11);
    node->runAction(loop);
    step(30);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node->getActionByTag(11), nullptr);
}

TEST_F(StopFromInside, ACallbackMayRunNewActionsOnItsNodeAfterStoppingIt) {
    Node* node = addNode();
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                          // Stop first, then run: the other way round the new move
                                          // would be stopped too. The one action counted after
                                          // frame 6 is that move.
                                          n->stopAllActions();
                                          n->runAction(MoveBy::create(0.1f, Vec2(0, 60)));
                                      }),
                                      mustNotRun()}));
    step(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(6);
    EXPECT_NEAR(node->getPositionY(), 60.f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
