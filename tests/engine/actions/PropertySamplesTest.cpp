// What a node looks like at chosen frames while an action plays on it.
#include <functional>
#include <ostream>
#include <vector>

#include "ActionsFixture.h"

using namespace engine;
using namespace actionstest;

namespace {

enum class Property { Position, Scale, Rotation, Opacity, Color, Visible };

// Turns each property into a list of floats, so that one comparison loop serves them all: two
// values for a position or scale, three for a colour, one for the rest.
std::vector<float> read(const Node* node, Property property) {
    switch (property) {
        case Property::Position: return {node->getPositionX(), node->getPositionY()};
        case Property::Scale: return {node->getScaleX(), node->getScaleY()};
        case Property::Rotation: return {node->getRotation()};
        case Property::Opacity: return {static_cast<float>(node->getOpacity())};
        case Property::Color: {
            const Color3B c = node->getColor();
            return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
        }
        case Property::Visible: return {node->isVisible() ? 1.f : 0.f};
    }
    // Reached only by a value outside the enum; the size check in expectSamples would then fail.
    return {};
}

// The samples assume 60 frames a second, so frame 30 is half a second into the action.
struct Sample {
    int frame;  // frames after the one in which the action was run
    std::vector<float> expected;
};

// Samples must be listed by rising frame, because the test steps forward by the difference between
// neighbours.
struct SampleCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    Property property;
    std::vector<Sample> samples;
};

std::ostream& operator<<(std::ostream& os, const SampleCase& c) { return os << c.name; }

// Frame 3 is at 0.05 s: the first move ended at 0.04 s, and the 0.01 s left over is a quarter of
// the second move. The three moves add up to -6 + 3.007 - 0.007 = -3, the resting height at frame
// 6.
Action* bounce() {
    return Sequence::create({MoveBy::create(0.04f, Vec2(0, -6)), MoveBy::create(0.04f, Vec2(0, 3.007f)),
                             MoveBy::create(0.02f, Vec2(0, -0.007f))});
}

// Swings between the scales (b, a) and (a, b). The first leg starts from the node's own scale, so
// with a = 1 and b = 1.1 only x grows at first; from the second leg on, both axes move against
// each other and meet at 1.05 halfway.
Action* bubble(float duration, float a, float b) {
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(duration, b, a), ScaleTo::create(duration, a, b)}));
}

// These helpers return setup functions that hold their numbers by value, because they run long
// after the helper has returned.
auto at(float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; }
auto scaled(float s) { return [s](Node* n) { n->setScale(s); }; }
auto opacity(uint8_t o) { return [o](Node* n) { n->setOpacity(o); }; }
auto hidden() { return [](Node* n) { n->setVisible(false); }; }
auto nothing() { return [](Node*) {}; }

