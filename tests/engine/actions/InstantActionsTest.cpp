// Instant actions act at the next action update, wherever in a frame they were run.
#include <functional>
#include <ostream>

#include "ActionsFixture.h"

using namespace engine;
using namespace actionstest;

namespace {

// The action comes from a factory because each test needs a fresh one. The setup must leave the
// node in a state where the applied check is false, or the checks made before the action's turn
// would fail.
struct InstantCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    std::function<bool(const Node*)> applied;
};

std::ostream& operator<<(std::ostream& os, const InstantCase& c) { return os << c.name; }

// Show is the one row that needs a setup, since nodes start out visible. The sequence has to
// finish both of its parts in a single action pass.
const InstantCase kInstants[] = {
    {"Place", [](Node*) {}, [] { return Place::create(Vec2(5, 6)); },
     [](const Node* n) { return n->getPosition() == Vec2(5, 6); }},
    {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
     [](const Node* n) { return n->isVisible(); }},
    {"Hide", [](Node*) {}, [] { return Hide::create(); }, [](const Node* n) { return !n->isVisible(); }},
    {"CallFuncN", [](Node*) {}, [] { return CallFuncN::create([](Node* n) { n->setTag(7); }); },
     [](const Node* n) { return n->getTag() == 7; }},
    {"RemoveSelf", [](Node*) {}, [] { return RemoveSelf::create(); },
     [](const Node* n) { return n->getParent() == nullptr; }},
    {"FadeOutAtOnce", [](Node*) {}, [] { return FadeOut::create(0.f); },
     [](const Node* n) { return n->getOpacity() == 0; }},
    {"SequenceOfInstants", [](Node*) {},
     [] { return Sequence::create({Place::create(Vec2(1, 1)), Hide::create()}); },
     [](const Node* n) { return n->getPosition() == Vec2(1, 1) && !n->isVisible(); }},
};

class InstantActions : public ActionsTest, public ::testing::WithParamInterface<InstantCase> {
protected:
    // The caller must release the node at the end of its test, to match the retain here.
    Node* prepared() {
        Node* node = addNode();
        node->retain();  // still readable after RemoveSelf
        GetParam().setUp(node);
        return node;
    }
};

TEST_P(InstantActions, RunBetweenFramesActAtTheNextFrame) {
    const InstantCase& c = GetParam();
    Node* node = prepared();
    node->runAction(c.make());
    EXPECT_FALSE(c.applied(node)) << "not inside runAction";
    step();
    EXPECT_TRUE(c.applied(node));
    node->release();
}

// Timers run after the action pass, so an action run from one waits for the next frame's pass.
TEST_P(InstantActions, RunFromATimerActAtTheNextFrame) {
    const InstantCase& c = GetParam();
    Node* node = prepared();
    unsigned long firedAt = 0;
    // The callback captures the test's locals by reference, which holds because the frames are
    // stepped inside the same function.
    scene->scheduleOnce(
        [&](float) {
            node->runAction(c.make());
            firedAt = frame();
        },
        0.f, "run");
    while (firedAt == 0 && frame() < 10) step();
    // The loop gives up at frame 10, so a timer that never fires fails here instead of hanging the
    // test.
    ASSERT_NE(firedAt, 0u);
    EXPECT_FALSE(c.applied(node)) << "that frame's action pass had already run";
    step();
    EXPECT_TRUE(c.applied(node));
    node->release();
}

// An action run from inside the action pass waits for the next pass too.
TEST_P(InstantActions, RunFromAnActionCallbackActAtTheNextFrame) {
    const InstantCase& c = GetParam();
    Node* node = prepared();
    Node* runner = addNode();
    // The first step runs this callback in the middle of the action pass, and only the second step
    // reaches the action it started.
    runner->runAction(CallFunc::create([&] { node->runAction(c.make()); }));
    step();
    EXPECT_FALSE(c.applied(node));
    step();
    EXPECT_TRUE(c.applied(node));
    node->release();
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, InstantActions, ::testing::ValuesIn(kInstants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
