/*
 * Checks when an armature reports that its movements start, loop and complete. The fixture loads
 * one animation file, puts an armature on the scene and records each event with the number of the
 * frame it came in. run() advances that number together with the engine, so a test can compare the
 * whole list with an expected one. Through onEvent a test can also act from inside the callback,
 * for example to play another movement or remove the armature.
 */
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Armature;
using engine::MovementEventType;

struct Event {
    int frame;
    MovementEventType type;
    std::string movement;
    bool operator==(const Event& o) const { return frame == o.frame && type == o.type && movement == o.movement; }
};

// Lets a failed comparison print the events readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << e.frame << ", " << static_cast<int>(e.type) << ", " << e.movement << "}";
}

constexpr auto START = MovementEventType::START;
constexpr auto COMPLETE = MovementEventType::COMPLETE;
constexpr auto LOOP = MovementEventType::LOOP_COMPLETE;

class ArmatureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/cat/NewAnimation.ExportJson"));
        cat = Armature::create("NewAnimation");
        ASSERT_NE(cat, nullptr);
        scene->addChild(cat);
        cat->getAnimation()->setMovementEventCallFunc(
            [this](Armature* armature, MovementEventType type, const std::string& movement) {
                EXPECT_EQ(armature, cat);
                // Recorded before onEvent runs, so the event is in the list even when the handler
                // plays another movement or removes the armature.
                events.push_back({frame, type, movement});
                if (onEvent) onEvent(type, movement);
            });
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the step, so events from the first step carry frame 1.
            ++frame;
            step();
        }
    }

    Armature* cat = nullptr;
    int frame = 0;
    std::vector<Event> events;
    std::function<void(MovementEventType, const std::string&)> onEvent;
};

TEST_F(ArmatureTest, MovementsComeFromTheFileAndUnknownOnesAreIgnored) {
    engine::ArmatureAnimation* animation = cat->getAnimation();
    EXPECT_EQ(animation->getMovementCount(), 3) << "movements without a name or duration are left out";
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    animation->play("fly");
    // With three movements the valid indices are 0 to 2, so 3 and -1 lie just outside on either
    // side.
    animation->playWithIndex(3);
    animation->playWithIndex(-1);
    EXPECT_FALSE(animation->isPlaying());
    run(10);
    EXPECT_TRUE(events.empty());
    animation->playWithIndex(1);
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    EXPECT_TRUE(animation->isPlaying());
}

// run lasts 0.5 s (30 frames) and plays once; idle lasts 0.25 s (15 frames) and loops.
TEST_F(ArmatureTest, EventsArriveAtTheMovementsDurations) {
    const struct {
        const char* name;
        const char* movement;
        int loop;
        int frames;
        std::vector<Event> expected;
    } cases[] = {
        {"once, its own setting", "run", -1, 40, {{1, START, "run"}, {30, COMPLETE, "run"}}},
        {"looping, its own setting", "idle", -1, 46,
         {{1, START, "idle"}, {15, LOOP, "idle"}, {30, LOOP, "idle"}, {45, LOOP, "idle"}}},
        {"forced to loop", "run", 1, 60, {{1, START, "run"}, {30, LOOP, "run"}, {60, LOOP, "run"}}},
        {"forced to play once", "idle", 0, 40, {{1, START, "idle"}, {15, COMPLETE, "idle"}}},
        {"no duration", "blink", -1, 5, {{1, START, "blink"}, {1, COMPLETE, "blink"}}},
    };
    for (const auto& c : cases) {
        events.clear();
        frame = 0;
        cat->getAnimation()->play(c.movement, -1, c.loop);
        run(c.frames);
        EXPECT_EQ(events, c.expected) << c.name;
        // A movement whose last event is a loop is still running; one that completed is not.
        EXPECT_EQ(cat->getAnimation()->isPlaying(), c.expected.back().type == LOOP) << c.name;
        // Ends the looping cases, which would otherwise still be playing when the next one begins.
        cat->getAnimation()->stop();
    }
}

TEST_F(ArmatureTest, PausedFramesDoNotCount) {
    cat->getAnimation()->play("run");
    run(10);
    cat->getAnimation()->pause();
    EXPECT_FALSE(cat->getAnimation()->isPlaying());
    run(100);
    cat->getAnimation()->resume();
    run(20);
    ASSERT_EQ(events.size(), 2u);
    // 10 frames before the pause and 20 after make up the 30 that run needs; the counter also saw
    // the 100 paused ones, hence 130.
    EXPECT_EQ(events[1], (Event{130, COMPLETE, "run"}));
}

TEST_F(ArmatureTest, ACallbackMayPlayTheNextMovementAndDropsTheRestOfTheOld) {
    onEvent = [this](MovementEventType type, const std::string& movement) {
        if (type == COMPLETE && movement == "run") cat->getAnimation()->play("blink");
        if (type == START && movement == "blink") cat->getAnimation()->play("idle");
    };
    cat->getAnimation()->play("run");
    // A movement played from a callback starts one frame later: run completes in 30, blink starts
    // in 31, idle in 32. The start frame counts as idle's first, so its 15 frames end in 32 + 14 =
    // 46.
    run(46);
    // blink would complete in its first frame, but its start already replaced it by idle.
    const std::vector<Event> expected = {
        {1, START, "run"}, {30, COMPLETE, "run"}, {31, START, "blink"}, {32, START, "idle"}, {46, LOOP, "idle"}};
    EXPECT_EQ(events, expected);
}

TEST_F(ArmatureTest, RemovingTheArmatureFromItsCompletionIsSafe) {
    onEvent = [this](MovementEventType type, const std::string&) {
        if (type == COMPLETE) cat->removeFromParent();  // the scene held the only reference
    };
    cat->getAnimation()->play("run");
    run(60);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Just START and COMPLETE: the 30 frames after the removal add nothing. The scene's reference
    // is gone, so cat must not be used here.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ArmatureTest, FilesAddAndRemoveArmatures) {
    auto* manager = engine::ArmatureDataManager::getInstance();
    EXPECT_FALSE(manager->addArmatureFileInfo("animation/none.ExportJson"));
    EXPECT_FALSE(manager->addArmatureFileInfo("fnt/digits.fnt"));
    EXPECT_NE(Armature::create("maoku"), nullptr);
    EXPECT_EQ(Armature::create("peng"), nullptr);
    manager->removeArmatureFileInfo("animation/cat/NewAnimation.ExportJson");
    // maoku came from the same file as NewAnimation, so removing that file takes it away too.
    EXPECT_EQ(Armature::create("maoku"), nullptr);
    EXPECT_EQ(cat->getAnimation()->getMovementCount(), 3) << "an armature keeps its own copy";
}

}  // namespace
}  // namespace rendertest