const SampleCase kCases[] = {
    {"MoveBy", at(0, 0), [] { return MoveBy::create(1.f, Vec2(60, -30)); }, Property::Position,
     {{30, {30, -15}}, {60, {60, -30}}, {90, {60, -30}}}},
    {"MoveTo", at(10, 10), [] { return MoveTo::create(0.1f, Vec2(370, 640)); }, Property::Position,
     {{3, {190, 325}}, {6, {370, 640}}}},
    // The landing bounce: the second move starts with the time left over in frame 3.
    {"BounceSequence", at(0, 0), bounce, Property::Position,
     {{2, {0, -5}}, {3, {0, -6 + 3.007f * 0.25f}}, {6, {0, -3}}}},
    {"JumpBySingleHopInPlace", at(0, 0), [] { return JumpBy::create(0.3f, Vec2(0, 0), 10, 1); },
     Property::Position, {{3, {0, 40.f / 6 * 5 / 6}}, {9, {0, 10}}, {18, {0, 0}}}},
    {"JumpByTwoHops", at(0, 0), [] { return JumpBy::create(1.f, Vec2(60, 0), 20, 2); }, Property::Position,
     {{15, {15, 20}}, {30, {30, 0}}, {45, {45, 20}}, {60, {60, 0}}}},
    {"JumpByDownwardHop", at(0, 100), [] { return JumpBy::create(0.3f, Vec2(0, -200), -100, 1); },
     Property::Position, {{9, {0, 0 - 100}}, {18, {0, -100}}}},
    {"JumpTo", at(0, 0), [] { return JumpTo::create(1.5f, Vec2(100, 200), 500, 1); }, Property::Position,
     {{45, {50, 600}}, {90, {100, 200}}}},
    // The raised arc between two cells: control points at the start and at (75, 275).
    {"BezierToArc", at(0, 0), [] { return BezierTo::create(1.f, {Vec2(0, 0), Vec2(75, 275), Vec2(100, 0)}); },
     Property::Position, {{30, {40.625f, 103.125f}}, {60, {100, 0}}}},
    {"BezierByFromOffsetStart", at(10, 10),
     [] { return BezierBy::create(1.f, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}); }, Property::Position,
     {{30, {60, 85}}, {60, {110, 10}}}},
    {"EaseInRate2", at(0, 0), [] { return EaseIn::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f); },
     Property::Position, {{15, {6.25f, 0}}, {30, {25, 0}}, {60, {100, 0}}}},
    {"EaseOutRate2", at(0, 0), [] { return EaseOut::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f); },
     Property::Position, {{15, {50, 0}}, {60, {100, 0}}}},
    // Eased time 0.5625 s at 0.75 s: the first move is over, the second 1/8 along.
    {"EaseInOverSequence", at(0, 0),
     [] {
         // At frame 30 the eased time is 0.25 s, half of the first move, hence 50.
         return EaseIn::create(
             Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))}), 2.f);
     },
     Property::Position, {{30, {50, 0}}, {45, {100, 12.5f}}, {60, {100, 100}}}},
    {"ScaleToXY", scaled(1), [] { return ScaleTo::create(0.5f, 1.1f, 1.f); }, Property::Scale,
     {{15, {1.05f, 1}}, {30, {1.1f, 1}}}},
    {"ScaleToAtOnce", scaled(1), [] { return ScaleTo::create(0.f, 0.8f); }, Property::Scale, {{1, {0.8f, 0.8f}}}},
    {"ScaleBy", scaled(0.5f), [] { return ScaleBy::create(1.f, 2.f); }, Property::Scale,
     {{30, {0.75f, 0.75f}}, {60, {1, 1}}}},
    {"ScaleByXY", scaled(2), [] { return ScaleBy::create(1.f, 0.5f, 1.5f); }, Property::Scale, {{60, {1, 3}}}},
    {"RepeatForeverBreathing", scaled(1), [] { return bubble(0.5f, 1.f, 1.1f); }, Property::Scale,
     {{15, {1.05f, 1}}, {30, {1.1f, 1}}, {45, {1.05f, 1.05f}}, {60, {1, 1.1f}}, {90, {1.1f, 1}}, {600, {1, 1.1f}}}},
    {"RepeatThreeRounds", scaled(1),
     [] { return Repeat::create(Sequence::create({ScaleTo::create(0.1f, 2.f), ScaleTo::create(0.1f, 1.f)}), 3); },
     Property::Scale, {{6, {2, 2}}, {12, {1, 1}}, {30, {2, 2}}, {36, {1, 1}}}},
    {"RotateBySpin", nothing(), [] { return RotateBy::create(1.f, 720.f); }, Property::Rotation,
     {{15, {180}}, {60, {720}}}},
    {"RotateToAndBack", nothing(),
     [] { return Sequence::create({RotateTo::create(0.3f, 180.f), RotateTo::create(0.3f, 0.f)}); },
     Property::Rotation, {{9, {90}}, {18, {180}}, {27, {90}}, {36, {0}}}},
    {"FadeToMask", opacity(0), [] { return FadeTo::create(0.1f, 120); }, Property::Opacity, {{3, {60}}, {6, {120}}}},
    {"FadeIn", opacity(0), [] { return FadeIn::create(0.3f); }, Property::Opacity, {{6, {85}}, {18, {255}}}},
    {"FadeOutAtOnce", opacity(200), [] { return FadeOut::create(0.f); }, Property::Opacity, {{1, {0}}}},
    {"TintTo", nothing(), [] { return TintTo::create(1.f, 255, 0, 55); }, Property::Color,
     {{15, {255, 191, 205}}, {60, {255, 0, 55}}}},
    // Each of the two blinks is hidden for its first half.
    {"BlinkTwice", nothing(), [] { return Blink::create(1.f, 2); }, Property::Visible,
     {{10, {0}}, {20, {1}}, {40, {0}}, {50, {1}}, {60, {1}}}},
    {"BlinkEndsAsItStarted", hidden(), [] { return Blink::create(1.f, 2); }, Property::Visible,
     {{20, {1}}, {60, {0}}}},
    {"BlinkWithoutBlinksHides", nothing(), [] { return Blink::create(0.1f, 0); }, Property::Visible,
     {{1, {0}}, {5, {0}}, {6, {1}}}},
    {"BlinkForeverTwiceASecond", nothing(), [] { return RepeatForever::create(Blink::create(1.f, 2)); },
     Property::Visible, {{10, {0}}, {20, {1}}, {70, {0}}, {80, {1}}}},
};

class PropertySamples : public ActionsTest, public ::testing::WithParamInterface<SampleCase> {
protected:

    // Sets up the node, runs the action and compares the node at each sampled frame. The node must
    // be new, since any other action on it would disturb the values.
    void expectSamples(Node* node, Action* action) {
        const SampleCase& c = GetParam();
        c.setUp(node);
        node->runAction(action);
        int now = 0;
        for (const Sample& sample : c.samples) {
            // Sample frames count from the start of the action, so only the distance from the
            // previous sample is stepped.
            step(sample.frame - now);
            now = sample.frame;
            const std::vector<float> actual = read(node, c.property);
            // Stops before the loop below could index past the end of a shorter list of expected
            // values.
            ASSERT_EQ(actual.size(), sample.expected.size());
            for (std::size_t i = 0; i < actual.size(); ++i)
                EXPECT_NEAR(actual[i], sample.expected[i], 1e-3) << "frame " << sample.frame << ", value " << i;
        }
    }
};

TEST_P(PropertySamples, NodeHasTheExpectedStateAtEachFrame) { expectSamples(addNode(), GetParam().make()); }

// Runs the clone on a second node while the original may still be playing on the first, so state
// shared between the two would show up as wrong samples.
TEST_P(PropertySamples, CloneBehavesAsTheOriginal) {
    Action* original = GetParam().make();
    original->retain();  // short actions are over, and let go by the manager, before the clone is made
    addNode()->runAction(original);
    // Three frames are 0.05 s, enough to finish the actions of zero length and to leave the others
    // partway through.
    step(3);  // the clone starts afresh, whatever state the original is in
    expectSamples(addNode(), original->clone());
    // Matches the retain above, which had to last until the clone was made.
    original->release();
}

// Each row runs through both tests, once as created and once as a clone.
INSTANTIATE_TEST_SUITE_P(Actions, PropertySamples, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
