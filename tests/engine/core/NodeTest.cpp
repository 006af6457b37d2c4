/*
 * Checks the node tree: child order, lookup by tag and name, entering and leaving the stage,
 * cleanup, coordinate conversion and the text dump. Most tests build a small tree and read it back
 * at once; a frame is run only where timers and actions have to prove that they stay silent. Nodes
 * that a test still uses after removing them are retained first and released at the end.
 */
#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class NodeTest : public CoreFixture {};

// Reads the direct children in their stored order, which is the order sorted by z.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

// The caller has to attach or retain the node before the pool lets go of it.
Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// Lower z comes first and equal z keeps arrival order: b at -1, d at 0, then a before c, both at
// 1.
TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "d", "a", "c"}));
    root->getChildByName("a")->setLocalZOrder(1);  // reordering moves it behind its equals
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "d", "c", "a"}));

    std::vector<std::string> drawn;
    root->setName("root");
    // The parent takes its turn between its children of negative z and the rest, so root comes
    // right after b.
    root->visitInDrawOrder([&](Node* n) { drawn.push_back(n->getName()); });
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "root", "d", "c", "a"}));
}

TEST_F(NodeTest, ChildLookupAndRemoval) {
    Node* root = Node::create();
    scene->addChild(root);
    Node* tagged = Node::create();
    root->addChild(tagged, 0, 1000);
    // The space at the end belongs to the name; lookup compares exactly, so the name without it
    // finds nothing.
    root->addChild(named("Button_yes "), 0);
    EXPECT_EQ(root->getChildByTag(1000), tagged);
    EXPECT_NE(root->getChildByName("Button_yes "), nullptr);
    EXPECT_EQ(root->getChildByName("Button_yes"), nullptr);
    EXPECT_TRUE(tagged->isRunning());
    // Keeps tagged readable for the checks made after its parent has dropped it.
    tagged->retain();
    root->removeChildByTag(1000);
    EXPECT_FALSE(tagged->isRunning());
    EXPECT_EQ(tagged->getParent(), nullptr);
    EXPECT_EQ(root->getChildByTag(1000), nullptr);
    tagged->release();
    EXPECT_EQ(introspect::findByName(scene, "Button_yes ")->getParent(), root);
}

// Whoever keeps a node found by name in the graph relies on the revision to tell it to look again.
TEST_F(NodeTest, GraphRevisionChangesWithTheTreeAndItsNames) {
    Node* root = Node::create();
    Node* child = named("a");
    // The cases run in order on the same two nodes, each starting from what the last one left: the
    // repeated name counts as no change only because the rename to "b" came before it.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool changes;
    } cases[] = {
        {"add", [&] { root->addChild(child); }, true},
        {"reorder", [&] { child->setLocalZOrder(2); }, true},
        {"rename", [&] { child->setName("b"); }, true},
        {"the same name again", [&] { child->setName("b"); }, false},
        {"move", [&] { child->setPosition(5, 5); }, false},
        {"remove", [&] { root->removeChild(child); }, true},
    };
    child->retain();
    for (const auto& c : cases) {
        const unsigned long before = Node::getGraphRevision();
        c.apply();
        // Only a difference is asked for, so one change may raise the revision by more than one.
        EXPECT_EQ(Node::getGraphRevision() != before, c.changes) << c.change;
    }
    child->release();
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    parent->release();
}

// An interval of 0 would fire on every frame, so three silent frames after the return to the stage
// show that cleanup dropped the timer rather than pausing it.
TEST_F(NodeTest, CleanupStopsActionsAndTimersForGood) {
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.f, "t");
    node->runAction(RecordingAction::create(10.f, nullptr, "a"));
    node->retain();
    node->removeFromParent();  // with cleanup
    scene->addChild(node);
    step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(NodeTest, WorldSpaceThroughAnchorsScalesAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(5, 5);
    parent->addChild(child);

    // The position (5, 5) doubled by the parent's scale and added to (100, 200) gives (110, 210).
    // The anchor lies at (5, 10) inside the 10 by 20 node, so its corner is at (0, -5) in the
    // parent and at (100, 190) in the world.
    EXPECT_TRUE(introspect::worldPosition(child).fuzzyEquals(Vec2(110, 210), 1e-4f));
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 0)).fuzzyEquals(Vec2(100, 190), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(110, 210)).fuzzyEquals(Vec2(5, 10), 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(110, 210)).fuzzyEquals(Vec2(0, 0), 1e-4f));
    // The box is in the parent's space, before the scale of 2: x runs from 0 to 10 and y from -5
    // to 15.
    const Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 0.f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 15.f);

    child->setRotation(90);  // clockwise: the node's +x axis points down
    // Measured from the anchor, (1, 0) turns into (0, -1), doubles to (0, -2) and lands at 210 - 2
    // = 208.
    const Vec2 tip = child->convertToWorldSpaceAR(Vec2(1, 0));
    EXPECT_TRUE(tip.fuzzyEquals(Vec2(110, 208), 1e-4f)) << tip.x << "," << tip.y;
}

TEST_F(NodeTest, CreateFailsCleanlyWhenInitFails) {
    struct Refusing : Node {
        bool init() override { return false; }
    };
    EXPECT_EQ(createAndInit<Refusing>(), nullptr);
}

TEST_F(NodeTest, DumpShowsTheTreeIndented) {
    Node* panel = named("panel");
    panel->addChild(named("Button_ok"));
    scene->addChild(panel, 3, 1000);
    const std::string dump = introspect::dumpTree(scene);
    EXPECT_NE(dump.find("Scene"), std::string::npos);
    // Each level indents by two spaces, and a node that was given no tag prints -1.
    EXPECT_NE(dump.find("\n  Node tag=1000 name=\"panel\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n    Node tag=-1 name=\"Button_ok\""), std::string::npos) << dump;
    EXPECT_TRUE(introspect::isShown(scene->getChildByTag(1000)));
    // Hides only the panel; the button's own flag is untouched, so isShown has to take the
    // ancestors into account.
    panel->setVisible(false);
    EXPECT_FALSE(introspect::isShown(introspect::findByName(scene, "Button_ok")));
}

}  // namespace
