/*
 * Checks when each buff announcement is delivered: inside the call that causes it, or only once
 * the next frame drains the queue. A table pairs an action on the buff at (4, 4) with its key, and
 * a NoteLog is read before and after one step. A second test covers which furballs jump when the
 * whole layer divides.
 */
#include "battle/buff/BuffFixture.h"

#include <functional>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"

namespace {

class BuffNotificationTest : public BuffFixture {};

// Which announcements reach the board inside the call and which wait for the next drain.
struct Announcement {
    const char* name;
    int id;                                // the buff at (4, 4)
    std::function<void(CubeBuff*)> act;
    const char* const* key;
    bool immediate;
};

// With two stages, one pop moves the furball from stage 1 to 2 instead of removing it.
void ripen(CubeBuff* furball) {
    furball->popItem();  // stage 2, the furball's last
}

TEST_F(BuffNotificationTest, EachKeyGoesTheWayTheBoardExpects) {
    const Announcement announcements[] = {
        {"removal", kVine, [](CubeBuff* b) { b->popItem(); }, &ObserverName::BLOCKSPLASHED, true},
        {"venom_removed", kVenom, [](CubeBuff* b) { b->popItem(); }, &ObserverName::DUYEDISMISSED, true},
        {"venom_spreads", kVenom, [](CubeBuff* b) { b->DuYeDivide(); }, &ObserverName::ONBUFF_DUYE_DIVIDE_2, false},
        {"venom_added", kVenom, [](CubeBuff* b) { b->sendDuYeAddedMessage(); }, &ObserverName::ONBUFF_DUYE_ADDED,
         false},
        {"furball_jumps", kFur,
         [](CubeBuff* b) {
             ripen(b);
             b->MaoQiuJump();
         },
         &ObserverName::ONBUFF_MAOQIU_JUMP, false},
        {"black_furball_divides", kBlackFur,
         [](CubeBuff* b) {
             // The hit only marks the black furball; the mark has to be there before MaoQiuDivide
             // announces the division.
             b->runDismissAction();
             b->MaoQiuDivide();
         },
         &ObserverName::ONBUFF_MAOQIU_DIVIDE, true},
    };
    for (const Announcement& a : announcements) {
        SCOPED_TRACE(a.name);
        buildBuffLayer({{at(4, 4), std::to_string(a.id)}});
        NoteLog log;
        a.act(buff(4, 4));
        // Read before any frame runs, so a queued key still counts 0 here. After the step the
        // count must be exactly 1 for both kinds, which also shows that an immediate key is not
        // delivered a second time.
        EXPECT_EQ(log.count(*a.key), a.immediate ? 1 : 0);
        step();
        ASSERT_EQ(log.count(*a.key), 1);
        EXPECT_EQ(log.of(*a.key)[0].sender, buff(4, 4));
        // Takes this round's layer off the scene, so that the next round does not run beside it.
        layer_->removeFromParent();
        step();
    }
}

// The same call is made twice and only the furball's stage changes between them, so the single
// jump must come from reaching stage 2.
TEST_F(BuffNotificationTest, FurballsJumpOnlyInTheirLastStage) {
    buildBuffLayer({{at(0, 0), std::to_string(kFur)}, {at(0, 2), std::to_string(kVenom)}});
    NoteLog log;
    layer_->allBuffDivide(true, {});
    step();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 0);
    ripen(buff(0, 0));
    layer_->allBuffDivide(true, {});
    step();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 1);
}

}  // namespace
