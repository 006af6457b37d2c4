// When actions end and when their callbacks run, in frames of 1/60 s from the frame that ran them.
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "ActionsFixture.h"

using namespace engine;
using namespace actionstest;

namespace {

using Callback = std::function<void()>;

struct TimingCase {
    const char* name;
    std::function<Action*(const Callback&)> make;  // the callback records the frame it runs in
    std::vector<unsigned long> callFrames;         // the first few calls
    int doneFrame;                                 // 0: never done within the frames watched
};

std::ostream& operator<<(std::ostream& os, const TimingCase& c) { return os << c.name; }

FiniteTimeAction* call(const Callback& cb) { return CallFunc::create(cb); }
FiniteTimeAction* delay(float seconds) { return DelayTime::create(seconds); }
FiniteTimeAction* move(float seconds) { return MoveBy::create(seconds, Vec2(10, 0)); }

const TimingCase kCases[] = {
    {"IntervalEndsAtItsDuration", [](const Callback&) { return move(0.1f); }, {}, 6},
    {"ZeroDurationEndsAtTheFirstUpdate", [](const Callback&) { return ScaleTo::create(0.f, 2.f); }, {}, 1},
    {"CallAfterMove", [](const Callback& cb) { return Sequence::create({move(0.1f), call(cb)}); }, {6}, 6},
    {"DelayThenMove", [](const Callback&) { return Sequence::create({delay(0.1f), move(0.1f)}); }, {}, 12},
    {"CallFirst", [](const Callback& cb) { return Sequence::create({call(cb), move(0.1f)}); }, {1}, 6},
    {"CallsBetweenDelays",
     [](const Callback& cb) { return Sequence::create({delay(0.1f), call(cb), delay(0.1f), call(cb)}); },
     {6, 12}, 12},
    {"NestedSequence",
     [](const Callback& cb) {
         return Sequence::create({move(0.1f), Sequence::create({call(cb), delay(0.1f), call(cb)})});
     },
     {6, 12}, 12},
    // The reward coins: a wait of 1.0 s then a wait of 0.2 x 2 s.
    {"ChainedDelays", [](const Callback& cb) { return Sequence::create({delay(1.f), delay(0.4f), call(cb)}); },
     {84}, 84},
    {"SpawnLastsAsItsLongest",
     [](const Callback& cb) { return Spawn::create({Sequence::create({delay(0.2f), call(cb)}), move(0.1f)}); },
     {12}, 12},
    // Two sequences of 1.2 s side by side, as in the combo word.
    {"SpawnOfSequences",
     [](const Callback& cb) {
         return Spawn::create({Sequence::create({ScaleTo::create(0.13f, 1.9f), ScaleTo::create(0.07f, 1.3f),
                                                 ScaleTo::create(0.07f, 1.4f), ScaleTo::create(0.1f, 1.3f),
                                                 delay(0.6f), ScaleTo::create(0.23f, 1.45f), call(cb)}),
                               Sequence::create({FadeTo::create(0.13f, 79), FadeTo::create(0.14f, 255),
                                                 delay(0.7f), FadeOut::create(0.23f)})});
     },
     {72}, 72},
    {"WaitThenMoveWithUnevenTimes",
     [](const Callback& cb) { return Sequence::create({delay(1.21f), MoveTo::create(0.3f, Vec2()), call(cb)}); },
     {91}, 91},
    {"RepeatRounds", [](const Callback& cb) { return Repeat::create(Sequence::create({delay(0.1f), call(cb)}), 3); },
     {6, 12, 18}, 18},
    {"RepeatOfInstant", [](const Callback& cb) { return Repeat::create(call(cb), 3); }, {1, 1, 1}, 1},
    {"RepeatZeroTimes", [](const Callback& cb) { return Repeat::create(call(cb), 0); }, {}, 1},
    {"RepeatForeverCallAtRoundEnd",
     [](const Callback& cb) { return RepeatForever::create(Sequence::create({delay(0.5f), call(cb)})); },
     {30, 60, 90}, 0},
    // A round starts at the frame the previous one ends, so its leading call runs in that frame.
    {"RepeatForeverCallAtRoundStart",
     [](const Callback& cb) { return RepeatForever::create(Sequence::create({call(cb), delay(0.5f)})); },
     {1, 30, 60, 90}, 0},
    {"RepeatForeverOfZeroLengthRunsOnceAFrame",
     [](const Callback& cb) { return RepeatForever::create(Sequence::create({call(cb)})); }, {1, 2, 3}, 0},
    // Eased time reaches 0.5 s when t^2 = 0.5, at 0.707 s: frame 43.
    {"CallInsideEase",
     [](const Callback& cb) {
         return EaseIn::create(Sequence::create({move(0.5f), call(cb), move(0.5f)}), 2.f);
     },
     {43}, 60},
    // A cube falling two cells of 80 points at 600 points per second, then its bounce.
    {"FallThenBounce",
     [](const Callback& cb) {
         return Sequence::create({EaseIn::create(MoveBy::create(160.f / 600, Vec2(0, -160)), 2.f),
                                  MoveBy::create(0.04f, Vec2(0, -6)), MoveBy::create(0.04f, Vec2(0, 3.007f)),
                                  MoveBy::create(0.02f, Vec2(0, -0.007f)), call(cb)});
     },
     {22}, 22},
};

class Timing : public ActionsTest, public ::testing::WithParamInterface<TimingCase> {
protected:
    void expectTiming(Node* node, Action* action) {
        const TimingCase& c = GetParam();
        node->runAction(action);
        const int watched = c.doneFrame > 0 ? c.doneFrame + 5 : 100;
        const unsigned long start = frame();
        int doneAt = 0;
        for (int f = 1; f <= watched; ++f) {
            step();
            if (doneAt == 0 && node->getNumberOfRunningActions() == 0) doneAt = f;
        }
        EXPECT_EQ(doneAt, c.doneFrame);
        std::vector<unsigned long> relative;
        for (unsigned long call : calls) relative.push_back(call - start);
        if (c.doneFrame == 0) relative.resize(std::min(relative.size(), c.callFrames.size()));
        EXPECT_EQ(relative, c.callFrames);
    }
    Callback recorder() {
        return [this] { calls.push_back(frame()); };
    }
    std::vector<unsigned long> calls;
};

TEST_P(Timing, EndsAndCallsAtTheExpectedFrames) { expectTiming(addNode(), GetParam().make(recorder())); }

// The original is never run and goes with the first frame's pool: the clone owns all it uses.
TEST_P(Timing, CloneBehavesAsTheOriginal) { expectTiming(addNode(), GetParam().make(recorder())->clone()); }

INSTANTIATE_TEST_SUITE_P(Actions, Timing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
